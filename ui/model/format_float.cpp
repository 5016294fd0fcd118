#include "ui/model/format_float.h"

#include <cmath>

#include "core/errors.h"
#include "core/general_notation.h"
#include "ui/model/decimal_conversion.h"
#include "ui/model/number_pattern.h"
#include "ui/model/pattern_layout.h"

namespace trumbel {

namespace {
constexpr int kGeneralDigits = 15;
constexpr int kLargestExponent = 18;
} // namespace

std::string FormatFloat(std::string_view pattern, Amount value, const TNumberFormats& seps) {
    if (pattern.size() > kMaxPatternLength)
        throw Exception("Format string too long");
    const auto general = [&] { return GeneralNotation(value, kGeneralDigits, seps.DecimalSep); };
    const PatternSections sections = SplitSections(pattern);
    if (!std::isfinite(value) || sections[SectionIndex::Positive].empty())
        return general();

    const bool negative = std::signbit(value);
    SectionIndex inUse = ChooseSection(sections, negative, value == 0 && !negative);
    SectionScan scan = ScanSection(sections[inUse]);
    const PatternDigits number = ConvertForPattern(value, scan.decimals);
    if (number.exponent > kLargestExponent)
        return general();

    if (number.Digits().empty()) {
        const SectionIndex zero = ZeroSection(sections);
        if (zero != inUse) {
            inUse = zero;
            scan = ScanSection(sections[inUse]);
        }
    }
    return LayOutSection(sections[inUse], scan, number, inUse == SectionIndex::Positive, seps);
}

} // namespace trumbel
