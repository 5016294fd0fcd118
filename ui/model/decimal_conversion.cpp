#include "ui/model/decimal_conversion.h"

#include <cmath>
#include <utility>

#include "core/decimal18.h"

namespace trumbel {

namespace {

constexpr int kSignificant = 18;

constexpr std::array<std::uint64_t, kSignificant + 1> MakePowers() {
    std::array<std::uint64_t, kSignificant + 1> powers{};
    std::uint64_t p = 1;
    for (auto& entry : powers) {
        entry = p;
        p *= 10;
    }
    return powers;
}
constexpr auto kPow10 = MakePowers();

// x / 10^n for each n, as functions with a constant divisor: the compiler
// turns those into a multiplication, many times faster than a division by a
// variable.
using Divider = std::uint64_t (*)(std::uint64_t);

template <std::size_t... n>
constexpr std::array<Divider, sizeof...(n)> MakeDividers(std::index_sequence<n...>) {
    return {[](std::uint64_t x) { return x / kPow10[n]; }...};
}
constexpr auto kDivideByPow10 = MakeDividers(std::make_index_sequence<kSignificant>{});

// The first k of the 18 digits as an integer, rounded half away from zero
// on digit k. A carry out of the first digit (k = 0 with a digit of 5 or
// more included) gives 1 one place higher.
std::uint64_t RoundToDigits(std::uint64_t digits, int k, int& exponent) {
    const std::uint64_t withRoundingDigit = kDivideByPow10[kSignificant - 1 - k](digits);
    const std::uint64_t kept = withRoundingDigit / 10;
    if (withRoundingDigit % 10 < 5)
        return kept;
    if (kept + 1 == kPow10[k]) {
        ++exponent;
        return 1;
    }
    return kept + 1;
}

// Writes the decimal digits of `number` without its trailing zeros; none
// for 0.
void StoreDigits(std::uint64_t number, PatternDigits& out) {
    while (number != 0 && number % 10 == 0)
        number /= 10;
    char reversed[kSignificant];
    int n = 0;
    for (; number != 0; number /= 10)
        reversed[n++] = static_cast<char>('0' + number % 10);
    out.count = n;
    for (int i = 0; i < n; ++i)
        out.buffer[i] = reversed[n - 1 - i];
}

} // namespace

PatternDigits ConvertForPattern(Amount value, int decimals) {
    const int kind = std::fpclassify(value);
    if (kind == FP_ZERO || kind == FP_SUBNORMAL)
        return {};

    const Decimal18 d18 = ToDecimal18(std::fabs(value));
    PatternDigits number;
    number.exponent = d18.exponent;
    const int k = number.exponent + decimals;
    if (k < 0)
        return {};
    const std::uint64_t kept = k < kSignificant ? RoundToDigits(d18.digits, k, number.exponent) : d18.digits;
    StoreDigits(kept, number);
    number.negative = std::signbit(value);
    return number;
}

} // namespace trumbel
