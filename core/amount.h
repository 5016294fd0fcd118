// Amount: the number type of every sum of money, the x87 80-bit extended
// format (64-bit significand with explicit integer bit, 15-bit exponent),
// with exactly the operations the program uses. On x86 it is the x87
// unit's `long double`; elsewhere, or with TRUMBEL_SOFT_AMOUNT, the same
// format computed in software, so that every rounding, every overflow and
// every text is the same on every processor.
#pragma once

#include <array>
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
