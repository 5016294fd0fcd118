#include "pow10.h"

namespace trumbel {

Amount ExactPow10(int n) {
    return pow10_detail::kPowers.at(static_cast<std::size_t>(n));
}

namespace pow10_detail {

// Exponents beyond the table: whole steps of 10^27 first, then the rest.
Amount ScaleInSteps(Amount value, int n) {
    while (n > kLargestExact) {
        value *= kPowers[kLargestExact];
        n -= kLargestExact;
    }
    while (n < -kLargestExact) {
        value /= kPowers[kLargestExact];
        n += kLargestExact;
    }
    return n >= 0 ? value * kPowers[static_cast<std::size_t>(n)]
                  : value / kPowers[static_cast<std::size_t>(-n)];
}

} // namespace pow10_detail
} // namespace trumbel
