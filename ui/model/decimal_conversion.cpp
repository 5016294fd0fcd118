#include "ui/model/decimal_conversion.h"

#include <cmath>

#include "core/decimal18.h"

namespace trumbel {

namespace {

constexpr int kSignificant = 18;

// Keeps the first k digits, rounding half away from zero on digit k. A carry
// out of the first digit (or k = 0 with a digit of 5 or more) gives "1" one
// place higher.
void RoundToDigits(std::string& digits, int& exponent, int k) {
    const bool up = digits[static_cast<std::size_t>(k)] >= '5';
    digits.resize(static_cast<std::size_t>(k));
    if (!up)
        return;
    int i = k - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9')
        digits[static_cast<std::size_t>(i--)] = '0';
    if (i >= 0) {
        ++digits[static_cast<std::size_t>(i)];
    } else {
        digits = "1";
        ++exponent;
    }
}

} // namespace

PatternDigits ConvertForPattern(Amount value, int decimals) {
    const int kind = std::fpclassify(value);
    if (kind == FP_ZERO || kind == FP_SUBNORMAL)
        return {};

    const Decimal18 d18 = ToDecimal18(std::fabs(value));
    PatternDigits out{std::to_string(d18.digits), d18.exponent, false};

    const int k = out.exponent + decimals;
    if (k < 0)
        return {};
    if (k < kSignificant)
        RoundToDigits(out.digits, out.exponent, k);
    while (!out.digits.empty() && out.digits.back() == '0')
        out.digits.pop_back();
    out.negative = std::signbit(value);
    return out;
}

} // namespace trumbel
