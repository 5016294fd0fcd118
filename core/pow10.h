// Powers of ten as Amounts. Up to 10^27 they are exact (5^27 < 2^64), which
// is what makes decimal reading and writing of money amounts exact.
//
// One table holds 10^-27 to 10^27: the exact powers, and below 1 their
// rounded reciprocals. The plain definition of 10^n is ScaleByPow10(1, n);
// PowerOfTen reads the same value from the table (a test checks every entry
// against that definition).
#pragma once

#include <array>
#include <cstddef>

#include "amount.h"

namespace trumbel {

namespace pow10_detail {
inline constexpr int kLargestExact = 27;

// 10^n at index n + 27. For n < 0 the compiler rounds the constant quotient
// 1 / 10^-n to nearest, ties to even, in the same 64-bit significand as the
// x87 unit does at run time, so these are the very quotients ScaleByPow10
// computes.
constexpr std::array<Amount, 2 * kLargestExact + 1> MakePowers() {
    std::array<Amount, 2 * kLargestExact + 1> table{};
    Amount p = 1;
    for (int n = 0; n <= kLargestExact; ++n) {
        table[static_cast<std::size_t>(kLargestExact + n)] = p;
        table[static_cast<std::size_t>(kLargestExact - n)] = 1 / p;
        p *= 10;
    }
    return table;
}
inline constexpr auto kPowers = MakePowers();

// 10^n for 0 <= n <= 27, exact.
constexpr Amount Exact(int n) {
    return kPowers[static_cast<std::size_t>(kLargestExact + n)];
}

Amount ScaleInSteps(Amount value, int n);
} // namespace pow10_detail

// value × 10^n in extended precision: a product with an exact power for
// n >= 0, a quotient by one for n < 0, in steps of at most 10^27 so that no
// step overflows on its own. Plain operators: callers check the result.
// Inline because every number text scales once by a small power.
inline Amount ScaleByPow10(Amount value, int n) {
    using namespace pow10_detail;
    if (n >= 0 && n <= kLargestExact)
        return value * Exact(n);
    if (n < 0 && n >= -kLargestExact)
        return value / Exact(-n);
    return ScaleInSteps(value, n);
}

// 10^n exactly as ScaleByPow10(1, n) gives it, taken from the table when
// |n| <= 27.
inline Amount PowerOfTen(int n) {
    using namespace pow10_detail;
    const auto index = static_cast<std::size_t>(n + kLargestExact);
    if (index < kPowers.size())
        return kPowers[index];
    return ScaleInSteps(1, n);
}

} // namespace trumbel
