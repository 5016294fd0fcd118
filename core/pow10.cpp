#include "pow10.h"

namespace trumbel::pow10_detail {

// Exponents beyond the table: whole steps of 10^27 first, then the rest.
Amount ScaleInSteps(Amount value, int n) {
    while (n > kLargestExact) {
        value *= Exact(kLargestExact);
        n -= kLargestExact;
    }
    while (n < -kLargestExact) {
        value /= Exact(kLargestExact);
        n += kLargestExact;
    }
    return n >= 0 ? value * Exact(n) : value / Exact(-n);
}

} // namespace trumbel::pow10_detail
