// An Amount as the digits a number pattern lays out: |v| ≈ 0.digits × 10^E,
// rounded half away from zero at the last decimal the section prints.
#pragma once

#include <string>

#include "core/amount.h"

namespace trumbel {

struct PatternDigits {
    std::string digits;    // no leading or trailing zeros; may be empty
    int exponent = 0;      // E
    bool negative = false; // n
};

// Precondition: `value` is finite.
PatternDigits ConvertForPattern(Amount value, int decimals);

} // namespace trumbel
