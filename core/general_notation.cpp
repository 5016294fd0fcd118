#include "general_notation.h"

#include <cmath>

#include "decimal18.h"

namespace trumbel {

namespace {

struct Rounded {
    std::string digits; // no trailing zeros, first digit not 0
    int exponent;       // value = 0.digits × 10^exponent
};

// The 18-digit string cut after p digits, half up on the first cut digit.
Rounded RoundToSignificant(Amount magnitude, int p) {
    const Decimal18 d = ToDecimal18(magnitude);
    std::string digits = std::to_string(d.digits);
    int exponent = d.exponent;
    if (p < static_cast<int>(digits.size())) {
        const bool roundUp = digits[p] >= '5';
        digits.resize(p);
        if (roundUp) {
            int i = p - 1;
            while (i >= 0 && digits[i] == '9')
                digits[i--] = '0';
            if (i >= 0) {
                ++digits[i];
            } else {
                digits.assign(1, '1');
                ++exponent;
            }
        }
    }
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();
    return {digits, exponent};
}

std::string Fixed(const Rounded& r, char decimalSep) {
    const int k = r.exponent;
    const int count = static_cast<int>(r.digits.size());
    if (k <= 0)
        return std::string("0") + decimalSep + std::string(-k, '0') + r.digits;
    if (count <= k)
        return r.digits + std::string(k - count, '0');
    return r.digits.substr(0, k) + decimalSep + r.digits.substr(k);
}

std::string Scientific(const Rounded& r, char decimalSep) {
    std::string text = r.digits.substr(0, 1);
    if (r.digits.size() > 1)
        text += decimalSep + r.digits.substr(1);
    return text + "E" + std::to_string(r.exponent - 1);
}

} // namespace

std::string GeneralNotation(Amount value, int p, char decimalSep) {
    if (std::isnan(value))
        return "NAN";
    if (value == 0)
        return "0";
    if (value < 0) {
        std::string magnitude = GeneralNotation(-value, p, decimalSep);
        magnitude.insert(magnitude.begin(), '-');
        return magnitude;
    }
    if (std::isinf(value))
        return "INF";
    const Rounded r = RoundToSignificant(value, p);
    if (r.exponent >= -3 && r.exponent <= p)
        return Fixed(r, decimalSep);
    return Scientific(r, decimalSep);
}

} // namespace trumbel
