// The reference for RoundDigits (decimal_digits.h): the 18 digits as a
// string, cut and rounded character by character. Slow; used only by the
// tests that compare the fast path with it.
#pragma once

#include <string>

#include "decimal_digits.h"

namespace trumbel {

inline DecimalDigits ReferenceRoundDigits(const Decimal18& d18, int kept) {
    std::string digits = std::to_string(d18.digits);
    int exponent = d18.exponent;
    if (kept < static_cast<int>(digits.size())) {
        const bool roundUp = digits[static_cast<std::size_t>(kept)] >= '5';
        digits.resize(static_cast<std::size_t>(kept));
        if (roundUp) {
            // 9s turn to 0s up to the first other digit, which goes up by
            // one; with none, the digits become "1" one place higher.
            std::size_t i = digits.size();
            while (i > 0 && digits[i - 1] == '9')
                digits[--i] = '0';
            if (i > 0) {
                ++digits[i - 1];
            } else {
                digits = "1";
                ++exponent;
            }
        }
    }
    while (!digits.empty() && digits.back() == '0')
        digits.pop_back();
    DecimalDigits out;
    out.count = static_cast<int>(digits.copy(out.buffer.data(), out.buffer.size()));
    out.exponent = exponent;
    return out;
}

} // namespace trumbel
