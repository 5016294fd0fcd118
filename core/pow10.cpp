#include "pow10.h"

#include <array>

namespace trumbel {

namespace {
constexpr int kLargestExact = 27;

constexpr std::array<Amount, kLargestExact + 1> MakeTable() {
    std::array<Amount, kLargestExact + 1> table{};
    Amount p = 1;
    for (auto& entry : table) {
        entry = p;
        p *= 10;
    }
    return table;
}
constexpr auto kPowers = MakeTable();

// 1 / 10^n for 0 <= n <= 27. The compiler rounds each constant quotient to
// nearest, ties to even, in the same 64-bit significand as the x87 unit does
// at run time, so these are the very quotients ScaleByPow10 computes.
constexpr std::array<Amount, kLargestExact + 1> MakeReciprocals() {
    std::array<Amount, kLargestExact + 1> table{};
    for (std::size_t n = 0; n < table.size(); ++n)
        table[n] = 1 / kPowers[n];
    return table;
}
constexpr auto kReciprocals = MakeReciprocals();
} // namespace

Amount ExactPow10(int n) { return kPowers.at(static_cast<std::size_t>(n)); }

Amount ScaleByPow10(Amount value, int n) {
    while (n > kLargestExact) {
        value *= kPowers[kLargestExact];
        n -= kLargestExact;
    }
    while (n < -kLargestExact) {
        value /= kPowers[kLargestExact];
        n += kLargestExact;
    }
    return n >= 0 ? value * kPowers[n] : value / kPowers[-n];
}

Amount PowerOfTen(int n) {
    if (n >= 0 && n <= kLargestExact)
        return kPowers[static_cast<std::size_t>(n)];
    if (n < 0 && n >= -kLargestExact)
        return kReciprocals[static_cast<std::size_t>(-n)];
    return ScaleByPow10(1, n);
}

} // namespace trumbel
