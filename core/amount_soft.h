// The Amount's format where `long double` is not the x87 format (arm64 and
// WebAssembly have the 128-bit format, 32-bit ARM plain `double`), or on x86
// when TRUMBEL_SOFT_AMOUNT asks for it: the same 80-bit format computed with
// integers (soft_extended.h), bit for bit what the x87 unit gives.
// Included by amount.h only.
#pragma once

#include <cfloat>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "amount_parts.h"
#include "soft_extended.h"

namespace trumbel {

// Supplies Amount with its representation and operations by passing them to the integer routines
// of soft. A value stays a significand and a sign-and-exponent word from one operation to the
// next; only FromHost and ToHost deal with the host's long double. Those two copy bytes where its
// significand has 64 bits, and elsewhere take the value apart or rebuild it by powers of two.
// Ordering, equality and the NaN test rest on the result of soft::Compare, the other
// classifications on soft::detail::KindOf.
struct SoftExtended {
    using Bits = soft::Extended80;

    template <std::integral Integer> static constexpr Bits FromInteger(Integer value) {
        // The branch follows the signedness so that widening keeps the value: -1 stays -1, where
        // the unsigned conversion would make it 2^64 - 1.
        if constexpr (std::is_signed_v<Integer>)
            return soft::FromInt64(static_cast<std::int64_t>(value));
        else
            return soft::FromUInt64(static_cast<std::uint64_t>(value));
    }

    static constexpr Bits FromParts(std::uint16_t signAndExponent, std::uint64_t significand) {
        return {significand, signAndExponent};
    }
    static constexpr AmountParts PartsOf(Bits bits) {
        return {bits.significand, bits.signAndExponent};
    }

    static constexpr Bits Add(Bits a, Bits b) { return soft::Add(a, b); }
    static constexpr Bits Subtract(Bits a, Bits b) { return soft::Subtract(a, b); }
    static constexpr Bits Multiply(Bits a, Bits b) { return soft::Multiply(a, b); }
    static constexpr Bits Divide(Bits a, Bits b) { return soft::Divide(a, b); }
    static constexpr Bits Negate(Bits a) { return soft::Negate(a); }
    static constexpr bool Equal(Bits a, Bits b) { return soft::Compare(a, b) == 0; }
    static constexpr std::partial_ordering Order(Bits a, Bits b) {
        // Results other than -1, 0 and 1 mean that a NaN is involved; unordered then makes <, <=,
        // > and >= all false.
        switch (soft::Compare(a, b)) {
        case -1:
            return std::partial_ordering::less;
        case 0:
            return std::partial_ordering::equivalent;
        case 1:
            return std::partial_ordering::greater;
        default:
            return std::partial_ordering::unordered;
        }
    }

    // Only a NaN is unordered with itself, which Compare reports as 2.
    static constexpr bool IsNaN(Bits a) { return soft::Compare(a, a) == 2; }
    static constexpr bool IsInfinite(Bits a) {
        return soft::detail::KindOf(a) == soft::detail::Kind::Infinity;
    }
    static constexpr bool IsFinite(Bits a) { return !IsNaN(a) && !IsInfinite(a); }
    static constexpr int Classify(Bits a) {
        using soft::detail::Kind;
        switch (soft::detail::KindOf(a)) {
        case Kind::Zero:
            return FP_ZERO;
        case Kind::Finite:
            // KindOf does not tell these two apart, so the exponent field does: a significand of 1
            // with exponent field 0 is subnormal.
            return (a.signAndExponent & 0x7FFF) == 0 ? FP_SUBNORMAL : FP_NORMAL;
        case Kind::Infinity:
            return FP_INFINITE;
        default:
            return FP_NAN;
        }
    }
    static constexpr Bits Magnitude(Bits a) {
        return {a.significand, static_cast<std::uint16_t>(a.signAndExponent & 0x7FFF)};
    }
    static constexpr Bits Truncated(Bits a) { return soft::Truncate(a); }
    static constexpr std::int64_t RoundToInt64(Bits a) { return soft::RoundToInt64(a); }

    // The host's `long double` rounded to the format (exact on x86 and for
    // every value of 64 significant bits or fewer).
    static Bits FromHost(long double value) {
        // The x87 layout is eight bytes of significand followed by two of sign and exponent; the
        // remaining bytes of the long double are padding and are not read.
        if constexpr (LDBL_MANT_DIG == 64) {
            Bits bits;
            std::memcpy(&bits.significand, &value, 8);
            std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
            return bits;
        } else {
            const bool negative = std::signbit(value);
            // NaN and infinity must leave before frexp, which gives no usable exponent for them. A
            // NaN keeps its sign but not its payload.
            if (std::isnan(value))
                return {soft::detail::kIntegerBit | soft::detail::kQuietBit,
                        static_cast<std::uint16_t>((negative ? 0x8000 : 0) | 0x7FFF)};
            if (std::isinf(value))
                return soft::detail::Infinity(negative);
            // |value| = m × 2^e with 1/2 <= m < 1: the first 64 bits of m,
            // then the next 64 (every bit a 113-bit significand has).
            int e = 0;
            const long double m = std::frexp(std::fabs(value), &e);
            const long double top = std::ldexp(m, 64);
            const auto high = static_cast<std::uint64_t>(top);
            // The cast to high truncates, so the difference is the fraction left below the first
            // 64 bits, and scaling it by 2^64 turns it into the next 64. Since m is below 1, top
            // stays below 2^64 and fits the cast.
            const auto low =
                static_cast<std::uint64_t>(std::ldexp(top - static_cast<long double>(high), 64));
            // The 1 is subtracted because frexp's m lies in [1/2, 1) while the format's
            // significand counts from 1. For 3, m is 0.75 and e is 2, so high is
            // 0xC000000000000000 and the exponent kBias + 1, that is 1.5 × 2^1.
            return soft::FromScaled(negative, e + soft::detail::kBias - 1, {high, low});
        }
    }

    static long double ToHost(Bits bits) {
        if constexpr (LDBL_MANT_DIG == 64) {
            long double value = 0;
            std::memcpy(&value, &bits.significand, 8);
            std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.signAndExponent, 2);
            return value;
        } else {
            const bool negative = (bits.signAndExponent & 0x8000) != 0;
            // Multiplying by the sign, rather than negating on a comparison with zero, also
            // carries it to a negative zero.
            const long double sign = negative ? -1.0L : 1.0L;
            switch (soft::detail::KindOf(bits)) {
            case soft::detail::Kind::Zero:
                return sign * 0.0L;
            case soft::detail::Kind::Infinity:
                return sign * HUGE_VALL;
            case soft::detail::Kind::Finite:
                break;
            default:
                return sign * NAN;
            }
            const soft::detail::Unpacked u = soft::detail::Unpack(bits);
            // The significand is taken as a whole number whose top bit is worth 2^63, hence the 63
            // subtracted. For 3 it is 1.5 × 2^63 with exponent kBias + 1, scaled by 2^-62. Where
            // long double has fewer than 64 significant bits the cast may round.
            return sign * std::ldexp(static_cast<long double>(u.significand),
                                     u.exponent - soft::detail::kBias - 63);
        }
    }
};

using AmountFormat = SoftExtended;

} // namespace trumbel
