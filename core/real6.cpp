/*
 * Converts between Amount and the six-byte Real6 by moving bit fields, with no floating-point
 * arithmetic. ToReal6 rounds the 64-bit significand to 40 bits and can lose precision or raise
 * EOverflow; FromReal6 widens without loss. The leading significand bit is implied in Real6, so
 * one direction masks it off and the other puts it back.
 */
#include "real6.h"

#include "errors.h"

namespace trumbel {

namespace {
constexpr int kFractionBits = 39;
constexpr std::uint64_t kFractionMask = (std::uint64_t{1} << kFractionBits) - 1;
constexpr int kDroppedBits = 64 - (kFractionBits + 1);
// Real6 biased exponent = extended biased exponent - 16254 (16383 - 129).
constexpr int kExponentShift = 16383 - 129;
constexpr int kLargestExponent = 255;
} // namespace

Real6 ToReal6(Amount value) {
    const AmountParts parts = PartsOf(value);
    std::uint64_t kept = parts.significand >> kDroppedBits;
    const bool firstDroppedBit = (parts.significand >> (kDroppedBits - 1)) & 1;
    int exponent = parts.BiasedExponent() - kExponentShift;
    if (firstDroppedBit) {
        ++kept;
        // A significand of forty ones rounds up to 2^40, which needs 41 bits; halving it and
        // raising the exponent keeps the value.
        if (kept >> (kFractionBits + 1)) { // carried out of the top bit
            kept >>= 1;
            ++exponent;
        }
    }
    // Tested after rounding, so a magnitude that carries up to exponent 1 is kept. Negative values
    // that are too small lose their sign here.
    if (exponent <= 0 || parts.significand == 0)
        return Real6{};
    // Infinities and NaNs have biased exponent 32767, which becomes 16513 and lands here.
    if (exponent > kLargestExponent)
        throw EOverflow();

    const std::uint64_t fraction = kept & kFractionMask;
    Real6 result;
    result.bytes[0] = static_cast<std::uint8_t>(exponent);
    for (int i = 0; i < 5; ++i)
        result.bytes[1 + i] = static_cast<std::uint8_t>(fraction >> (8 * i));
    // The 39 fraction bits leave the top bit of the last byte free for the sign: -1 is stored as
    // 81 00 00 00 00 80.
    if (parts.Negative())
        result.bytes[5] |= 0x80;
    return result;
}

Amount FromReal6(const Real6& value) {
    if (value.bytes[0] == 0)
        return 0;
    std::uint64_t fraction = 0;
    for (int i = 0; i < 5; ++i)
        fraction |= std::uint64_t{value.bytes[1 + i]} << (8 * i);
    // Removes the sign bit that came in with the last byte.
    fraction &= kFractionMask;
    // The 40 significant bits at the top of the 64-bit significand.
    const std::uint64_t significand = ((std::uint64_t{1} << kFractionBits) | fraction)
                                      << kDroppedBits;
    const int exponent = value.bytes[0] + kExponentShift;
    const std::uint16_t sign = (value.bytes[5] & 0x80) ? 0x8000 : 0;
    return Amount::FromParts(static_cast<std::uint16_t>(sign | exponent), significand);
}

} // namespace trumbel
