// An Amount as the digits a number pattern lays out: |v| ≈ 0.digits × 10^E,
// rounded half away from zero at the last decimal the section prints.
#pragma once

#include <array>
#include <string_view>

#include <cmath>

#include "core/amount.h"
#include "core/decimal18.h"

namespace trumbel {

struct PatternDigits {
    std::array<char, 18> buffer{}; // the digits, held in place
    int count = 0;                 // how many of `buffer` are digits
    int exponent = 0;              // E
    bool negative = false;         // n

    // No leading or trailing zeros; may be empty.
    std::string_view Digits() const { return {buffer.data(), static_cast<std::size_t>(count)}; }
};

// The 18 digits of a magnitude cut to `decimals` places after the point.
PatternDigits CutToDecimals(const Decimal18& d18, int decimals, bool negative);

// Precondition: `value` is finite. Inline so that the value goes from the
// caller's registers into the conversion without a trip through memory;
// the integer work after it is out of line.
inline PatternDigits ConvertForPattern(Amount value, int decimals) {
    const int kind = std::fpclassify(value);
    if (kind == FP_ZERO || kind == FP_SUBNORMAL)
        return {};
    return CutToDecimals(ToDecimal18(std::fabs(value)), decimals, SignBitOf(value));
}

} // namespace trumbel
