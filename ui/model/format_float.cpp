#include "ui/model/format_float.h"

#include <cmath>

#include "core/general_notation.h"
#include "ui/model/decimal_conversion.h"
#include "ui/model/pattern_layout.h"

namespace trumbel {

namespace {
constexpr int kGeneralDigits = 15;
constexpr int kLargestExponent = 18;
} // namespace

std::string FormatFloat(std::string_view pattern, Amount value, const TNumberFormats& seps) {
    return FormatFloat(CompilePattern(pattern), value, seps);
}

std::string FormatFloat(const CompiledPattern& pattern, Amount value, const TNumberFormats& seps) {
    const PatternSections& sections = pattern.sections;
    if (!std::isfinite(value) || sections[SectionIndex::Positive].empty())
        return GeneralNotation(value, kGeneralDigits, seps.DecimalSep);

    const bool negative = std::signbit(value);
    SectionIndex inUse = ChooseSection(sections, negative, value == 0 && !negative);
    const PatternDigits number = ConvertForPattern(value, pattern.Scan(inUse).decimals);
    if (number.exponent > kLargestExponent)
        return GeneralNotation(value, kGeneralDigits, seps.DecimalSep);

    if (number.Digits().empty())
        inUse = ZeroSection(sections);
    return LayOutSection(sections[inUse], pattern.Scan(inUse), number, inUse == SectionIndex::Positive, seps);
}

} // namespace trumbel
