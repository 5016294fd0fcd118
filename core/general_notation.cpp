/*
 * Writes an Amount as text by rounding it to p significant digits and laying these out in fixed or
 * exponent form. Both layouts read the digits as 0.DIGITS × 10^exponent; zero, NaN and the
 * infinities are settled before any rounding.
 */
#include "general_notation.h"

#include "decimal_digits.h"

namespace trumbel {

namespace {

std::string Fixed(const DecimalDigits& r, char decimalSep) {
    const std::string digits(r.Digits());
    const int k = r.exponent;
    const int count = r.count;
    // Digits 5 with exponent -1 give 0.05.
    if (k <= 0)
        return std::string("0") + decimalSep + std::string(-k, '0') + digits;
    // Digits 12 with exponent 4 give 1200.
    if (count <= k)
        return digits + std::string(k - count, '0');
    return digits.substr(0, k) + decimalSep + digits.substr(k);
}

std::string Scientific(const DecimalDigits& r, char decimalSep) {
    const std::string digits(r.Digits());
    std::string text = digits.substr(0, 1);
    if (digits.size() > 1)
        text += decimalSep + digits.substr(1);
    return text + "E" + std::to_string(r.exponent - 1);
}

} // namespace

std::string GeneralNotation(Amount value, int p, char decimalSep) {
    if (IsNaN(value))
        return "NAN";
    if (value == 0)
        return "0";
    // Minus infinity passes through here too and ends as -INF.
    if (value < 0) {
        std::string magnitude = GeneralNotation(-value, p, decimalSep);
        magnitude.insert(magnitude.begin(), '-');
        return magnitude;
    }
    if (IsInfinite(value))
        return "INF";
    // The first p significant digits, half up; at least one is left.
    const DecimalDigits r = RoundDigits(ToDecimal18(value), p);
    // With p = 15, 0.0001 (exponent -3) stays fixed, while 10^15 (exponent 16) becomes 1E15.
    if (r.exponent >= -3 && r.exponent <= p)
        return Fixed(r, decimalSep);
    return Scientific(r, decimalSep);
}

} // namespace trumbel
