#include "decimal18.h"

#include <cmath>

#include "pow10.h"

namespace trumbel {

namespace {
constexpr int kDigits = 18;
constexpr Amount kTenTo18 = 1e18L;

// log10(2) as 78913 / 2^18: from the binary exponent b (2^b <= magnitude <
// 2^(b+1)) this gives the number of decimal digits or one off it, far
// cheaper than a logarithm.
constexpr int kLog10Of2Numerator = 78913;
constexpr int kLog10Of2Shift = 18;
constexpr int kExponentBias = 16383;

int EstimateDecimalExponent(Amount magnitude) {
    const int binaryExponent = PartsOf(magnitude).BiasedExponent() - kExponentBias;
    return ((binaryExponent * kLog10Of2Numerator) >> kLog10Of2Shift) + 1;
}

// Rounds to an integer in the unit's rounding mode (to nearest, ties to
// even): what nearbyint does, without its saving and restoring of the
// floating-point environment.
Amount RoundToInteger(Amount value) {
    asm("frndint" : "+t"(value));
    return value;
}

} // namespace

int DecimalExponent(Amount magnitude) {
    // The estimate is the answer or off by one or two; the comparisons
    // settle it exactly, whatever the starting point.
    int e = EstimateDecimalExponent(magnitude);
    while (ScaleByPow10(1, e) <= magnitude)
        ++e;
    while (ScaleByPow10(1, e - 1) > magnitude)
        --e;
    return e;
}

Decimal18 ToDecimal18(Amount magnitude) {
    int e = DecimalExponent(magnitude);
    Amount scaled = RoundToInteger(ScaleByPow10(magnitude, kDigits - e));
    if (scaled >= kTenTo18) {
        scaled = RoundToInteger(scaled / 10);
        ++e;
    }
    return {static_cast<std::uint64_t>(scaled), e};
}

} // namespace trumbel
