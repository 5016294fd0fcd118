#include <gtest/gtest.h>

#include "core/decimal18.h"
#include "core/general_notation.h"
#include "core/pow10.h"
#include "tests/amount_literal.h"

namespace trumbel {
namespace {

using testing_support::operator""_amount;

struct Case {
    Amount value;
    int digits;
    const char* text; // with ',' as decimal separator
};

TEST(GeneralNotationTest, FixedAndScientificForms) {
    const Case cases[] = {
        {0, 15, "0"},
        {-0.0L, 15, "0"},
        {1, 15, "1"},
        {2147483647, 15, "2147483647"},
        {2147483648.0L, 15, "2147483648"},
        {999999999999999.0L, 15, "999999999999999"},
        {1e15L, 15, "1E15"},
        {1234567890123456.0L, 15, "1,23456789012346E15"},
        {1e18L, 15, "1E18"},
        {23.4L, 7, "23,4"},
        {0.5L, 15, "0,5"},
        {0.001L, 15, "0,001"},   // k = -2 is still fixed
        {0.0001L, 15, "0,0001"}, // k = -3 too
        {0.00001L, 15, "1E-5"},
        {9.9999999L, 7, "10"}, // the carry past the first digit
        {-3.25L, 15, "-3,25"},
        {123.456L, 2, "1,2E2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GeneralNotation(c.value, c.digits, ','), c.text) << static_cast<double>(c.value);
}

TEST(GeneralNotationTest, SeparatorIsTheOneGiven) {
    EXPECT_EQ(GeneralNotation(1.25L, 15, '.'), "1.25");
    EXPECT_EQ(GeneralNotation(1.25e20L, 15, '.'), "1.25E20");
}

TEST(GeneralNotationTest, CentsOfWholeCentChangesComeBackWhole) {
    // The fraction kept for the cents is off by less than 1e-7 from the whole
    // number of cents; seven significant digits restore it.
    for (int cents = 0; cents < 100; ++cents) {
        const Amount change = 12345 + cents / 100.0L;
        const Amount fraction = change - 12345;
        EXPECT_EQ(GeneralNotation(fraction * 100, 7, ','), std::to_string(cents)) << cents;
    }
}

TEST(Decimal18Test, EighteenDigitsAndTheExponent) {
    struct D {
        Amount v;
        std::uint64_t digits;
        int exponent;
    };
    const D cases[] = {
        {0.5_amount, 500000000000000000u, 0},
        {0.004_amount, 400000000000000000u, -2},
        {1, 100000000000000000u, 1},
        {2.675_amount, 267500000000000000u, 1},
        {1e18_amount, 100000000000000000u, 19},
        {999999999999999999.9_amount, 100000000000000000u, 19}, // rounds to 10^18: one more digit
    };
    for (const D& c : cases) {
        const Decimal18 d = ToDecimal18(c.v);
        EXPECT_EQ(d.digits, c.digits) << static_cast<double>(c.v);
        EXPECT_EQ(d.exponent, c.exponent) << static_cast<double>(c.v);
    }
}

} // namespace
} // namespace trumbel

namespace trumbel {
namespace {

// The table of powers used to find the decimal exponent must agree with the
// powers the scaling computes, or the digits would come from a wrong exponent.
TEST(PowerOfTenTest, AgreesWithScaling) {
    for (int n = -80; n <= 80; ++n)
        EXPECT_EQ(BytesOf(PowerOfTen(n)), BytesOf(ScaleByPow10(1, n))) << n;
}

} // namespace
} // namespace trumbel
