/*
 * Lays out an Amount by a number pattern. Both overloads end in one body, which picks a section,
 * rounds the value to that section's decimals and passes the digits to the plain or the general
 * layout. What the pattern cannot take is written in general notation.
 */
#include "form/model/format_float.h"

#include <cmath>

#include "core/decimal18.h"
#include "core/general_notation.h"
#include "form/model/decimal_conversion.h"
#include "form/model/pattern_layout.h"
#include "form/model/section_walk.h"

namespace trumbel {

namespace {
constexpr int kGeneralDigits = 15;
constexpr int kLargestExponent = 18;

// Both entry points share this body inlined: an Amount handed on to another
// call goes through memory, and reading it back there stalls on the store.
[[gnu::always_inline]] inline std::string FormatCompiled(const CompiledPattern& pattern,
                                                         Amount value, const TNumberFormats& seps) {
    const PatternSections& sections = pattern.sections;
    if (!IsFinite(value) || sections[SectionIndex::Positive].empty())
        return GeneralNotation(value, kGeneralDigits, seps.DecimalSep);

    const bool negative = SignBitOf(value);
    SectionIndex inUse = ChooseSection(sections, negative, value == 0 && !negative);
    const PatternDigits number = ConvertForPattern(value, pattern.Scan(inUse).decimals);
    // The value is 0.digits × 10^exponent, so 10^18 has exponent 19 and already leaves the
    // pattern.
    if (number.exponent > kLargestExponent)
        return GeneralNotation(value, kGeneralDigits, seps.DecimalSep);

    // Rounding can use up every digit: -0.0001 at two decimals keeps -3 + 2 = -1 digits, so the
    // negative section chosen above gives way.
    if (number.Digits().empty())
        inUse = ZeroSection(sections);
    // Sections other than the first carry any minus as their own text.
    const bool printSign = inUse == SectionIndex::Positive;
    if (pattern.Shape(inUse).plain)
        return LayOutPlainSection(pattern.Shape(inUse), pattern.Scan(inUse), number, printSign,
                                  seps);
    return LayOutSection(sections[inUse], pattern.Scan(inUse), number, printSign, seps);
}

} // namespace

std::string FormatFloat(std::string_view pattern, Amount value, const TNumberFormats& seps) {
    return FormatCompiled(CompilePattern(pattern), value, seps);
}

std::string FormatFloat(const CompiledPattern& pattern, Amount value, const TNumberFormats& seps) {
    return FormatCompiled(pattern, value, seps);
}

} // namespace trumbel
