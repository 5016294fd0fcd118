// An Amount as the digits a number pattern lays out: |v| ≈ 0.digits × 10^E,
// rounded half away from zero at the last decimal the section prints.
#pragma once

#include <cmath>

#include "core/amount.h"
#include "core/decimal18.h"
#include "core/decimal_digits.h"

namespace trumbel {

struct PatternDigits : DecimalDigits {
    bool negative = false;
};

// The 18 digits of a magnitude cut to `decimals` places after the point.
// Nothing at all (not even the exponent) when no digit reaches them.
inline PatternDigits CutToDecimals(const Decimal18& d18, int decimals, bool negative) {
    const int kept = d18.exponent + decimals;
    if (kept < 0)
        return {};
    return {RoundDigits(d18, kept), negative};
}

// Precondition: `value` is finite. Inline so that the value goes from the
// caller's registers into the conversion without a trip through memory.
inline PatternDigits ConvertForPattern(Amount value, int decimals) {
    const int kind = Classify(value);
    if (kind == FP_ZERO || kind == FP_SUBNORMAL)
        return {};
    return CutToDecimals(ToDecimal18(Magnitude(value)), decimals, SignBitOf(value));
}

} // namespace trumbel
