// Amounts written in test fixtures. `1234.56_amount` is the Amount nearest
// 1234.56 on every processor, where the literal 1234.56L is that value only
// when `long double` is the 80-bit format (on 32-bit ARM it is a double, on
// arm64 a 128-bit number rounded once more). Values no decimal text of this
// kind reaches are written by their fields: PowerOfTwo, or Amount::FromParts.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "core/amount.h"

namespace trumbel::testing_support {

namespace amount_literal_detail {

constexpr int kLargestExactPower = 27; // 5^27 < 2^64: 10^27 is exact

constexpr Amount ExactPowerOfTen(int n) {
    Amount power = 1;
    for (int i = 0; i < n; ++i)
        power = power * 10;
    return power;
}

constexpr bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The digits of a decimal text as one integer and the power of ten it
// stands for: "12.50e-1" is 1250 and -3.
struct ScaledInteger {
    std::uint64_t digits = 0;
    int exponent = 0;
};

constexpr ScaledInteger ReadDecimal(const char* text) {
    constexpr int kMostDigits = 19; // every 19-digit integer is below 2^64
    ScaledInteger result;
    int count = 0;
    bool point = false;
    const char* p = text;
    for (; IsDigit(*p) || *p == '.'; ++p) {
        if (*p == '.') {
            point = true;
            continue;
        }
        const int digit = *p - '0';
        if (count == kMostDigits) {
            // Zeros past the 19th digit only scale; anything else would be
            // rounded here, not by the one operation below.
            if (digit != 0)
                throw std::invalid_argument("more than 19 significant digits");
            result.exponent += point ? 0 : 1;
            continue;
        }
        result.digits = result.digits * 10 + static_cast<std::uint64_t>(digit);
        count += result.digits != 0 ? 1 : 0;
        result.exponent -= point ? 1 : 0;
    }
    if (*p == 'e' || *p == 'E') {
        ++p;
        const bool negative = *p == '-';
        p += (*p == '-' || *p == '+') ? 1 : 0;
        int exponent = 0;
        for (; IsDigit(*p); ++p)
            exponent = exponent * 10 + (*p - '0');
        result.exponent += negative ? -exponent : exponent;
    }
    if (*p != '\0')
        throw std::invalid_argument("not a decimal literal");
    return result;
}

} // namespace amount_literal_detail

// The digits and the power of ten are exact Amounts, so the one product or
// quotient of the two, rounded to nearest even, is the Amount nearest the
// text.
constexpr Amount operator""_amount(const char* text) {
    using namespace amount_literal_detail;
    const ScaledInteger s = ReadDecimal(text);
    if (s.exponent > kLargestExactPower || s.exponent < -kLargestExactPower)
        throw std::invalid_argument("decimal exponent out of the exact range");
    const Amount digits = s.digits;
    return s.exponent >= 0 ? digits * ExactPowerOfTen(s.exponent)
                           : digits / ExactPowerOfTen(-s.exponent);
}

// 2^n for a normal exponent (-16382 <= n <= 16383).
constexpr Amount PowerOfTwo(int n) {
    return Amount::FromParts(static_cast<std::uint16_t>(16383 + n), std::uint64_t{1} << 63);
}

} // namespace trumbel::testing_support
