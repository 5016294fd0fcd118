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

} // namespace trumbel
