// The first 18 significant decimal digits of an Amount, computed the way the
// number texts of the program are made: in extended precision, the value
// scaled by a power of ten and rounded to an integer, ties to even.
//
// This is the fast path. The reference is ReferenceDecimal18
// (decimal18_reference.h), the same steps written plainly; the tests and a
// fuzz target compare the two. What makes this one fast: the decimal
// exponent estimated from the binary exponent and settled with a table of
// powers, the rounding and the conversion to an integer in one x87
// instruction, and all of it inline in the caller's body, so the value stays
// in the x87 registers from start to end (an Amount passed to a function
// goes through memory).
#pragma once

#include <cstdint>

#include "amount.h"
#include "pow10.h"

namespace trumbel {

struct Decimal18 {
    std::uint64_t digits; // 10^17 <= digits < 10^18
    int exponent;         // magnitude ≈ 0.digits × 10^exponent
};

// The sign and the biased exponent, read from the stored bytes.
inline std::uint16_t SignAndExponent(Amount value) {
    return PartsOf(value).signAndExponent;
}

// std::signbit without the x87 unit.
inline bool SignBitOf(Amount value) {
    return SignBit(value);
}

namespace decimal18_detail {
inline constexpr int kDigits = 18;
inline constexpr std::int64_t kTenTo18 = 1'000'000'000'000'000'000;

// log10(2) as 78913 / 2^18: from the binary exponent b (2^b <= magnitude <
// 2^(b+1)) this gives the number of decimal digits or one off it, far
// cheaper than a logarithm.
inline constexpr int kLog10Of2Numerator = 78913;
inline constexpr int kLog10Of2Shift = 18;
inline constexpr int kExponentBias = 16383;

inline int BiasedExponent(Amount magnitude) {
    return SignAndExponent(magnitude) & 0x7FFF;
}

inline int EstimateDecimalExponent(Amount magnitude) {
    const int binaryExponent = BiasedExponent(magnitude) - kExponentBias;
    return ((binaryExponent * kLog10Of2Numerator) >> kLog10Of2Shift) + 1;
}

// Rounds to an integer, to nearest with ties to even, and stores it as one:
// on the x87 unit nearbyint and the conversion in a single instruction.
// Precondition: |value| < 2^63.
inline std::int64_t RoundToInteger(Amount value) {
    return RoundToInt64(value);
}
} // namespace decimal18_detail

// Number of digits before the decimal point: 10^(E-1) <= magnitude < 10^E.
inline int DecimalExponent(Amount magnitude) {
    // The estimate is the answer or off by one or two; the comparisons
    // settle it exactly, whatever the starting point.
    int e = decimal18_detail::EstimateDecimalExponent(magnitude);
    while (PowerOfTen(e) <= magnitude)
        ++e;
    while (PowerOfTen(e - 1) > magnitude)
        --e;
    return e;
}

// Precondition: magnitude is finite, positive and normal.
inline Decimal18 ToDecimal18(Amount magnitude) {
    using namespace decimal18_detail;
    int e = DecimalExponent(magnitude);
    // Below 10^e the scaled value is under 10^18 < 2^63 before rounding.
    std::int64_t scaled = RoundToInteger(ScaleByPow10(magnitude, kDigits - e));
    if (scaled >= kTenTo18) {
        scaled = RoundToInteger(static_cast<Amount>(scaled) / 10);
        ++e;
    }
    return {static_cast<std::uint64_t>(scaled), e};
}

} // namespace trumbel
