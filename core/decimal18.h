// The first 18 significant decimal digits of an Amount, computed the way the
// number texts of the program are made: in extended precision, the value
// scaled by a power of ten and rounded to an integer, ties to even.
#pragma once

#include <cstdint>

#include "amount.h"

namespace trumbel {

struct Decimal18 {
    std::uint64_t digits;  // 10^17 <= digits < 10^18
    int exponent;          // magnitude ≈ 0.digits × 10^exponent
};

// Number of digits before the decimal point: 10^(E-1) <= magnitude < 10^E.
int DecimalExponent(Amount magnitude);

// Precondition: magnitude is finite, positive and normal.
Decimal18 ToDecimal18(Amount magnitude);

} // namespace trumbel
