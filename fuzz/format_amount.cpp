// Formatting Amounts with number patterns. Any pattern of up to 224
// characters formats any Amount without crashing, and a longer one is
// refused with "Format string too long". With the window's display
// patterns, the display text without its literal text reads back as the
// value rounded to the pattern's decimals: the number the plain pattern
// with those decimals gives, and no further from the value than half a unit
// of the last decimal. Every fast path on the way gives what its reference
// gives: the 18-digit conversion, the rounding of the digits, and the
// layout of each section of plain shape.
#include <cmath>
#include <optional>
#include <string>

#include "core/decimal18_reference.h"
#include "core/decimal_digits_reference.h"
#include "core/errors.h"
#include "form/model/format_float.h"
#include "form/model/number_pattern.h"
#include "form/model/number_text.h"
#include "form/model/pattern_layout.h"
#include "form/model/section_walk.h"
#include "fuzz_support.h"

using namespace trumbel;
using namespace trumbel::fuzz;

namespace {

struct WindowPattern {
    const char* pattern;
    const char* literal; // what each section prints after the number
    int decimals;
    const char* plain; // the same rounding, without grouping or text
};

constexpr WindowPattern kWindowPatterns[] = {
    {"0,0.00 euros;-0,00.00 euros", " euros", 2, "0.00"},
    {"0,0. ptas;-0,0. ptas", " ptas", 0, "0"},
    {",0.00 euros;-,0.00 euros", " euros", 2, "0.00"},
    {",0.00 ;-,0.00 ", " ", 2, "0.00"},
    {"0.##", "", 2, "0.00"},
    {"0.#", "", 1, "0.0"},
};

constexpr Amount kGeneralNotationFrom = 1'000'000'000'000'000'000LL;
constexpr int kLargestLaidOutExponent = 18;

// The reading rule takes all the digits of a text as one integer and
// scales it once. Up to 19 significant digits the integer is exact and the
// text reads as the Amount nearest its number; with more, the integer is
// rounded before the scaling and the result may lie one unit in the last
// place beside it. (A window pattern prints at most 20: 18 digits and two
// decimals.)
constexpr int kDigitsReadExactly = 19;

int SignificantDigits(std::string_view text) {
    const std::size_t first = text.find_first_of("123456789");
    if (first == std::string_view::npos)
        return 0;
    int count = 0;
    for (char c : text.substr(first))
        count += c >= '0' && c <= '9';
    return count;
}

bool WithinOneUnitInTheLastPlace(Amount a, Amount b) {
    const auto x = static_cast<long double>(a), y = static_cast<long double>(b);
    return x == y || std::nextafter(x, y) == y;
}

std::string WithoutLiteral(std::string text, std::string_view literal) {
    if (text.size() >= literal.size() && text.ends_with(literal))
        text.resize(text.size() - literal.size());
    return text;
}

Amount ReadBack(const std::string& text, const TNumberFormats& seps) {
    const std::optional<Amount> value =
        ReadNumber(NormaliseNumberText(text, seps), seps.DecimalSep);
    Expect(value.has_value(), "formatted text '" + text + "' does not read");
    return *value;
}

void CheckWindowPattern(const WindowPattern& p, Amount value, const TNumberFormats& seps) {
    const std::string shown = FormatFloat(p.pattern, value, seps);
    const std::string number = WithoutLiteral(shown, p.literal);
    const std::string plainText = FormatFloat(p.plain, value, seps);
    const Amount reread = ReadBack(number, seps);
    const Amount plain = ReadBack(plainText, seps);
    const std::string context = std::string("pattern \"") + p.pattern + "\", value " + Hex(value) +
                                ", shown '" + shown + "'";
    const bool bothExact = SignificantDigits(number) <= kDigitsReadExactly &&
                           SignificantDigits(plainText) <= kDigitsReadExactly;
    Expect(bothExact ? reread == plain : WithinOneUnitInTheLastPlace(reread, plain),
           context + ": reads back differently from \"" + p.plain + "\" ('" + plainText + "')");

    // Half a unit of the last decimal, or of the last significant digit
    // where the digits run out first: the 18th, or the 15th of the general
    // notation. Relative to the magnitude that is at most 5 units of the
    // next digit.
    const Amount magnitude = Magnitude(value);
    const Amount tolerance =
        magnitude >= kGeneralNotationFrom
            ? magnitude * 5.0001e-15L
            : 0.5L * std::pow(10.0L, -p.decimals) * (1 + 1e-15L) + magnitude * 5.0001e-17L;
    Expect(Magnitude(reread - value) <= tolerance, context + ": too far from the value");
}

std::string Describe(const Decimal18& d) {
    return std::to_string(d.digits) + "e" + std::to_string(d.exponent);
}

// The fast paths against their references, for the value and each section
// of the pattern that has the plain shape.
void CheckFastPaths(const CompiledPattern& compiled, Amount value, const TNumberFormats& seps) {
    const Amount magnitude = Magnitude(value);
    if (Classify(magnitude) != FP_NORMAL)
        return;
    const Decimal18 fast = ToDecimal18(magnitude);
    const Decimal18 reference = ReferenceDecimal18(magnitude);
    Expect(fast.digits == reference.digits && fast.exponent == reference.exponent,
           "value " + Hex(value) + ": 18 digits " + Describe(fast) + " instead of " +
               Describe(reference));
    for (int kept = 0; kept <= 18; ++kept) {
        const DecimalDigits cut = RoundDigits(fast, kept);
        const DecimalDigits referenceCut = ReferenceRoundDigits(fast, kept);
        Expect(cut.Digits() == referenceCut.Digits() && cut.exponent == referenceCut.exponent,
               Describe(fast) + " cut to " + std::to_string(kept) + " digits: " +
                   std::string(cut.Digits()) + " instead of " + std::string(referenceCut.Digits()));
    }
    for (auto index : {SectionIndex::Positive, SectionIndex::Negative, SectionIndex::Zero}) {
        const SectionShape& shape = compiled.Shape(index);
        const SectionScan& scan = compiled.Scan(index);
        const PatternDigits number = ConvertForPattern(value, scan.decimals);
        if (!shape.plain || number.exponent > kLargestLaidOutExponent)
            continue;
        for (bool printSign : {false, true}) {
            const std::string laidOut = LayOutPlainSection(shape, scan, number, printSign, seps);
            const std::string walked =
                LayOutSection(compiled.sections[index], scan, number, printSign, seps);
            Expect(laidOut == walked, "section \"" + std::string(compiled.sections[index]) +
                                          "\", value " + Hex(value) + ": '" + laidOut +
                                          "' instead of '" + walked + "'");
        }
    }
}

void CheckAnyPattern(const std::string& pattern, Amount value, const TNumberFormats& seps) {
    try {
        FormatFloat(pattern, value, seps);
        Expect(pattern.size() <= kMaxPatternLength,
               "a pattern of " + std::to_string(pattern.size()) + " characters was accepted");
        CheckFastPaths(CompilePattern(pattern), value, seps);
    } catch (const Exception& e) {
        Expect(pattern.size() > kMaxPatternLength && e.Message() == "Format string too long",
               "pattern of " + std::to_string(pattern.size()) + " characters: " + e.Message());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const TNumberFormats seps = PickSeparators(in);
    const bool money = in.ConsumeBool();
    const Amount value = money ? ConsumeMoney(in) : ConsumeAmount(in);
    const std::size_t choice =
        in.ConsumeIntegralInRange<std::size_t>(0, std::size(kWindowPatterns));
    if (choice < std::size(kWindowPatterns)) {
        if (IsFinite(value)) {
            CheckWindowPattern(kWindowPatterns[choice], value, seps);
            CheckFastPaths(CompilePattern(kWindowPatterns[choice].pattern), value, seps);
        }
    } else {
        CheckAnyPattern(in.ConsumeRemainingBytesAsString(), value, seps);
    }
    return 0;
}
