// The Amount's format on x86: the x87 unit's own 80-bit `long double`,
// every operation one instruction. Included by amount.h only.
#pragma once

#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "amount_parts.h"

namespace trumbel {

struct X87Extended {
    using Bits = long double;

    template <std::integral Integer> static constexpr Bits FromInteger(Integer value) {
        return static_cast<long double>(value);
    }
    // The literals of the callers and tests are x87 values already.
    static constexpr Bits FromHost(long double value) { return value; }
    static constexpr long double ToHost(Bits bits) { return bits; }

    static constexpr Bits FromParts(std::uint16_t signAndExponent, std::uint64_t significand) {
        struct Layout {
            std::uint64_t significand;
            std::uint16_t signAndExponent;
            std::uint16_t padding[(sizeof(long double) - 10) / 2];
        };
        return std::bit_cast<long double>(Layout{significand, signAndExponent, {}});
    }
    // Read straight from memory: the unit's own tests of a value (fxam,
    // fnstsw) wait for every operation before them to finish.
    static AmountParts PartsOf(Bits bits) {
        AmountParts parts;
        std::memcpy(&parts.significand, &bits, sizeof parts.significand);
        std::memcpy(&parts.signAndExponent, reinterpret_cast<const char*>(&bits) + 8,
                    sizeof parts.signAndExponent);
        return parts;
    }

    static constexpr Bits Add(Bits a, Bits b) { return a + b; }
    static constexpr Bits Subtract(Bits a, Bits b) { return a - b; }
    static constexpr Bits Multiply(Bits a, Bits b) { return a * b; }
    static constexpr Bits Divide(Bits a, Bits b) { return a / b; }
    static constexpr Bits Negate(Bits a) { return -a; }
    static constexpr bool Equal(Bits a, Bits b) { return a == b; }
    static constexpr std::partial_ordering Order(Bits a, Bits b) { return a <=> b; }

    static bool IsNaN(Bits a) { return std::isnan(a); }
    static bool IsInfinite(Bits a) { return std::isinf(a); }
    static bool IsFinite(Bits a) { return std::isfinite(a); }
    static int Classify(Bits a) { return std::fpclassify(a); }
    static Bits Magnitude(Bits a) { return std::fabs(a); }
    static Bits Truncated(Bits a) { return std::truncl(a); }

    // Rounds in the unit's rounding mode (to nearest, ties to even) and
    // stores the integer: one instruction, without saving and restoring the
    // floating-point environment. Out of range gives -2^63.
    static std::int64_t RoundToInt64(Bits a) {
        std::int64_t result;
        asm("fistpll %0" : "=m"(result) : "t"(a) : "st");
        return result;
    }
};

using AmountFormat = X87Extended;

} // namespace trumbel
