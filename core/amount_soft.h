// Amount where `long double` is not the x87 format (arm64 and WebAssembly
// have the 128-bit format, 32-bit ARM plain `double`), or on x86 when
// TRUMBEL_SOFT_AMOUNT asks for it: the same 80-bit format computed with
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

class Amount {
  public:
    constexpr Amount() = default;
    template <std::integral Integer>
    constexpr Amount(Integer value)
        : bits_(std::is_signed_v<Integer> ? soft::FromInt64(static_cast<std::int64_t>(value))
                                          : soft::FromUInt64(static_cast<std::uint64_t>(value))) {}
    // The host's `long double` rounded to the format (exact on x86 and for
    // every value of 64 significant bits or fewer).
    Amount(long double value) : bits_(FromHost(value)) {}

    static constexpr Amount FromParts(std::uint16_t signAndExponent, std::uint64_t significand) {
        return Amount(soft::Extended80{significand, signAndExponent});
    }

    constexpr AmountParts Parts() const { return {bits_.significand, bits_.signAndExponent}; }

    explicit operator long double() const { return ToHost(bits_); }
    explicit operator double() const { return static_cast<double>(ToHost(bits_)); }

    friend constexpr Amount operator+(Amount a, Amount b) { return soft::Add(a.bits_, b.bits_); }
    friend constexpr Amount operator-(Amount a, Amount b) {
        return soft::Subtract(a.bits_, b.bits_);
    }
    friend constexpr Amount operator*(Amount a, Amount b) {
        return soft::Multiply(a.bits_, b.bits_);
    }
    friend constexpr Amount operator/(Amount a, Amount b) { return soft::Divide(a.bits_, b.bits_); }
    friend constexpr Amount operator-(Amount a) { return soft::Negate(a.bits_); }
    friend constexpr bool operator==(Amount a, Amount b) {
        return soft::Compare(a.bits_, b.bits_) == 0;
    }
    friend constexpr std::partial_ordering operator<=>(Amount a, Amount b) {
        switch (soft::Compare(a.bits_, b.bits_)) {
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

    friend constexpr bool IsNaN(Amount a) { return soft::Compare(a.bits_, a.bits_) == 2; }
    friend constexpr bool IsInfinite(Amount a) {
        return soft::detail::KindOf(a.bits_) == soft::detail::Kind::Infinity;
    }
    friend constexpr bool IsFinite(Amount a) { return !IsNaN(a) && !IsInfinite(a); }
    friend constexpr int Classify(Amount a) {
        using soft::detail::Kind;
        switch (soft::detail::KindOf(a.bits_)) {
        case Kind::Zero:
            return FP_ZERO;
        case Kind::Finite:
            return (a.bits_.signAndExponent & 0x7FFF) == 0 ? FP_SUBNORMAL : FP_NORMAL;
        case Kind::Infinity:
            return FP_INFINITE;
        default:
            return FP_NAN;
        }
    }
    friend constexpr Amount Magnitude(Amount a) {
        return soft::Extended80{a.bits_.significand,
                                static_cast<std::uint16_t>(a.bits_.signAndExponent & 0x7FFF)};
    }
    friend constexpr Amount Truncated(Amount a) { return soft::Truncate(a.bits_); }
    friend constexpr std::int64_t RoundToInt64(Amount a) { return soft::RoundToInt64(a.bits_); }

  private:
    constexpr Amount(soft::Extended80 bits) : bits_(bits) {}

    static soft::Extended80 FromHost(long double value) {
        if constexpr (LDBL_MANT_DIG == 64) {
            soft::Extended80 bits;
            std::memcpy(&bits.significand, &value, 8);
            std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&value) + 8, 2);
            return bits;
        } else {
            const bool negative = std::signbit(value);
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
            const auto low =
                static_cast<std::uint64_t>(std::ldexp(top - static_cast<long double>(high), 64));
            return soft::FromScaled(negative, e + soft::detail::kBias - 1, {high, low});
        }
    }

    static long double ToHost(soft::Extended80 bits) {
        if constexpr (LDBL_MANT_DIG == 64) {
            long double value = 0;
            std::memcpy(&value, &bits.significand, 8);
            std::memcpy(reinterpret_cast<char*>(&value) + 8, &bits.signAndExponent, 2);
            return value;
        } else {
            const bool negative = (bits.signAndExponent & 0x8000) != 0;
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
            return sign * std::ldexp(static_cast<long double>(u.significand),
                                     u.exponent - soft::detail::kBias - 63);
        }
    }

    soft::Extended80 bits_;
};

} // namespace trumbel
