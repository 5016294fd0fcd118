/*
 * Pins down the conversion between Amount and the six-byte Real6 through round trips, raw bytes
 * and the two ends of the exponent range. Most tests convert with ToReal6 and back with FromReal6,
 * so a value that fits must return unchanged and any other must return as its rounded neighbour.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/errors.h"
#include "core/real6.h"

namespace trumbel {
namespace {

TEST(Real6Test, RoundTripsToTheNearest40BitValue) {
    struct Case {
        Amount in;
        Amount out;
    };
    const Amount two40 = std::ldexp(1.0L, 40);
    const Case cases[] = {
        {0, 0},
        {1, 1},
        {-2.5L, -2.5L},
        {2147483647, 2147483647},
        {two40, two40}, // every whole number up to 2^40 is exact
        {two40 - 1, two40 - 1},
        {two40 + 1, two40 + 2}, // 41 bits: the dropped bit is 1, rounds up
        {two40 + 2, two40 + 2},
        {-(two40 + 1), -(two40 + 2)}, // ties away from zero
        // 2^39 keeps the units as its last bit: only the halves bit decides.
        {std::ldexp(1.0L, 39) + 0.49L, std::ldexp(1.0L, 39)},
        {std::ldexp(1.0L, 39) + 0.5L, std::ldexp(1.0L, 39) + 1},
        {std::ldexp(1.0L, -128), std::ldexp(1.0L, -128)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FromReal6(ToReal6(c.in)), c.out) << static_cast<double>(c.in);
}

TEST(Real6Test, CarryOutOfTheTopBitRaisesTheExponent) {
    // Forty bits are kept, so the dropped 1 rounds forty ones up to 2^40; the significand no
    // longer fits and the exponent must grow by one.
    const Amount allOnes = std::ldexp(1.0L, 41) - 1; // 41 one bits
    EXPECT_EQ(FromReal6(ToReal6(allOnes)), std::ldexp(1.0L, 41));
}

TEST(Real6Test, ZerosAndTinyMagnitudesGiveTheOneZero) {
    // Exponent byte 1 stands for 2^-128, so 2^-129 would need byte 0, which means zero. The sign
    // is lost too.
    for (Amount v : {0.0L, -0.0L, std::ldexp(1.0L, -129), -std::ldexp(1.0L, -200),
                     std::ldexp(1.0L, -16440) /* denormal */}) {
        const Real6 r = ToReal6(v);
        EXPECT_EQ(r, Real6{}) << static_cast<double>(v);
        EXPECT_FALSE(SignBit(FromReal6(r)));
    }
}

TEST(Real6Test, ZeroExponentByteIsZeroWhateverTheRest) {
    Real6 r;
    r.bytes = {0, 0xff, 0xff, 0xff, 0xff, 0xff};
    EXPECT_EQ(FromReal6(r), 0);
    EXPECT_FALSE(SignBit(FromReal6(r)));
}

TEST(Real6Test, LayoutOfBytes) {
    // 1.5 = (1 + 2^38/2^39) × 2^0: exponent 129, top fraction bit set.
    EXPECT_EQ(ToReal6(1.5L).bytes, (std::array<std::uint8_t, 6>{129, 0, 0, 0, 0, 0x40}));
    // The sign is the top bit of the last byte: 0x40 | 0x80 = 0xC0.
    EXPECT_EQ(ToReal6(-1.5L).bytes, (std::array<std::uint8_t, 6>{129, 0, 0, 0, 0, 0xC0}));
}

TEST(Real6Test, OverflowAtTwoToThe127) {
    const Amount largest = std::ldexp(2.0L - std::ldexp(1.0L, -39), 126);
    EXPECT_EQ(FromReal6(ToReal6(largest)), largest);
    // This has more one bits than fit, so it rounds up to 2^127, whose exponent byte would be 256.
    const Amount roundsUp = std::ldexp(2.0L - std::ldexp(1.0L, -41), 126);
    for (Amount v : {Amount(std::ldexp(1.0L, 127)), roundsUp, Amount(-std::ldexp(1.0L, 200)),
                     static_cast<Amount>(HUGE_VALL), static_cast<Amount>(NAN)}) {
        EXPECT_THROW(ToReal6(v), EOverflow) << static_cast<double>(v);
    }
}

} // namespace
} // namespace trumbel
