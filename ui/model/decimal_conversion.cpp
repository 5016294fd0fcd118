#include "ui/model/decimal_conversion.h"

#include <bit>
#include <cstring>
#include <utility>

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

// "00" to "99": two digits for each division by 100 halves the chain of
// dependent multiplications a digit-by-digit loop would make.
constexpr std::array<char, 200> MakeDigitPairs() {
    std::array<char, 200> pairs{};
    for (std::size_t i = 0; i < 100; ++i) {
        pairs[2 * i] = static_cast<char>('0' + i / 10);
        pairs[2 * i + 1] = static_cast<char>('0' + i % 10);
    }
    return pairs;
}
constexpr auto kDigitPairs = MakeDigitPairs();

// How many decimal digits `number` (> 0) has: the estimate from its bit
// length is the answer or one too many.
int CountDigits(std::uint64_t number) {
    const int estimate = (std::bit_width(number) * 1233) >> 12; // × log10(2)
    return estimate + (number >= kPow10[static_cast<std::size_t>(estimate)] ? 1 : 0);
}

// Writes the decimal digits of `number` without its trailing zeros; none
// for 0. The digits go in from the last one back.
void StoreDigits(std::uint64_t number, PatternDigits& out) {
    if (number == 0)
        return;
    while (number % 10 == 0)
        number /= 10;
    out.count = CountDigits(number);
    char* end = out.buffer.data() + out.count;
    for (; number >= 100; number /= 100) {
        end -= 2;
        std::memcpy(end, &kDigitPairs[2 * (number % 100)], 2);
    }
    if (number >= 10)
        std::memcpy(end - 2, &kDigitPairs[2 * number], 2);
    else
        end[-1] = static_cast<char>('0' + number);
}

} // namespace

PatternDigits CutToDecimals(const Decimal18& d18, int decimals, bool negative) {
    PatternDigits number;
    number.exponent = d18.exponent;
    const int k = number.exponent + decimals;
    if (k < 0)
        return {};
    const std::uint64_t kept =
        k < kSignificant ? RoundToDigits(d18.digits, k, number.exponent) : d18.digits;
    StoreDigits(kept, number);
    number.negative = negative;
    return number;
}

} // namespace trumbel
