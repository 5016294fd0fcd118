#include "ui/model/decimal_conversion.h"

#include <cmath>

#include "core/decimal18.h"

namespace trumbel {

namespace {

constexpr int kSignificant = 18;

constexpr std::uint64_t Pow10(int n) {
    std::uint64_t p = 1;
    while (n-- > 0)
        p *= 10;
    return p;
}

// The first k of the 18 digits as an integer, rounded half away from zero
// on digit k. A carry out of the first digit (k = 0 with a digit of 5 or
// more included) gives 1 one place higher.
std::uint64_t RoundToDigits(std::uint64_t digits, int k, int& exponent) {
    const std::uint64_t cut = Pow10(kSignificant - 1 - k);
    const std::uint64_t kept = digits / cut / 10;
    const bool up = digits / cut % 10 >= 5;
    if (!up)
        return kept;
    if (kept + 1 == Pow10(k)) {
        ++exponent;
        return 1;
    }
    return kept + 1;
}

// The decimal digits of `number` without its trailing zeros; none for 0.
std::string DigitsWithoutTrailingZeros(std::uint64_t number) {
    while (number != 0 && number % 10 == 0)
        number /= 10;
    char buffer[kSignificant];
    int start = kSignificant;
    for (; number != 0; number /= 10)
        buffer[--start] = static_cast<char>('0' + number % 10);
    return std::string(buffer + start, static_cast<std::size_t>(kSignificant - start));
}

} // namespace

PatternDigits ConvertForPattern(Amount value, int decimals) {
    const int kind = std::fpclassify(value);
    if (kind == FP_ZERO || kind == FP_SUBNORMAL)
        return {};

    const Decimal18 d18 = ToDecimal18(std::fabs(value));
    int exponent = d18.exponent;
    const int k = exponent + decimals;
    if (k < 0)
        return {};
    const std::uint64_t kept = k < kSignificant ? RoundToDigits(d18.digits, k, exponent) : d18.digits;
    return {DigitsWithoutTrailingZeros(kept), exponent, static_cast<bool>(std::signbit(value))};
}

} // namespace trumbel
