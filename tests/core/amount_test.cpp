/*
 * Checks the arithmetic under the money amounts down to the last bit: the stored bytes of both
 * peseta rates, the precision and rounding of products, the errors raised in place of infinities
 * and NaNs, and the cut to whole units. Expected values are mostly raw bytes or sums of powers of
 * two, so a result one bit off fails. SetUpFloatingPoint acts on the FPU control word and not on
 * the values, so the tests that call it do so before they multiply.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/amount.h"
#include "core/errors.h"
#include "core/rate.h"
#include "tests/amount_literal.h"

namespace trumbel {
namespace {

using testing_support::operator""_amount;
using testing_support::PowerOfTwo;

AmountBytes Bytes(std::initializer_list<int> list) {
    AmountBytes bytes{};
    std::size_t i = 0;
    for (int b : list)
        bytes[i++] = static_cast<std::uint8_t>(b);
    return bytes;
}

TEST(RateTest, ConstantsAreTheStoredBytes) {
    // Lowest byte first, with the exponent in the last two: 0x4006 less the bias 0x3FFF is 7, and
    // 166.39 lies between 2^7 and 2^8.
    EXPECT_EQ(BytesOf(PesetasPorEuro),
              Bytes({0xd7, 0xa3, 0x70, 0x3d, 0x0a, 0xd7, 0x63, 0xa6, 0x06, 0x40}));
    EXPECT_EQ(BytesOf(EurosPorPeseta),
              Bytes({0x49, 0x93, 0x65, 0xca, 0x63, 0x56, 0xef, 0xc4, 0xf7, 0x3f}));
    // Either way of writing them down gives the same bytes.
    EXPECT_EQ(BytesOf(PesetasPorEuro), BytesOf(166.39_amount));
    EXPECT_EQ(BytesOf(EurosPorPeseta), BytesOf(1 / PesetasPorEuro));
}

TEST(RateTest, ConversionsOfTheWorkedExamples) {
    SetUpFloatingPoint();
    // The tolerance is the gap from 1663.9 to the next larger extended value, so the product may
    // miss by one last place at most.
    EXPECT_LE(Magnitude(Multiply(10, PesetasPorEuro) - 1663.9L),
              std::nextafter(1663.9L, 2000.0L) - 1663.9L);
    const Amount euros = Multiply(1000, EurosPorPeseta);
    EXPECT_NEAR(static_cast<double>(euros), 6.00997656, 1e-8);
    EXPECT_NEAR(static_cast<double>(Multiply(6.01L, PesetasPorEuro)), 1000.0039, 1e-9);
}

TEST(FloatingPointTest, SetUpGivesExtendedPrecisionRoundToNearest) {
    SetUpFloatingPoint();
    // The mask keeps the precision and rounding fields: 0x0300 is a 64-bit significand with
    // rounding to nearest even.
    EXPECT_EQ(FpuControlWord() & 0x0F00, 0x0300);
    // (1 + 2^-40)^2 = 1 + 2^-39 + 2^-80: the 2^-80 is lost either way, but
    // the 2^-39 term only survives a 64-bit significand, not a 53-bit one.
    const Amount a = 1 + std::ldexp(1.0L, -40);
    const Amount square = Multiply(a, a);
    EXPECT_EQ(square, 1 + std::ldexp(1.0L, -39));
    // A product whose exact value needs more than 64 bits rounds to even.
    const Amount b = 1 + std::ldexp(1.0L, -63);
    // The exact product is 1.5 + 2^-63 + 2^-64, halfway between two neighbours 2^-63 apart; the
    // even one is 1.5 + 2^-62.
    EXPECT_EQ(Multiply(b, 1 + std::ldexp(1.0L, -1)), 1.5L + std::ldexp(1.0L, -62));
}

TEST(FloatingPointTest, ErrorsInsteadOfInfinitiesAndNaNs) {
    const Amount huge = PowerOfTwo(16000);
    const Amount inf = std::numeric_limits<Amount>::infinity();
    struct Case {
        const char* what;
        Amount (*op)(Amount, Amount);
        Amount a, b;
        const char* message;
    };
    // The operands are finite unless inf is named: 3 * 2^16382 still fits, but twice that does
    // not, and 1 / huge is 2^-16000, still a normal number.
    const Case cases[] = {
        {"product overflows", Multiply, huge, huge, "Floating point overflow"},
        {"difference overflows", Subtract, 3 * PowerOfTwo(16382), -3 * PowerOfTwo(16382),
         "Floating point overflow"},
        {"quotient overflows", Divide, huge, 1 / huge, "Floating point overflow"},
        {"x / 0", Divide, 1, 0, "Floating point division by zero"},
        {"0 / 0", Divide, 0, 0, "Invalid floating point operation"},
        {"inf - inf", Subtract, inf, inf, "Invalid floating point operation"},
        {"0 * inf", Multiply, 0, inf, "Invalid floating point operation"},
    };
    for (const Case& c : cases) {
        try {
            c.op(c.a, c.b);
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Exception& e) {
            EXPECT_EQ(e.Message(), c.message) << c.what;
        }
    }
}

TEST(FloatingPointTest, UnderflowAndInexactAreSilent) {
    const Amount tiny = PowerOfTwo(-16000);
    EXPECT_EQ(Multiply(tiny, tiny), 0);
    // 1/3 = 0.010101...b: 64 significant bits, the last rounded up.
    EXPECT_EQ(Divide(1, 3), Amount::FromParts(0x3FFD, 0xAAAAAAAAAAAAAAAB));
}

TEST(ErrorsTest, ClassNamesAndMessages) {
    EXPECT_STREQ(EOverflow().ClassName(), "EOverflow");
    EXPECT_STREQ(EZeroDivide().ClassName(), "EZeroDivide");
    EXPECT_STREQ(EInvalidOp().ClassName(), "EInvalidOp");
    const EConvertError e(NotAValidInteger("1E15"));
    EXPECT_STREQ(e.ClassName(), "EConvertError");
    EXPECT_EQ(e.Message(), "'1E15' is not a valid integer value");
    EXPECT_EQ(NotAValidFloat("+"), "'+' is not a valid floating point value");
    // e is never thrown here, so the address must already be set by construction.
    EXPECT_NE(e.RaiseAddress(), nullptr);
}

TEST(AmountTest, WholePartTruncates) {
    EXPECT_EQ(WholePart(0.99L), 0);
    EXPECT_EQ(WholePart(5.99L), 5);
    EXPECT_EQ(WholePart(2147483647.99L), 2147483647.0L);
    // Truncation goes towards zero; rounding down would give -6.
    EXPECT_EQ(WholePart(-5.99L), -5);
}

} // namespace
} // namespace trumbel
