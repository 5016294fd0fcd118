// An Amount as the digits a number pattern lays out: |v| ≈ 0.digits × 10^E,
// rounded half away from zero at the last decimal the section prints.
#pragma once

#include <array>
#include <string_view>

#include "core/amount.h"

namespace trumbel {

struct PatternDigits {
    std::array<char, 18> buffer{}; // the digits, held in place
    int count = 0;                 // how many of `buffer` are digits
    int exponent = 0;              // E
    bool negative = false;         // n

    // No leading or trailing zeros; may be empty.
    std::string_view Digits() const { return {buffer.data(), static_cast<std::size_t>(count)}; }
};

// Precondition: `value` is finite.
PatternDigits ConvertForPattern(Amount value, int decimals);

} // namespace trumbel
