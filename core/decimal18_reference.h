// The reference for ToDecimal18 (decimal18.h): the same digits from their
// definition, in exact integer arithmetic. The 18 digits are the magnitude
// times 10^(18-e), where 10^(e-1) <= magnitude < 10^e, in extended
// precision: each product or quotient by a power of ten up to 10^27 rounded
// to a 64-bit significand (to nearest, ties to even), a larger power taken
// in steps of 10^27 first; the result then rounded to an integer, ties to
// even. Here every one of those roundings is worked out on the exact
// integers, without the floating-point unit and without the program's own
// powers and scaling: nothing is shared with the path it checks. Slow; used
// only by the tests and the fuzz target that compare the fast path with it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <optional>
#include <vector>

#include "amount.h"
#include "decimal18.h"
#include "natural_reference.h"

namespace trumbel {

namespace decimal18_reference_detail {

// significand × 2^exponent; a nonzero significand has its top bit set.
struct Binary {
    std::uint64_t significand;
    int exponent;
};

using reference::Natural;

// n × 2^exponent (n > 0) to 64 significant bits, to nearest, ties to even;
// `inexactBelow` says the exact value is a little more than n × 2^exponent.
inline Binary RoundTo64Bits(const Natural& n, int exponent, bool inexactBelow) {
    const int dropped = n.BitLength() - 64;
    std::uint64_t kept = n.BitsFrom(dropped);
    exponent += dropped;
    if (dropped <= 0)
        return {kept, exponent};
    const bool half = n.Bit(dropped - 1);
    const bool moreThanHalf = half && (inexactBelow || n.AnyBitBelow(dropped - 1));
    if ((moreThanHalf || (half && (kept & 1) != 0)) && ++kept == 0) {
        kept = std::uint64_t{1} << 63;
        ++exponent;
    }
    return {kept, exponent};
}

// 5^13 is the largest power of five below 2^32: 5^k goes in such steps.
inline constexpr int kFivesPerLimb = 13;

inline std::uint32_t FivePower(int k) {
    std::uint32_t p = 1;
    for (int i = 0; i < k; ++i)
        p *= 5;
    return p;
}

// value × 10^k, 0 <= k <= 27 (10^k = 5^k × 2^k), rounded once.
inline Binary TimesPowerOfTen(Binary value, int k) {
    Natural n = Natural::From(value.significand, 0);
    for (int left = k; left > 0; left -= kFivesPerLimb)
        n.Multiply(FivePower(std::min(left, kFivesPerLimb)));
    return RoundTo64Bits(n, value.exponent + k, false);
}

// value / 10^k, 0 <= k <= 27, rounded once: the significand shifted up by 64
// bits gives 64 bits more of quotient than it has, and whether a remainder
// is left says whether the quotient is exact.
inline Binary OverPowerOfTen(Binary value, int k) {
    Natural n = Natural::From(value.significand, 2);
    bool remainder = false;
    for (int left = k; left > 0; left -= kFivesPerLimb)
        remainder = n.Divide(FivePower(std::min(left, kFivesPerLimb))) != 0 || remainder;
    return RoundTo64Bits(n, value.exponent - 64 - k, remainder);
}

inline constexpr int kLargestStep = 27;

// value × 10^n as extended precision computes it.
inline Binary Scaled(Binary value, int n) {
    while (n > kLargestStep) {
        value = TimesPowerOfTen(value, kLargestStep);
        n -= kLargestStep;
    }
    while (n < -kLargestStep) {
        value = OverPowerOfTen(value, kLargestStep);
        n += kLargestStep;
    }
    return n >= 0 ? TimesPowerOfTen(value, n) : OverPowerOfTen(value, -n);
}

// 10^n in extended precision, each worked out once (a million comparisons
// ask for the same few thousand).
inline Binary PowerOfTenAt(int n) {
    constexpr int kLowest = -5000;
    static std::vector<std::optional<Binary>> known(10'001);
    std::optional<Binary>& power = known.at(static_cast<std::size_t>(n - kLowest));
    if (!power)
        power = Scaled({std::uint64_t{1} << 63, -63}, n);
    return *power;
}

inline bool Below(Binary a, Binary b) {
    const int topA = a.exponent + 63;
    const int topB = b.exponent + 63;
    return topA != topB ? topA < topB : a.significand < b.significand;
}

// The magnitude's own significand and exponent, read from its bytes.
inline Binary BinaryOf(Amount magnitude) {
    const AmountBytes bytes = BytesOf(magnitude);
    std::uint64_t significand = 0;
    for (int i = 7; i >= 0; --i)
        significand = significand << 8 | bytes[static_cast<std::size_t>(i)];
    const int biased = (bytes[8] | bytes[9] << 8) & 0x7FFF;
    return {significand, biased - 16383 - 63};
}

inline Binary FromInteger(std::uint64_t n) {
    return RoundTo64Bits(Natural::From(n, 0), 0, false);
}

// To the nearest integer, ties to even. Precondition: below 2^63.
inline std::uint64_t NearestInteger(Binary value) {
    if (value.exponent >= 0)
        return value.significand << value.exponent;
    const int dropped = -value.exponent;
    if (dropped > 64)
        return 0; // below one half
    const Natural n = Natural::From(value.significand, 0);
    std::uint64_t whole = n.BitsFrom(dropped);
    const bool half = n.Bit(dropped - 1);
    if (half && (n.AnyBitBelow(dropped - 1) || (whole & 1) != 0))
        ++whole;
    return whole;
}

} // namespace decimal18_reference_detail

// Precondition: magnitude is finite, positive and normal.
inline Decimal18 ReferenceDecimal18(Amount magnitude) {
    using namespace decimal18_reference_detail;
    const Binary m = BinaryOf(magnitude);
    // From 2^top <= m < 2^(top+1), a first guess at e; the comparisons
    // settle it.
    const int top = m.exponent + 63;
    int e = static_cast<int>(std::floor(top * std::log10(2.0))) + 1;
    while (!Below(m, PowerOfTenAt(e)))
        ++e;
    while (Below(m, PowerOfTenAt(e - 1)))
        --e;
    std::uint64_t digits = NearestInteger(Scaled(m, 18 - e));
    // A value just below 10^e can round up to 10^18: one digit fewer, one
    // place up.
    if (digits >= 1'000'000'000'000'000'000ULL) {
        digits = NearestInteger(OverPowerOfTen(FromInteger(digits), 1));
        ++e;
    }
    return {digits, e};
}

} // namespace trumbel
