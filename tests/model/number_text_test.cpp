/*
 * Checks the way from typed text to an Amount. NormaliseNumberText cleans the text according to
 * the separators, ReadNumber reads a text with a given decimal separator or gives an empty
 * optional, and TextToAmount takes raw text and throws EConvertError when it holds no number. The
 * tests cover the forms accepted and refused, the limits of the exponent and very long runs of
 * digits.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "core/errors.h"
#include "form/model/number_text.h"
#include "tests/amount_literal.h"

namespace trumbel {
namespace {

using testing_support::operator""_amount;

constexpr TNumberFormats kSpanish{',', '.'};
constexpr TNumberFormats kEnglish{'.', ','};
constexpr TNumberFormats kSpaceAndComma{',', ' '};
constexpr TNumberFormats kSameSeparator{',', ','};

// Outer blanks and thousands separators go, a foreign dot is replaced, and a missing number
// becomes 0. With a blank between thousands, "1 234.5" loses the blank and then has its dot turned
// into a comma.
TEST(NormaliseNumberText, FourSteps) {
    struct Row {
        TNumberFormats seps;
        const char* text;
        const char* normalised;
    };
    const Row rows[] = {
        {kSpanish, "  1.234,5  ", "1234,5"},
        {kSpanish, "", "0"},
        {kSpanish, "   ", "0"},
        {kSpanish, "-", "-0"},
        {kSpanish, " - ", "-0"},
        {kSpanish, "+", "+"},
        {kEnglish, "1,234.5", "1234.5"},
        // Neither separator is ".": a "." stands for the decimal separator.
        {kSpaceAndComma, "1 234.5", "1234,5"},
        {kSpaceAndComma, "12.5", "12,5"},
        // Equal separators: nothing is deleted.
        {kSameSeparator, "1,5", "1,5"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        EXPECT_EQ(NormaliseNumberText(r.text, r.seps), r.normalised);
    }
}

// Digits may be missing on either side of the separator or after the E: "5E" is 5 and a lone ","
// is 0.
TEST(ReadNumber, ReadableForms) {
    struct Row {
        const char* text;
        Amount value;
    };
    const Row rows[] = {
        {"0", 0},
        {",", 0},
        {"5,", 5},
        {",5", 0.5_amount},
        {"-0", -0.0_amount},
        {"+7", 7},
        {"  12  ", 12},
        {"1234,56", 1234.56_amount},
        {"5E", 5},
        {"1e3", 1000},
        {"1E-2", 0.01_amount},
        {"2,5e+1", 25},
        {"6,01", 6.01_amount},
        {"0,1", 0.1_amount},
        {"1663,9", 1663.9_amount},
        {"9999999999999999999", 9999999999999999999.0_amount},
        {"2147483647,99", 2147483647.99_amount},
        {"0E0000000000000000000000000000001", 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text);
        const std::optional<Amount> v = ReadNumber(r.text, ',');
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(*v, r.value);
        // -0.0 equals 0.0 under ==, so the sign of "-0" needs a check of its own.
        EXPECT_EQ(SignBit(*v), SignBit(r.value));
    }
}

// A dot is refused because the decimal separator passed is a comma. 1E4933 and 1E5000 fail
// differently: 493 is below 500, so the last 3 is still taken and the value exceeds the largest
// Amount, whereas 500 stops the reading and leaves a 0 over.
TEST(ReadNumber, UnreadableForms) {
    for (const char* text : {"+", "-", "E5", "", " ", "1,2,3", "1.5", "5 5", "1E5000", "1E4933",
                             "abc", "--1", "1E+-2", "1e3x"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(ReadNumber(text, ',').has_value());
    }
}

TEST(ReadNumber, ExponentStopsAt500) {
    // Digits are taken while the exponent is below 500: "49" then "9" gives
    // 499; "500" is read as 50 then 500, and a fourth digit is left over.
    EXPECT_TRUE(ReadNumber("1E499", ',').has_value());
    EXPECT_FALSE(ReadNumber("1E5000", ',').has_value());
    // The Amounts nearest 10^500 and 10^-500.
    const Amount tenTo500 = Amount::FromParts(0x467B, 0xF9B2FF649B8695D7);
    const Amount tenToMinus500 = Amount::FromParts(0x3982, 0x833ADA2003DB9A80);
    // 10^500 does not fit in a double, so the quotient, close to 1, is what gets converted.
    EXPECT_NEAR(static_cast<double>(*ReadNumber("1E500", ',') / tenTo500), 1.0, 1e-15);
    EXPECT_NEAR(static_cast<double>(*ReadNumber("1E-500", ',') / tenToMinus500), 1.0, 1e-15);
    EXPECT_FALSE(ReadNumber("1E-5000", ',').has_value());
}

TEST(ReadNumber, ManyDigitsDoNotOverflowBeforeScaling) {
    // 5000 fraction digits make an integer far beyond the Amount range before
    // the scaling brings it back to 1.
    const std::string zeros(5000, '0');
    const std::optional<Amount> one = ReadNumber("1," + zeros, ',');
    ASSERT_TRUE(one.has_value());
    EXPECT_NEAR(static_cast<double>(*one), 1.0, 1e-15);
    // This is 10^-5001, too small for any Amount but zero; it reads as 0 and not as unreadable.
    EXPECT_EQ(*ReadNumber("0," + zeros + "1", ','), 0);
}

// The blanks and the dot between thousands are gone from the message, so " 1.2x " is reported as
// '12x'.
TEST(TextToAmount, MessageNamesTheNormalisedText) {
    try {
        TextToAmount(" 1.2x ", kSpanish);
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'12x' is not a valid floating point value");
    }
    EXPECT_EQ(TextToAmount("1.234,56", kSpanish), 1234.56_amount);
}

} // namespace
} // namespace trumbel
