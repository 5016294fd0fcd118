// Powers of ten as Amounts. Up to 10^27 they are exact (5^27 < 2^64), which
// is what makes decimal reading and writing of money amounts exact.
#pragma once

#include <array>
#include <cstddef>

#include "amount.h"

namespace trumbel {

namespace pow10_detail {
inline constexpr int kLargestExact = 27;

constexpr std::array<Amount, kLargestExact + 1> MakePowers() {
    std::array<Amount, kLargestExact + 1> table{};
    Amount p = 1;
    for (auto& entry : table) {
        entry = p;
        p *= 10;
    }
    return table;
}
inline constexpr auto kPowers = MakePowers();

// 1 / 10^n for 0 <= n <= 27. The compiler rounds each constant quotient to
// nearest, ties to even, in the same 64-bit significand as the x87 unit does
// at run time, so these are the very quotients ScaleByPow10 computes.
constexpr std::array<Amount, kLargestExact + 1> MakeReciprocals() {
    std::array<Amount, kLargestExact + 1> table{};
    for (std::size_t n = 0; n < table.size(); ++n)
        table[n] = 1 / kPowers[n];
    return table;
}
inline constexpr auto kReciprocals = MakeReciprocals();

// Both tables end to end, 10^-27 to 10^27 at index n + 27: one bounds check
// for any exponent the decimal exponent search meets.
constexpr std::array<Amount, 2 * kLargestExact + 1> MakeSignedPowers() {
    std::array<Amount, 2 * kLargestExact + 1> table{};
    for (int n = -kLargestExact; n <= kLargestExact; ++n)
        table[static_cast<std::size_t>(n + kLargestExact)] =
            n < 0 ? kReciprocals[static_cast<std::size_t>(-n)]
                  : kPowers[static_cast<std::size_t>(n)];
    return table;
}
inline constexpr auto kSignedPowers = MakeSignedPowers();

Amount ScaleInSteps(Amount value, int n);
} // namespace pow10_detail

// 10^n for 0 <= n <= 27, exact.
Amount ExactPow10(int n);

// value × 10^n in extended precision: a product with an exact power for
// n >= 0, a quotient by one for n < 0, in steps of at most 10^27 so that no
// step overflows on its own. Plain operators: callers check the result.
// Inline because every number text scales once by a small power.
inline Amount ScaleByPow10(Amount value, int n) {
    using namespace pow10_detail;
    if (n >= 0 && n <= kLargestExact)
        return value * kPowers[static_cast<std::size_t>(n)];
    if (n < 0 && n >= -kLargestExact)
        return value / kPowers[static_cast<std::size_t>(-n)];
    return ScaleInSteps(value, n);
}

// 10^n exactly as ScaleByPow10(1, n) gives it (for n < 0 the rounded
// quotient 1 / 10^-n), taken from a table when |n| <= 27.
inline Amount PowerOfTen(int n) {
    using namespace pow10_detail;
    const auto index = static_cast<std::size_t>(n + kLargestExact);
    if (index < kSignedPowers.size())
        return kSignedPowers[index];
    return ScaleInSteps(1, n);
}

} // namespace trumbel
