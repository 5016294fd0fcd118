// The 18 digits of an Amount cut to fewer: how the general notation and the
// number patterns round before they write.
//
// RoundDigits is the fast path: the one division it makes is by a constant.
// The reference is ReferenceRoundDigits (decimal_digits_reference.h), which
// cuts and rounds the digits as a string; a test compares the two on every
// cut of a million digit strings.
#pragma once

#include <array>
#include <string_view>

#include "decimal18.h"

namespace trumbel {

struct DecimalDigits {
    std::array<char, 18> buffer{}; // the digits, held in place
    int count = 0;                 // how many of `buffer` are digits
    int exponent = 0;              // magnitude ≈ 0.digits × 10^exponent

    // No leading or trailing zeros; may be empty.
    std::string_view Digits() const { return {buffer.data(), static_cast<std::size_t>(count)}; }
};

// The first `kept` (>= 0) of the 18 digits, rounded half up on the next one,
// without trailing zeros; 18 or more keeps them all. A carry out of the
// first digit gives "1" one place higher; `kept` = 0 gives either no digit
// or that "1".
DecimalDigits RoundDigits(const Decimal18& digits, int kept);

} // namespace trumbel
