// 128-bit unsigned arithmetic for the extended format done in software: the
// compiler's `unsigned __int128` where it has one (x86-64, arm64, wasm32),
// two 64-bit halves otherwise (32-bit ARM).
#pragma once

#include <bit>
#include <cstdint>

namespace trumbel::wide {

#ifdef __SIZEOF_INT128__
// A compiler extension; __extension__ says so to -Wpedantic.
__extension__ typedef unsigned __int128 NativeU128;
#endif

struct U128 {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;

    constexpr bool IsZero() const { return (hi | lo) == 0; }
};

constexpr int LeadingZeros(U128 x) {
    return x.hi != 0 ? std::countl_zero(x.hi) : 64 + std::countl_zero(x.lo);
}

// 0 <= n < 128.
constexpr U128 ShiftLeft(U128 x, int n) {
    if (n == 0)
        return x;
    if (n >= 64)
        return {x.lo << (n - 64), 0};
    return {(x.hi << n) | (x.lo >> (64 - n)), x.lo << n};
}

// Shifts right by n >= 0 and ors any bit shifted out into the lowest bit
// (the "sticky" bit), which is all rounding needs to know of them.
constexpr U128 ShiftRightSticky(U128 x, int n) {
    if (n == 0)
        return x;
    if (n >= 128)
        return {0, x.IsZero() ? 0u : 1u};
    U128 out;
    std::uint64_t lost;
    if (n >= 64) {
        out = {0, n == 64 ? x.hi : x.hi >> (n - 64)};
        lost = x.lo | (n == 64 ? 0 : x.hi << (128 - n));
    } else {
        out = {x.hi >> n, (x.lo >> n) | (x.hi << (64 - n))};
        lost = x.lo << (64 - n);
    }
    out.lo |= lost != 0 ? 1u : 0u;
    return out;
}

constexpr U128 Add(U128 a, U128 b) {
    const std::uint64_t lo = a.lo + b.lo;
    return {a.hi + b.hi + (lo < a.lo ? 1u : 0u), lo};
}

// Precondition: a >= b.
constexpr U128 Subtract(U128 a, U128 b) {
    return {a.hi - b.hi - (a.lo < b.lo ? 1u : 0u), a.lo - b.lo};
}

constexpr U128 Multiply(std::uint64_t a, std::uint64_t b) {
#ifdef __SIZEOF_INT128__
    const NativeU128 p = static_cast<NativeU128>(a) * b;
    return {static_cast<std::uint64_t>(p >> 64), static_cast<std::uint64_t>(p)};
#else
    // Schoolbook product of 32-bit halves.
    const std::uint64_t aLo = a & 0xFFFFFFFF, aHi = a >> 32;
    const std::uint64_t bLo = b & 0xFFFFFFFF, bHi = b >> 32;
    const std::uint64_t lowLow = aLo * bLo;
    const std::uint64_t highLow = aHi * bLo;
    const std::uint64_t lowHigh = aLo * bHi;
    const std::uint64_t highHigh = aHi * bHi;
    const std::uint64_t middle = (lowLow >> 32) + (highLow & 0xFFFFFFFF) + (lowHigh & 0xFFFFFFFF);
    return {highHigh + (highLow >> 32) + (lowHigh >> 32) + (middle >> 32),
            (middle << 32) | (lowLow & 0xFFFFFFFF)};
#endif
}

struct QuotientAndRemainder {
    std::uint64_t quotient;
    std::uint64_t remainder;
};

// (hi·2^64 + lo) / d. Precondition: hi < d, so the quotient fits 64 bits.
constexpr QuotientAndRemainder Divide(std::uint64_t hi, std::uint64_t lo, std::uint64_t d) {
#ifdef __SIZEOF_INT128__
    const NativeU128 n = (static_cast<NativeU128>(hi) << 64) | lo;
    return {static_cast<std::uint64_t>(n / d), static_cast<std::uint64_t>(n % d)};
#else
    // Restoring division, one quotient bit a step: the remainder lives in
    // `hi`, the quotient bits shift in at the bottom of `lo`.
    for (int i = 0; i < 64; ++i) {
        const bool carry = (hi >> 63) != 0;
        hi = (hi << 1) | (lo >> 63);
        lo <<= 1;
        if (carry || hi >= d) {
            hi -= d;
            lo |= 1;
        }
    }
    return {lo, hi};
#endif
}

} // namespace trumbel::wide
