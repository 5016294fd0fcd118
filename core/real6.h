// Real6: a six-byte real with 40 significant bits (exponent byte biased by
// 129, 39 fraction bits, sign in the top bit of the last byte). The
// breakdown keeps the whole euros and the fraction of the change in it.
#pragma once

#include <array>
#include <cstdint>

#include "amount.h"

namespace trumbel {

struct Real6 {
    std::array<std::uint8_t, 6> bytes{}; // all zero: the value zero

    bool operator==(const Real6&) const = default;
};

// Rounds the significand to 40 bits on the first dropped bit alone (ties
// away from zero). Magnitudes below 2^-128 and both zeros give zero; a
// magnitude that rounds to 2^127 or more, an infinity or a NaN raises
// EOverflow.
Real6 ToReal6(Amount value);

// Exact; a zero exponent byte gives +0 whatever the other bytes hold.
Amount FromReal6(const Real6& value);

} // namespace trumbel
