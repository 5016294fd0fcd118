// The reference for ToDecimal18 (decimal18.h): the same digits computed in
// the plainest way, with the C library's logarithm, rounding by its
// definition and the general scaling. Slow; used only by the tests and the fuzz target that
// compare the fast path with it.
#pragma once

#include <cmath>

#include "decimal18.h"
#include "pow10.h"

namespace trumbel {

namespace decimal18_reference_detail {

// To nearest, ties to even, from the whole part and what is left over.
inline Amount RoundedToEven(Amount value) {
    const Amount whole = WholePart(value);
    const Amount rest = value - whole;
    if (rest > 0.5L || (rest == 0.5L && WholePart(whole / 2) * 2 != whole))
        return whole + 1;
    return whole;
}

// log10 of the magnitude, in double: the significand's and the binary
// exponent's parts apart, since the magnitude may be beyond double's range.
inline double Log10(Amount magnitude) {
    const AmountParts parts = PartsOf(magnitude);
    return std::log10(static_cast<double>(parts.significand) / 0x1p63) +
           (parts.BiasedExponent() - 16383) * std::log10(2.0);
}

} // namespace decimal18_reference_detail

// Precondition: magnitude is finite, positive and normal.
inline Decimal18 ReferenceDecimal18(Amount magnitude) {
    // The exponent e with 10^(e-1) <= magnitude < 10^e, the powers being
    // what ScaleByPow10 gives; the logarithm only says where to start.
    using namespace decimal18_reference_detail;
    int e = static_cast<int>(std::floor(Log10(magnitude))) + 1;
    while (ScaleByPow10(1, e) <= magnitude)
        ++e;
    while (ScaleByPow10(1, e - 1) > magnitude)
        --e;
    // 18 digits before the point, rounded to nearest, ties to even. A value
    // just below 10^e can round up to 10^18: one digit fewer, one place up.
    Amount scaled = RoundedToEven(ScaleByPow10(magnitude, 18 - e));
    if (scaled >= Amount(1'000'000'000'000'000'000)) {
        scaled = RoundedToEven(scaled / 10);
        ++e;
    }
    return {static_cast<std::uint64_t>(RoundToInt64(scaled)), e};
}

} // namespace trumbel
