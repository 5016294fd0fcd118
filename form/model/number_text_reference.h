// The reference for ReadNumber (number_text.h): the reading from its
// definition, in exact integer arithmetic. A number text is an optional
// sign, digits with an optional decimal separator among them, and an
// optional exponent whose digits are taken while it is below 500. Its
// digits are summed one by one into an extended-precision mantissa
// (mantissa × 10, then + the digit, each rounded to a 64-bit significand,
// to nearest, ties to even); once the mantissa exceeds the largest value
// over 10, further digits only count as a power of ten. The mantissa is
// then scaled by 10^(exponent − decimals + those digits): a product with an
// exact power for up to 10^27, a quotient for down to 10^-27, a larger
// power taken in steps of 10^27 first; each step rounded like the sums,
// gradually below the smallest normal number, to infinity above the
// largest, which makes the text unreadable.
//
// Every rounding is worked out here on exact integers, without the
// floating-point unit, the program's own powers or its text reader:
// nothing is shared with the path it checks. Slow; used only by the test
// and the fuzz target that compare ReadNumber with it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <optional>
#include <string_view>

#include "core/amount.h"
#include "core/natural_reference.h"

namespace trumbel {

namespace number_text_reference_detail {

// The last bit of the smallest subnormal number is 2^kLowestBit; every
// finite number is below 2^kTopLimit.
constexpr int kLowestBit = -16445;
constexpr int kTopLimit = 16384;
constexpr int kExponentBias = 16446; // biased exponent = exponent + this, for a normal number
constexpr int kLargestStep = 27;

inline int BitWidth(std::uint64_t n) {
    return static_cast<int>(std::bit_width(n));
}

using reference::Natural;

// A magnitude: significand × 2^exponent, the significand's top bit set
// unless the number is subnormal (exponent kLowestBit) or zero; or infinity.
struct Extended {
    std::uint64_t significand = 0;
    int exponent = 0;
    bool infinite = false;
};

// n × 2^exponent (plus something below its last bit when `inexact`)
// rounded to the format, to nearest, ties to even.
inline Extended Round(const Natural& n, int exponent, bool inexact) {
    const int length = n.BitLength();
    if (length == 0)
        return {};
    const int last = std::max(exponent + length - 64, kLowestBit);
    const int drop = last - exponent;
    std::uint64_t significand;
    if (drop > 0) {
        significand = n.BitsFrom(drop);
        const bool half = n.Bit(drop - 1);
        const bool rest = inexact || n.AnyBitBelow(drop - 1);
        if (half && (rest || (significand & 1) != 0)) {
            if (significand == ~std::uint64_t{0}) { // up to the next power of two
                significand = std::uint64_t{1} << 63;
                ++exponent;
            } else {
                ++significand;
            }
        }
    } else {
        significand = n.BitsFrom(0) << -drop;
    }
    exponent += drop;
    if (significand != 0 && exponent + BitWidth(significand) > kTopLimit)
        return {0, 0, true};
    return {significand, exponent, false};
}

// a × 5^fives × 2^twos.
inline Extended Multiply(Extended a, int fives, int twos) {
    if (a.infinite)
        return a;
    Natural n = Natural::From(a.significand, 0);
    for (int i = 0; i < fives; ++i)
        n.Multiply(5);
    return Round(n, a.exponent + twos, false);
}

// a ÷ (5^fives × 2^twos), from a quotient of at least 65 bits for a normal
// a, so the remainder only tells whether anything is left.
inline Extended Divide(Extended a, int fives, int twos) {
    if (a.infinite)
        return a;
    Natural n = Natural::From(a.significand, 2);
    bool inexact = false;
    for (int i = 0; i < fives; ++i)
        inexact = n.Divide(5) != 0 || inexact;
    return Round(n, a.exponent - 64 - twos, inexact);
}

// a × 10, then + digit, each rounded; a is a whole number.
inline Extended TimesTenPlus(Extended a, int digit) {
    a = Multiply(a, 1, 1);
    if (a.exponent > 60) // the digit is below half of a's last bit
        return a;
    Natural n = Natural::From(a.significand, 0);
    int exponent = a.exponent;
    for (; exponent < 0; ++exponent) // a whole number: the bits dropped are 0
        n.Divide(2);
    for (; exponent > 0; --exponent)
        n.Multiply(2);
    n.Add(static_cast<std::uint32_t>(digit));
    return Round(n, 0, false);
}

inline bool Greater(Extended a, Extended b) {
    if (a.infinite || b.infinite)
        return a.infinite && !b.infinite;
    const int topA = a.significand ? a.exponent + BitWidth(a.significand) : kLowestBit;
    const int topB = b.significand ? b.exponent + BitWidth(b.significand) : kLowestBit;
    if (topA != topB)
        return topA > topB;
    return a.significand > b.significand;
}

// a × 10^n: 10^k is 5^k × 2^k.
inline Extended Scale(Extended a, int n) {
    while (n > kLargestStep) {
        a = Multiply(a, kLargestStep, kLargestStep);
        n -= kLargestStep;
    }
    while (n < -kLargestStep) {
        a = Divide(a, kLargestStep, kLargestStep);
        n += kLargestStep;
    }
    return n >= 0 ? Multiply(a, n, n) : Divide(a, -n, -n);
}

// The largest finite number over 10, rounded.
inline Extended LargestBeforeADigit() {
    const Extended largest{~std::uint64_t{0}, kTopLimit - 64, false};
    return Divide(largest, 1, 1);
}

inline Amount ToAmount(Extended a, bool negative) {
    const std::uint16_t sign = negative ? 0x8000 : 0;
    if (a.significand == 0)
        return Amount::FromParts(sign, 0);
    const bool normal = (a.significand >> 63) != 0;
    const int biased = normal ? a.exponent + kExponentBias : 0;
    return Amount::FromParts(static_cast<std::uint16_t>(sign | biased), a.significand);
}

inline bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace number_text_reference_detail

inline std::optional<Amount> ReadNumberDigitByDigit(std::string_view text, char decimalSep) {
    using namespace number_text_reference_detail;
    std::size_t i = 0;
    auto skipBlanks = [&] {
        while (i < text.size() && text[i] == ' ')
            ++i;
    };
    auto next = [&](char c) {
        if (i < text.size() && text[i] == c) {
            ++i;
            return true;
        }
        return false;
    };

    skipBlanks();
    const bool negative = next('-');
    if (!negative)
        next('+');

    const Extended largest = LargestBeforeADigit();
    Extended mantissa;
    int uncounted = 0; // digits past the largest mantissa
    auto digits = [&] {
        int count = 0;
        for (; i < text.size() && IsDigit(text[i]); ++i, ++count) {
            if (Greater(mantissa, largest))
                ++uncounted;
            else
                mantissa = TimesTenPlus(mantissa, text[i] - '0');
        }
        return count;
    };
    const int whole = digits();
    const bool point = next(decimalSep);
    const int decimals = point ? digits() : 0;
    if (whole == 0 && !point)
        return std::nullopt;

    int exponent = 0;
    if (next('E') || next('e')) {
        const bool negativeExponent = next('-');
        if (!negativeExponent)
            next('+');
        for (; i < text.size() && IsDigit(text[i]) && exponent < 500; ++i)
            exponent = exponent * 10 + (text[i] - '0');
        if (i < text.size() && IsDigit(text[i]))
            return std::nullopt;
        if (negativeExponent)
            exponent = -exponent;
    }
    skipBlanks();
    if (i != text.size())
        return std::nullopt;

    const Extended value = Scale(mantissa, exponent - decimals + uncounted);
    if (value.infinite)
        return std::nullopt;
    return ToAmount(value, negative);
}

} // namespace trumbel
