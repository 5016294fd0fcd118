// ReadNumber (its digits gathered in an integer while that is exact) against
// ReadNumberDigitByDigit, its reference in exact integer arithmetic, on a
// million texts: short and long
// runs of digits with points, signs, exponents and blanks, readable or not.
// Any difference is a fault of the fast path.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "form/model/number_text.h"
#include "form/model/number_text_reference.h"
#include "tests/reference_comparison.h"

namespace trumbel {
namespace {

using testing_support::Differences;
using testing_support::kReferenceCases;
using testing_support::SampleAmounts;

// The same answer to the last bit, or both unreadable.
bool SameReading(const std::optional<Amount>& a, const std::optional<Amount>& b) {
    if (!a || !b)
        return a.has_value() == b.has_value();
    return BytesOf(*a) == BytesOf(*b);
}

// A run of 0 to 40 digits, most of them long enough to cross the integer
// the fast path gathers.
std::string Digits(SampleAmounts& random) {
    std::string digits;
    for (auto length = random.Bits() % 41; length > 0; --length)
        digits += static_cast<char>('0' + random.Bits() % 10);
    return digits;
}

// Mostly well-formed numbers; every few, a character from the number's
// alphabet (or a stray one) put anywhere to make it doubtful.
std::string Text(SampleAmounts& random, char decimalSep) {
    const std::uint64_t shape = random.Bits();
    std::string text = (shape & 1) ? " " : "";
    text += "+-"[(shape >> 1) & 1];
    if (shape & 4)
        text.pop_back();
    text += Digits(random);
    if (shape & 8)
        text += decimalSep + Digits(random);
    if (shape & 16)
        text += std::string(1, "Ee"[(shape >> 5) & 1]) + "+-"[(shape >> 6) & 1] +
                std::to_string(random.Bits() % 600);
    if (shape % 5 == 0) {
        const std::string stray = "0123456789 +-Ee.,x";
        text.insert(random.Bits() % (text.size() + 1), 1, stray[random.Bits() % stray.size()]);
    }
    return text;
}

TEST(ReadNumberReference, ReadsEveryTextAsDigitByDigit) {
    SampleAmounts random;
    Differences differences;
    for (int i = 0; i < kReferenceCases; ++i) {
        const char decimalSep = (i & 1) ? ',' : '.';
        const std::string text = Text(random, decimalSep);
        differences.Compare(
            SameReading(ReadNumber(text, decimalSep), ReadNumberDigitByDigit(text, decimalSep)),
            [&] { return "\"" + text + "\""; });
    }
    differences.Report("ReadNumber against ReadNumberDigitByDigit");
}

// Runs of zeros, of any digits, and short runs, the long ones up to 6000
// digits: a mantissa still zero past the digits the integer gathers, and
// mantissas past the point where one more digit would overflow, before and
// after the decimal separator.
std::string LongText(SampleAmounts& random, char decimalSep) {
    std::string text;
    const auto runs = 1 + random.Bits() % 4;
    const auto point = random.Bits() % (runs + 1);
    for (std::uint64_t run = 0; run < runs; ++run) {
        if (run == point)
            text += decimalSep;
        const auto length = random.Bits() % 6000;
        switch (random.Bits() % 3) {
        case 0:
            text += std::string(length, '0');
            break;
        case 1:
            for (auto i = length; i > 0; --i)
                text += static_cast<char>('0' + random.Bits() % 10);
            break;
        default:
            text += Digits(random);
        }
    }
    if (random.Bits() % 3 == 0)
        text += "E-" + std::to_string(random.Bits() % 500);
    return text;
}

TEST(ReadNumberReference, ReadsLongRunsOfDigitsAsDigitByDigit) {
    SampleAmounts random;
    Differences differences;
    constexpr int kCases = 3000;
    for (int i = 0; i < kCases; ++i) {
        const std::string text = LongText(random, ',');
        differences.Compare(
            SameReading(ReadNumber(text, ','), ReadNumberDigitByDigit(text, ',')),
            [&] { return "\"" + text.substr(0, 60) + "…\" of " + std::to_string(text.size()); });
    }
    differences.Report("ReadNumber against ReadNumberDigitByDigit, long texts", kCases);
}

} // namespace
} // namespace trumbel
