// The reference for ToDecimal18 (decimal18.h): the same digits computed in
// the plainest way, with the C library's logarithm and rounding and the
// general scaling. Slow; used only by the tests and the fuzz target that
// compare the fast path with it.
#pragma once

#include <cmath>

#include "decimal18.h"
#include "pow10.h"

namespace trumbel {

// Precondition: magnitude is finite, positive and normal.
inline Decimal18 ReferenceDecimal18(Amount magnitude) {
    // The exponent e with 10^(e-1) <= magnitude < 10^e, the powers being
    // what ScaleByPow10 gives; the logarithm only says where to start.
    int e = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    while (ScaleByPow10(1, e) <= magnitude)
        ++e;
    while (ScaleByPow10(1, e - 1) > magnitude)
        --e;
    // 18 digits before the point, rounded to nearest, ties to even. A value
    // just below 10^e can round up to 10^18: one digit fewer, one place up.
    Amount scaled = std::nearbyint(ScaleByPow10(magnitude, 18 - e));
    if (scaled >= 1e18L) {
        scaled = std::nearbyint(scaled / 10);
        ++e;
    }
    return {static_cast<std::uint64_t>(scaled), e};
}

} // namespace trumbel
