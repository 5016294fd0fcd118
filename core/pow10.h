// Powers of ten as Amounts. Up to 10^27 they are exact (5^27 < 2^64), which
// is what makes decimal reading and writing of money amounts exact.
#pragma once

#include "amount.h"

namespace trumbel {

// 10^n for 0 <= n <= 27, exact.
Amount ExactPow10(int n);

// value × 10^n in extended precision: a product with an exact power for
// n >= 0, a quotient by one for n < 0, in steps of at most 10^27 so that no
// step overflows on its own. Plain operators: callers check the result.
Amount ScaleByPow10(Amount value, int n);

// 10^n exactly as ScaleByPow10(1, n) gives it (for n < 0 the rounded
// quotient 1 / 10^-n), taken from a table when |n| <= 27.
Amount PowerOfTen(int n);

} // namespace trumbel
