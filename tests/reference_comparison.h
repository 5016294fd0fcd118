// What the tests that compare a fast path with its reference share: the
// values they feed both, and the count of cases and differences they report.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>

#include "core/amount.h"
#include "core/rate.h"
#include "tests/split_mix.h"

namespace trumbel::testing_support {

// Each comparison is run on at least this many cases.
inline constexpr int kReferenceCases = 1'000'000;

// A fixed, endless sequence of Amounts: every kind of value the number code
// meets, in turn, so that a few hundred thousand of them cover each kind.

class SampleAmounts {
  public:
    // Finite and normal (nonzero), of either sign.
    Amount Next() {
        const std::uint64_t r = Bits();
        const Amount magnitude = Magnitude(kind_, r);
        kind_ = (kind_ + 1) % kKinds;
        return (r & 1) ? -magnitude : magnitude;
    }

    std::uint64_t Bits() { return random_.Next(); }

  private:
    static constexpr int kKinds = 6;

    Amount Magnitude(int kind, std::uint64_t r) {
        const std::uint64_t significand = Bits() | (std::uint64_t{1} << 63);
        switch (kind) {
        case 0: // anywhere in the normal range
            return FromParts(significand, 1 + static_cast<int>(r % 0x7FFE));
        case 1: // from 10^-25 to 10^25
            return FromParts(significand, 16383 - 84 + static_cast<int>(r % 168));
        case 2: { // sums of money with 0 to 5 decimals
            Amount value = static_cast<Amount>(1 + (r >> 8) % 1'000'000'000'000ULL);
            for (int i = static_cast<int>(r % 6); i > 0; --i)
                value /= 10;
            return value;
        }
        case 3: { // a few units in the last place from a power of ten
            Amount value = std::pow(10.0L, static_cast<int>(r % 61) - 30);
            for (int steps = static_cast<int>((r >> 8) % 9) - 4; steps != 0;
                 steps += steps < 0 ? 1 : -1)
                value = NextPositive(value, steps > 0);
            return value;
        }
        case 4: // a 5 right after the digits a cut keeps: ties
            return (static_cast<Amount>((r >> 8) % 100'000'000'000ULL) + 0.5L) *
                   std::pow(10.0L, -static_cast<int>(r % 20));
        default: // pesetas turned into euros, with all the rate's decimals
            return static_cast<Amount>(1 + (r >> 8) % 100'000'000) / PesetasPorEuro;
        }
    }

    // The neighbour of a positive normal value, one unit in the last place
    // up or down.
    static Amount NextPositive(Amount value, bool up) {
        const AmountParts parts = PartsOf(value);
        std::uint64_t significand = parts.significand;
        int exponent = parts.BiasedExponent();
        constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
        if (up && ++significand == 0) {
            significand = kIntegerBit;
            ++exponent;
        } else if (!up && significand-- == kIntegerBit && exponent > 1) {
            significand = ~std::uint64_t{0};
            --exponent;
        }
        return FromParts(significand, exponent);
    }

    static Amount FromParts(std::uint64_t significand, int biasedExponent) {
        AmountBytes bytes{};
        for (int i = 0; i < 8; ++i)
            bytes[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(significand >> (8 * i));
        bytes[8] = static_cast<std::uint8_t>(biasedExponent);
        bytes[9] = static_cast<std::uint8_t>(biasedExponent >> 8);
        return AmountFromBytes(bytes);
    }

    SplitMix64 random_{2002};
    int kind_ = 0;
};

// Counts the cases compared and keeps the first few differences.
class Differences {
  public:
    // `describe()` says what differed; it is called only for a difference.
    template <class Describe> void Compare(bool same, Describe&& describe) {
        ++cases_;
        if (same)
            return;
        if (++count_ <= 5)
            first_ << "\n  " << describe();
    }

    // One line for the test log, and a failure for fewer cases than wanted
    // or any difference.
    void Report(const char* compared, int wanted = kReferenceCases) const {
        std::printf("%s: %d cases, %d differences\n", compared, cases_, count_);
        EXPECT_GE(cases_, wanted);
        EXPECT_EQ(count_, 0) << first_.str();
    }

  private:
    int cases_ = 0;
    int count_ = 0;
    std::ostringstream first_;
};

} // namespace trumbel::testing_support
