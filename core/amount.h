// Amount: the number type of every sum of money, the x87 80-bit extended
// format (64-bit significand with explicit integer bit, 15-bit exponent).
#pragma once

#include <array>
#include <cfloat>
#include <cstdint>

#if !(defined(__x86_64__) || defined(__i386__))
#error "Amounts are x87 extended-precision numbers: build for x86"
#endif
static_assert(LDBL_MANT_DIG == 64, "long double must be the 80-bit extended format");

namespace trumbel {

using Amount = long double;

// The ten meaningful bytes of an Amount, little-endian. sizeof(long double)
// is 16 on x86-64 and bytes 10..15 are padding with no defined content, so
// never compare or store all sixteen.
using AmountBytes = std::array<std::uint8_t, 10>;

AmountBytes BytesOf(Amount value);
Amount AmountFromBytes(const AmountBytes& bytes);

// The significand (bits 0..63) and the sign-and-exponent word (bits 64..79).
struct AmountParts {
    std::uint64_t significand;
    std::uint16_t signAndExponent;

    int BiasedExponent() const { return signAndExponent & 0x7FFF; }
    bool Negative() const { return (signAndExponent & 0x8000) != 0; }
};
AmountParts PartsOf(Amount value);

// Puts the x87 unit in the state every computation here relies on: 64-bit
// precision, round to nearest. Exceptions stay masked: the checked
// operations below turn overflow, division by zero and invalid operations
// into errors, so the window toolkit's own floating-point code is untouched.
void SetUpFloatingPoint();

// Current x87 control word, for tests and diagnostics.
std::uint16_t FpuControlWord();

// Arithmetic on Amounts that raises EOverflow, EZeroDivide or EInvalidOp
// where the plain operator would produce an infinity or a NaN. Underflow and
// inexact results stay silent.
Amount Multiply(Amount a, Amount b);
Amount Subtract(Amount a, Amount b);
Amount Divide(Amount a, Amount b);

// Whole part by truncation toward zero; exact.
Amount WholePart(Amount value);

} // namespace trumbel
