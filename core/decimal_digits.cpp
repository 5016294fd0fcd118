#include "decimal_digits.h"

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
// variable, and every number text makes this division once.
using Divider = std::uint64_t (*)(std::uint64_t);

template <std::size_t... n>
constexpr std::array<Divider, sizeof...(n)> MakeDividers(std::index_sequence<n...>) {
    return {[](std::uint64_t x) { return x / kPow10[n]; }...};
}
constexpr auto kDivideByPow10 = MakeDividers(std::make_index_sequence<kSignificant>{});

} // namespace

DecimalDigits RoundDigits(const Decimal18& digits, int kept) {
    DecimalDigits out;
    out.exponent = digits.exponent;
    std::uint64_t number = digits.digits;
    if (kept < kSignificant) {
        // The kept digits and the one after them, which decides the rounding.
        const std::uint64_t withNext = kDivideByPow10[kSignificant - 1 - kept](digits.digits);
        number = withNext / 10;
        if (withNext % 10 >= 5 && ++number == kPow10[kept]) {
            number = 1;
            ++out.exponent;
        }
    }
    while (number != 0 && number % 10 == 0)
        number /= 10;
    for (std::uint64_t rest = number; rest != 0; rest /= 10)
        ++out.count;
    for (int i = out.count; i > 0; number /= 10)
        out.buffer[--i] = static_cast<char>('0' + number % 10);
    return out;
}

} // namespace trumbel
