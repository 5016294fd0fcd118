// Amount on x86: the x87 unit's own 80-bit `long double`, every operation
// one instruction. Included by amount.h only.
#pragma once

#include <bit>
#include <cmath>
#include <compare>
#include <concepts>
#include <cstdint>
#include <cstring>

#include "amount_parts.h"

namespace trumbel {

class Amount {
  public:
    constexpr Amount() = default;
    template <std::integral Integer>
    constexpr Amount(Integer value) : value_(static_cast<long double>(value)) {}
    // The literals of the callers and tests are x87 values already.
    constexpr Amount(long double value) : value_(value) {}

    static constexpr Amount FromParts(std::uint16_t signAndExponent, std::uint64_t significand) {
        struct Layout {
            std::uint64_t significand;
            std::uint16_t signAndExponent;
            std::uint16_t padding[(sizeof(long double) - 10) / 2];
        };
        return Amount(std::bit_cast<long double>(Layout{significand, signAndExponent, {}}));
    }

    // Read straight from memory: the unit's own tests of a value (fxam,
    // fnstsw) wait for every operation before them to finish.
    AmountParts Parts() const {
        AmountParts parts;
        std::memcpy(&parts.significand, &value_, sizeof parts.significand);
        std::memcpy(&parts.signAndExponent, reinterpret_cast<const char*>(&value_) + 8,
                    sizeof parts.signAndExponent);
        return parts;
    }

    explicit constexpr operator long double() const { return value_; }
    explicit constexpr operator double() const { return static_cast<double>(value_); }

    friend constexpr Amount operator+(Amount a, Amount b) { return a.value_ + b.value_; }
    friend constexpr Amount operator-(Amount a, Amount b) { return a.value_ - b.value_; }
    friend constexpr Amount operator*(Amount a, Amount b) { return a.value_ * b.value_; }
    friend constexpr Amount operator/(Amount a, Amount b) { return a.value_ / b.value_; }
    friend constexpr Amount operator-(Amount a) { return -a.value_; }
    friend constexpr bool operator==(Amount a, Amount b) { return a.value_ == b.value_; }
    friend constexpr std::partial_ordering operator<=>(Amount a, Amount b) {
        return a.value_ <=> b.value_;
    }

    friend bool IsNaN(Amount a) { return std::isnan(a.value_); }
    friend bool IsInfinite(Amount a) { return std::isinf(a.value_); }
    friend bool IsFinite(Amount a) { return std::isfinite(a.value_); }
    // FP_ZERO, FP_SUBNORMAL, FP_NORMAL, FP_INFINITE or FP_NAN.
    friend int Classify(Amount a) { return std::fpclassify(a.value_); }
    friend Amount Magnitude(Amount a) { return std::fabs(a.value_); }
    friend Amount Truncated(Amount a) { return std::truncl(a.value_); }

    // Rounds in the unit's rounding mode (to nearest, ties to even) and
    // stores the integer: one instruction, without saving and restoring the
    // floating-point environment. Out of range gives -2^63.
    friend std::int64_t RoundToInt64(Amount a) {
        std::int64_t result;
        asm("fistpll %0" : "=m"(result) : "t"(a.value_) : "st");
        return result;
    }

  private:
    long double value_ = 0;
};

} // namespace trumbel
