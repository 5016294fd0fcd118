// The x87 80-bit extended format computed with integers, for processors
// whose `long double` is another format: a 64-bit significand with an
// explicit integer bit, a 15-bit exponent biased by 16383, denormals, every
// result rounded to nearest, ties to even, at 64 bits, as the x87 unit does
// with 64-bit precision and its exceptions masked. Overflow gives an
// infinity and an invalid operation the unit's default NaN, so the checked
// operations over it classify results exactly as on the x87. NaN operands
// propagate by the unit's rules.
//
// Everything is constexpr so that tables of constants are built at compile
// time, as with the hardware type.
#pragma once

#include <cstdint>

#include "wide_integer.h"

namespace trumbel::soft {

struct Extended80 {
    std::uint64_t significand = 0;
    std::uint16_t signAndExponent = 0;
};

namespace detail {

inline constexpr int kBias = 16383;
inline constexpr int kTopExponent = 0x7FFF;
inline constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
inline constexpr std::uint64_t kQuietBit = std::uint64_t{1} << 62;
inline constexpr std::uint16_t kSignBit = 0x8000;

constexpr int ExponentOf(Extended80 x) {
    return x.signAndExponent & kTopExponent;
}
constexpr bool NegativeOf(Extended80 x) {
    return (x.signAndExponent & kSignBit) != 0;
}
constexpr std::uint16_t SignWord(bool negative) {
    return negative ? kSignBit : 0;
}

enum class Kind { Zero, Finite, Infinity, NaN, Unsupported };

// Unsupported: the encodings the unit refuses as operands (an exponent
// other than 0 without the integer bit: unnormals, pseudo-infinities and
// pseudo-NaNs); every operation on them is invalid.
constexpr Kind KindOf(Extended80 x) {
    const int e = ExponentOf(x);
    const bool integerBit = (x.significand & kIntegerBit) != 0;
    if (e == 0)
        return x.significand == 0 ? Kind::Zero : Kind::Finite;
    if (!integerBit)
        return Kind::Unsupported;
    if (e == kTopExponent)
        return x.significand == kIntegerBit ? Kind::Infinity : Kind::NaN;
    return Kind::Finite;
}

constexpr Extended80 Zero(bool negative) {
    return {0, SignWord(negative)};
}
constexpr Extended80 Infinity(bool negative) {
    return {kIntegerBit, static_cast<std::uint16_t>(SignWord(negative) | kTopExponent)};
}
// What the unit gives for an invalid operation without a NaN operand.
constexpr Extended80 DefaultNaN() {
    return {kIntegerBit | kQuietBit, kSignBit | kTopExponent};
}
constexpr Extended80 Quieted(Extended80 nan) {
    return {nan.significand | kQuietBit, nan.signAndExponent};
}

// A finite nonzero value as significand × 2^(exponent - kBias - 63); the
// denormals (and the pseudo-denormals the unit still reads) at exponent 1.
struct Unpacked {
    bool negative;
    int exponent;
    std::uint64_t significand;
};
constexpr Unpacked Unpack(Extended80 x) {
    const int e = ExponentOf(x);
    return {NegativeOf(x), e == 0 ? 1 : e, x.significand};
}

// The value m × 2^(exponent - kBias - 127), m nonzero, rounded to the
// format: normalised, denormalised below the smallest normal exponent,
// rounded to nearest with ties to even, infinity past the largest.
constexpr Extended80 RoundAndPack(bool negative, int exponent, wide::U128 m) {
    const int shift = wide::LeadingZeros(m);
    m = wide::ShiftLeft(m, shift);
    exponent -= shift;
    if (exponent <= 0) {
        m = wide::ShiftRightSticky(m, 1 - exponent);
        exponent = 0;
    }
    std::uint64_t significand = m.hi;
    const std::uint64_t half = kIntegerBit;
    if (m.lo > half || (m.lo == half && (significand & 1) != 0)) {
        if (++significand == 0) {
            significand = kIntegerBit;
            ++exponent;
        } else if (exponent == 0 && significand == kIntegerBit) {
            exponent = 1; // a denormal rounded up to the smallest normal
        }
    }
    if (exponent >= kTopExponent)
        return Infinity(negative);
    return {significand, static_cast<std::uint16_t>(SignWord(negative) | exponent)};
}

// The unit's choice of NaN when an operand is one: a quiet NaN before a
// signalling one, else the larger significand, made quiet.
// `found` is false when neither operand is a NaN or unsupported.
struct NaNChoice {
    bool found;
    Extended80 result;
};
constexpr NaNChoice PropagateNaN(Extended80 a, Extended80 b) {
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == Kind::Unsupported || kb == Kind::Unsupported)
        return {true, DefaultNaN()};
    if (ka != Kind::NaN && kb != Kind::NaN)
        return {false, {}};
    if (ka != Kind::NaN)
        return {true, Quieted(b)};
    if (kb != Kind::NaN)
        return {true, Quieted(a)};
    const bool aQuiet = (a.significand & kQuietBit) != 0;
    const bool bQuiet = (b.significand & kQuietBit) != 0;
    if (aQuiet != bQuiet)
        return {true, aQuiet ? a : b};
    if (a.significand != b.significand)
        return {true, Quieted(a.significand > b.significand ? a : b)};
    // Equal significands: the positive one.
    return {true, Quieted(NegativeOf(a) ? b : a)};
}

// Sum of two finite nonzero values. Both significands sit 62 bits up in
// 128, leaving two bits of headroom above; the smaller operand's bits
// shifted out below survive as the sticky bit, far below the rounding
// position even after cancellation (which only happens when the exponents
// differ by at most one, where no bit is shifted out at all).
constexpr Extended80 AddFinite(Unpacked a, Unpacked b) {
    if (a.exponent < b.exponent || (a.exponent == b.exponent && a.significand < b.significand)) {
        const Unpacked t = a;
        a = b;
        b = t;
    }
    const wide::U128 big = wide::ShiftLeft({0, a.significand}, 62);
    const wide::U128 small =
        wide::ShiftRightSticky(wide::ShiftLeft({0, b.significand}, 62), a.exponent - b.exponent);
    if (a.negative == b.negative)
        return RoundAndPack(a.negative, a.exponent + 2, wide::Add(big, small));
    const wide::U128 difference = wide::Subtract(big, small);
    if (difference.IsZero())
        return Zero(false); // x - x is +0 when rounding to nearest
    return RoundAndPack(a.negative, a.exponent + 2, difference);
}

// The same value with the integer bit set (denormals shifted up, their
// exponent below 1).
constexpr Unpacked Normalised(Unpacked u) {
    const int shift = std::countl_zero(u.significand);
    return {u.negative, u.exponent - shift, u.significand << shift};
}

} // namespace detail

constexpr Extended80 Add(Extended80 a, Extended80 b) {
    using namespace detail;
    if (const NaNChoice nan = PropagateNaN(a, b); nan.found)
        return nan.result;
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == Kind::Infinity || kb == Kind::Infinity) {
        if (ka == Kind::Infinity && kb == Kind::Infinity && NegativeOf(a) != NegativeOf(b))
            return DefaultNaN();
        return ka == Kind::Infinity ? a : b;
    }
    if (ka == Kind::Zero && kb == Kind::Zero)
        return Zero(NegativeOf(a) && NegativeOf(b));
    if (ka == Kind::Zero || kb == Kind::Zero) {
        const Unpacked x = Unpack(ka == Kind::Zero ? b : a);
        return RoundAndPack(x.negative, x.exponent, {x.significand, 0});
    }
    return AddFinite(Unpack(a), Unpack(b));
}

constexpr Extended80 Negate(Extended80 x) {
    return {x.significand, static_cast<std::uint16_t>(x.signAndExponent ^ detail::kSignBit)};
}

constexpr Extended80 Subtract(Extended80 a, Extended80 b) {
    // The NaN rules look at b as given, not negated.
    if (const detail::NaNChoice nan = detail::PropagateNaN(a, b); nan.found)
        return nan.result;
    return Add(a, Negate(b));
}

constexpr Extended80 Multiply(Extended80 a, Extended80 b) {
    using namespace detail;
    if (const NaNChoice nan = PropagateNaN(a, b); nan.found)
        return nan.result;
    const Kind ka = KindOf(a), kb = KindOf(b);
    const bool negative = NegativeOf(a) != NegativeOf(b);
    if (ka == Kind::Infinity || kb == Kind::Infinity) {
        if (ka == Kind::Zero || kb == Kind::Zero)
            return DefaultNaN();
        return Infinity(negative);
    }
    if (ka == Kind::Zero || kb == Kind::Zero)
        return Zero(negative);
    const Unpacked x = Unpack(a), y = Unpack(b);
    // x·y = product × 2^(ex + ey - 2·kBias - 126).
    return RoundAndPack(negative, x.exponent + y.exponent - kBias + 1,
                        wide::Multiply(x.significand, y.significand));
}

constexpr Extended80 Divide(Extended80 a, Extended80 b) {
    using namespace detail;
    if (const NaNChoice nan = PropagateNaN(a, b); nan.found)
        return nan.result;
    const Kind ka = KindOf(a), kb = KindOf(b);
    const bool negative = NegativeOf(a) != NegativeOf(b);
    if (ka == Kind::Infinity)
        return kb == Kind::Infinity ? DefaultNaN() : Infinity(negative);
    if (kb == Kind::Infinity)
        return Zero(negative);
    if (kb == Kind::Zero)
        return ka == Kind::Zero ? DefaultNaN() : Infinity(negative);
    if (ka == Kind::Zero)
        return Zero(negative);
    const Unpacked x = Normalised(Unpack(a)), y = Normalised(Unpack(b));
    // 128 quotient bits of the significands, the integer bit at the top,
    // and a sticky bit for any remainder.
    const bool atLeastOne = x.significand >= y.significand;
    const std::uint64_t numeratorHigh = atLeastOne ? x.significand >> 1 : x.significand;
    const std::uint64_t numeratorLow = atLeastOne ? x.significand << 63 : 0;
    const auto high = wide::Divide(numeratorHigh, numeratorLow, y.significand);
    const auto low = wide::Divide(high.remainder, 0, y.significand);
    const wide::U128 quotient{high.quotient, low.quotient | (low.remainder != 0 ? 1u : 0u)};
    const int exponent = x.exponent - y.exponent + kBias - (atLeastOne ? 0 : 1);
    return RoundAndPack(negative, exponent, quotient);
}

// -1, 0, 1, or 2 when unordered (a NaN or an unsupported encoding).
constexpr int Compare(Extended80 a, Extended80 b) {
    using namespace detail;
    const Kind ka = KindOf(a), kb = KindOf(b);
    if (ka == Kind::NaN || ka == Kind::Unsupported || kb == Kind::NaN || kb == Kind::Unsupported)
        return 2;
    if (ka == Kind::Zero && kb == Kind::Zero)
        return 0;
    // Magnitudes compare as (exponent, significand) once the denormals'
    // exponent 0 is read as 1; zero stays below every denormal.
    auto key = [](Extended80 x, Kind k) -> wide::U128 {
        if (k == Kind::Zero)
            return {0, 0};
        const int e = ExponentOf(x);
        return {static_cast<std::uint64_t>(e == 0 ? 1 : e), x.significand};
    };
    const bool na = ka != Kind::Zero && NegativeOf(a);
    const bool nb = kb != Kind::Zero && NegativeOf(b);
    if (na != nb)
        return na ? -1 : 1;
    const wide::U128 ma = key(a, ka), mb = key(b, kb);
    int order = 0;
    if (ma.hi != mb.hi)
        order = ma.hi < mb.hi ? -1 : 1;
    else if (ma.lo != mb.lo)
        order = ma.lo < mb.lo ? -1 : 1;
    return na ? -order : order;
}

// Toward zero; NaNs made quiet, infinities and zeros as they are.
constexpr Extended80 Truncate(Extended80 x) {
    using namespace detail;
    switch (KindOf(x)) {
    case Kind::Unsupported:
        return DefaultNaN();
    case Kind::NaN:
        return Quieted(x);
    case Kind::Zero:
    case Kind::Infinity:
        return x;
    case Kind::Finite:
        break;
    }
    const Unpacked u = Unpack(x);
    const int fractionBits = 63 - (u.exponent - kBias);
    if (fractionBits <= 0)
        return x;
    if (fractionBits > 63)
        return Zero(u.negative);
    const std::uint64_t kept = u.significand & ~((std::uint64_t{1} << fractionBits) - 1);
    return {kept, x.signAndExponent};
}

// The x87 unit's conversion to a 64-bit integer in round-to-nearest (fistp):
// ties to even; out of range, an infinity or a NaN gives the "integer
// indefinite" -2^63.
constexpr std::int64_t RoundToInt64(Extended80 x) {
    using namespace detail;
    constexpr std::int64_t kIndefinite = INT64_MIN;
    const Kind k = KindOf(x);
    if (k == Kind::Zero)
        return 0;
    if (k != Kind::Finite)
        return kIndefinite;
    const Unpacked u = Unpack(x);
    const int fractionBits = 63 - (u.exponent - kBias);
    if (fractionBits <= 0)
        return kIndefinite; // |x| >= 2^63 (and -2^63 itself is the same bits)
    if (fractionBits > 64)
        return 0; // below one half
    std::uint64_t whole = fractionBits == 64 ? 0 : u.significand >> fractionBits;
    const std::uint64_t rest = u.significand << (64 - fractionBits);
    if (rest > kIntegerBit || (rest == kIntegerBit && (whole & 1) != 0))
        ++whole;
    if (whole > kIntegerBit || (whole == kIntegerBit && !u.negative))
        return kIndefinite;
    return u.negative ? static_cast<std::int64_t>(0 - whole) : static_cast<std::int64_t>(whole);
}

constexpr Extended80 FromUInt64(std::uint64_t value, bool negative = false) {
    if (value == 0)
        return detail::Zero(false);
    return detail::RoundAndPack(negative, detail::kBias + 63, {value, 0});
}

constexpr Extended80 FromInt64(std::int64_t value) {
    const std::uint64_t magnitude =
        value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    return FromUInt64(magnitude, value < 0);
}

// m × 2^(exponent - 16383 - 127) rounded to the format; m may be zero.
constexpr Extended80 FromScaled(bool negative, int exponent, wide::U128 m) {
    if (m.IsZero())
        return detail::Zero(negative);
    return detail::RoundAndPack(negative, exponent, m);
}

} // namespace trumbel::soft
