#include "decimal18.h"

#include <cmath>

#include "pow10.h"

namespace trumbel {

namespace {
constexpr int kDigits = 18;
constexpr Amount kTenTo18 = 1e18L;
} // namespace

int DecimalExponent(Amount magnitude) {
    // log10 gives the answer or one off it; the comparisons settle it.
    int e = static_cast<int>(std::floor(std::log10(magnitude))) + 1;
    while (ScaleByPow10(1, e) <= magnitude)
        ++e;
    while (ScaleByPow10(1, e - 1) > magnitude)
        --e;
    return e;
}

Decimal18 ToDecimal18(Amount magnitude) {
    int e = DecimalExponent(magnitude);
    Amount scaled = std::nearbyint(ScaleByPow10(magnitude, kDigits - e));
    if (scaled >= kTenTo18) {
        scaled = std::nearbyint(scaled / 10);
        ++e;
    }
    return {static_cast<std::uint64_t>(scaled), e};
}

} // namespace trumbel
