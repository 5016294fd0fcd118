// Formatting Amounts with number patterns. Any pattern of up to 224
// characters formats any Amount without crashing, and a longer one is
// refused with "Format string too long". With the window's display
// patterns, the display text without its literal text reads back as the
// value rounded to the pattern's decimals: the same number the plain
// pattern with those decimals gives, and no further from the value than
// half a unit of the last decimal.
#include <cmath>
#include <optional>
#include <string>

#include "core/errors.h"
#include "fuzz_support.h"
#include "ui/model/format_float.h"
#include "ui/model/number_pattern.h"
#include "ui/model/number_text.h"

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

constexpr Amount kGeneralNotationFrom = 1e18L;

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
    const Amount reread = ReadBack(WithoutLiteral(shown, p.literal), seps);
    const Amount plain = ReadBack(FormatFloat(p.plain, value, seps), seps);
    const std::string context = std::string("pattern \"") + p.pattern + "\", value " + Hex(value) +
                                ", shown '" + shown + "'";
    Expect(reread == plain, context + ": reads back differently from \"" + p.plain + "\"");

    // Half a unit of the last decimal, or of the last significant digit
    // where the digits run out first: the 18th, or the 15th of the general
    // notation. Relative to the magnitude that is at most 5 units of the
    // next digit.
    const Amount magnitude = std::fabs(value);
    const Amount tolerance =
        magnitude >= kGeneralNotationFrom
            ? magnitude * 5.0001e-15L
            : 0.5L * std::pow(10.0L, -p.decimals) * (1 + 1e-15L) + magnitude * 5.0001e-17L;
    Expect(std::fabs(reread - value) <= tolerance, context + ": too far from the value");
}

void CheckAnyPattern(const std::string& pattern, Amount value, const TNumberFormats& seps) {
    try {
        FormatFloat(pattern, value, seps);
        Expect(pattern.size() <= kMaxPatternLength,
               "a pattern of " + std::to_string(pattern.size()) + " characters was accepted");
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
        if (std::isfinite(value))
            CheckWindowPattern(kWindowPatterns[choice], value, seps);
    } else {
        CheckAnyPattern(in.ConsumeRemainingBytesAsString(), value, seps);
    }
    return 0;
}
