// Amount: the number type of every sum of money, the x87 80-bit extended
// format (64-bit significand with explicit integer bit, 15-bit exponent),
// with exactly the operations the program uses. On x86 it is the x87
// unit's `long double`; elsewhere, or with TRUMBEL_SOFT_AMOUNT, the same
// format computed in software, so that every rounding, every overflow and
// every text is the same on every processor.
#pragma once

#include <array>
#include <compare>
#include <concepts>
#include <cstdint>
#include <limits>

#include "amount_parts.h"

#if defined(TRUMBEL_SOFT_AMOUNT) || !(defined(__x86_64__) || defined(__i386__))
#define TRUMBEL_AMOUNT_IN_SOFTWARE 1
#include "amount_soft.h"
#else
#include "amount_x87.h"
#endif

namespace trumbel {

// One declaration for both formats: AmountFormat (the x87 unit, or the
// software version of it) supplies the representation and each operation.
// What is constexpr here is what both can do at compile time.
class Amount {
    using Format = AmountFormat;
    using Bits = Format::Bits;

  public:
    constexpr Amount() = default;
    template <std::integral Integer>
    constexpr Amount(Integer value) : bits_(Format::FromInteger(value)) {}
    // The host's `long double`: as it is on x86, rounded to the format where
    // `long double` is wider, exact where it is narrower.
    Amount(long double value) : bits_(Format::FromHost(value)) {}

    static constexpr Amount FromParts(std::uint16_t signAndExponent, std::uint64_t significand) {
        return Amount(Stored{}, Format::FromParts(signAndExponent, significand));
    }

    AmountParts Parts() const { return Format::PartsOf(bits_); }

    explicit operator long double() const { return Format::ToHost(bits_); }
    explicit operator double() const { return static_cast<double>(Format::ToHost(bits_)); }

    friend constexpr Amount operator+(Amount a, Amount b) {
        return Amount(Stored{}, Format::Add(a.bits_, b.bits_));
    }
    friend constexpr Amount operator-(Amount a, Amount b) {
        return Amount(Stored{}, Format::Subtract(a.bits_, b.bits_));
    }
    friend constexpr Amount operator*(Amount a, Amount b) {
        return Amount(Stored{}, Format::Multiply(a.bits_, b.bits_));
    }
    friend constexpr Amount operator/(Amount a, Amount b) {
        return Amount(Stored{}, Format::Divide(a.bits_, b.bits_));
    }
    friend constexpr Amount operator-(Amount a) {
        return Amount(Stored{}, Format::Negate(a.bits_));
    }
    friend constexpr bool operator==(Amount a, Amount b) { return Format::Equal(a.bits_, b.bits_); }
    friend constexpr std::partial_ordering operator<=>(Amount a, Amount b) {
        return Format::Order(a.bits_, b.bits_);
    }

    friend bool IsNaN(Amount a) { return Format::IsNaN(a.bits_); }
    friend bool IsInfinite(Amount a) { return Format::IsInfinite(a.bits_); }
    friend bool IsFinite(Amount a) { return Format::IsFinite(a.bits_); }
    // FP_ZERO, FP_SUBNORMAL, FP_NORMAL, FP_INFINITE or FP_NAN.
    friend int Classify(Amount a) { return Format::Classify(a.bits_); }
    friend Amount Magnitude(Amount a) { return Amount(Stored{}, Format::Magnitude(a.bits_)); }
    friend Amount Truncated(Amount a) { return Amount(Stored{}, Format::Truncated(a.bits_)); }
    // To nearest, ties to even, as the x87 unit stores an integer; out of
    // range gives -2^63.
    friend std::int64_t RoundToInt64(Amount a) { return Format::RoundToInt64(a.bits_); }

  private:
    // Marks the stored form, which on x86 is itself a `long double`.
    struct Stored {};
    constexpr Amount(Stored, Bits bits) : bits_(bits) {}

    Bits bits_{};
};

// True when Amount is computed in software rather than by the x87 unit.
inline constexpr bool kAmountInSoftware =
#ifdef TRUMBEL_AMOUNT_IN_SOFTWARE
    true;
#else
    false;
#endif

constexpr Amount& operator+=(Amount& a, Amount b) {
    return a = a + b;
}
constexpr Amount& operator-=(Amount& a, Amount b) {
    return a = a - b;
}
constexpr Amount& operator*=(Amount& a, Amount b) {
    return a = a * b;
}
constexpr Amount& operator/=(Amount& a, Amount b) {
    return a = a / b;
}

// The ten bytes of an Amount, little-endian. The x86 `long double` takes 16
// bytes and bytes 10..15 are padding with no defined content, so never
// compare or store all sixteen.
using AmountBytes = std::array<std::uint8_t, 10>;

AmountBytes BytesOf(Amount value);
Amount AmountFromBytes(const AmountBytes& bytes);

inline AmountParts PartsOf(Amount value) {
    return value.Parts();
}

inline bool SignBit(Amount value) {
    return value.Parts().Negative();
}

// Puts the x87 unit in the state every computation here relies on: 64-bit
// precision, round to nearest. Exceptions stay masked: the checked
// operations below turn overflow, division by zero and invalid operations
// into errors, so the window toolkit's own floating-point code is untouched.
// Nothing to do where the format is computed in software.
void SetUpFloatingPoint();

// Current x87 control word, for tests and diagnostics (0x037F, what the
// settings above give, where there is no x87 unit).
std::uint16_t FpuControlWord();

// Arithmetic on Amounts that raises EOverflow, EZeroDivide or EInvalidOp
// where the plain operator would produce an infinity or a NaN. Underflow and
// inexact results stay silent.
Amount Multiply(Amount a, Amount b);
Amount Subtract(Amount a, Amount b);
Amount Divide(Amount a, Amount b);

// Whole part by truncation toward zero; exact.
inline Amount WholePart(Amount value) {
    return Truncated(value);
}

} // namespace trumbel

// Amount answers the questions code asks of a floating-point type.
template <> class std::numeric_limits<trumbel::Amount> {
  public:
    static constexpr bool is_specialized = true;
    static constexpr bool is_signed = true;
    static constexpr bool is_integer = false;
    static constexpr bool is_exact = false;
    static constexpr bool has_infinity = true;
    static constexpr bool has_quiet_NaN = true;
    static constexpr int radix = 2;
    static constexpr int digits = 64;
    static constexpr int digits10 = 18;
    static constexpr int max_digits10 = 21;
    static constexpr int min_exponent = -16381;
    static constexpr int max_exponent = 16384;
    static constexpr trumbel::Amount max() {
        return trumbel::Amount::FromParts(0x7FFE, 0xFFFFFFFFFFFFFFFF);
    }
    static constexpr trumbel::Amount lowest() {
        return trumbel::Amount::FromParts(0xFFFE, 0xFFFFFFFFFFFFFFFF);
    }
    static constexpr trumbel::Amount min() {
        return trumbel::Amount::FromParts(0x0001, 0x8000000000000000);
    }
    static constexpr trumbel::Amount denorm_min() { return trumbel::Amount::FromParts(0x0000, 1); }
    static constexpr trumbel::Amount epsilon() {
        return trumbel::Amount::FromParts(16383 - 63, 0x8000000000000000);
    }
    static constexpr trumbel::Amount infinity() {
        return trumbel::Amount::FromParts(0x7FFF, 0x8000000000000000);
    }
    static constexpr trumbel::Amount quiet_NaN() {
        return trumbel::Amount::FromParts(0x7FFF, 0xC000000000000000);
    }
};
