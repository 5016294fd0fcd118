// Operand pairs for the differential test of the software extended format:
// a fixed, endless sequence that visits in turn every kind of operand where
// an implementation of the format can go wrong.
#pragma once

#include <cstdint>

#include "core/soft_extended.h"
#include "tests/split_mix.h"

namespace trumbel::testing_support {

struct OperandPair {
    soft::Extended80 a;
    soft::Extended80 b;
};

class ExtendedOperands {
  public:
    static constexpr int kKinds = 12;

    OperandPair Next() {
        const int kind = kind_;
        kind_ = (kind_ + 1) % kKinds;
        OperandPair pair = Make(kind);
        if (Bits() & 1) {
            const soft::Extended80 t = pair.a;
            pair.a = pair.b;
            pair.b = t;
        }
        return pair;
    }

    std::uint64_t Bits() { return random_.Next(); }

  private:
    static constexpr std::uint64_t kIntegerBit = std::uint64_t{1} << 63;
    static constexpr int kBias = 16383;

    // A canonical value: the integer bit set exactly when the exponent is
    // not 0.
    static soft::Extended80 Value(bool negative, int exponent, std::uint64_t significand) {
        exponent &= 0x7FFF;
        significand = exponent == 0 ? significand & ~kIntegerBit : significand | kIntegerBit;
        return {significand, static_cast<std::uint16_t>((negative ? 0x8000 : 0) | exponent)};
    }

    soft::Extended80 Random(int exponent) {
        const std::uint64_t r = Bits();
        return Value(r & 1, exponent, Bits());
    }
    int Near(int centre, int spread) {
        return centre - spread +
               static_cast<int>(Bits() % static_cast<std::uint64_t>(2 * spread + 1));
    }
    // Significands with few bits set, runs of ones, or all ones: where
    // carries and ties happen.
    std::uint64_t Patterned() {
        const std::uint64_t r = Bits();
        switch (r % 4) {
        case 0:
            return kIntegerBit | (Bits() & Bits() & Bits());
        case 1:
            return ~std::uint64_t{0} << (r >> 8) % 64;
        case 2:
            return kIntegerBit | ((std::uint64_t{1} << (r >> 8) % 63) - 1);
        default:
            return kIntegerBit >> (r >> 8) % 64;
        }
    }

    OperandPair Make(int kind) {
        const std::uint64_t r = Bits();
        switch (kind) {
        case 0: // anywhere in the whole range, any bits
            return {Random(static_cast<int>(r)), Random(static_cast<int>(r >> 16))};
        case 1: { // any ten bytes at all, unnormals and pseudo-NaNs too
            return {{Bits(), static_cast<std::uint16_t>(r)},
                    {Bits(), static_cast<std::uint16_t>(r >> 16)}};
        }
        case 2: // denormals, against denormals and small normals
            return {Random(0), Random(static_cast<int>(r % 3 == 0 ? 0 : r % 70))};
        case 3: { // close exponents: cancellation in sums and differences
            const int e = static_cast<int>(r % 0x7FFF);
            // One draw a statement: the order of a call's arguments is
            // the compiler's choice, and the sequence must be the same on
            // every machine.
            const bool negative = Bits() & 1;
            const int close = Near(e, 2);
            return {Random(e), Value(negative, close, Patterned())};
        }
        case 4: { // sums exactly halfway between two values, and their neighbours
            const int e = 2 + static_cast<int>(r % 0x7F00);
            const soft::Extended80 a = Value(false, e, Bits());
            const std::uint64_t tail = (r >> 20) % 3 == 0 ? 0 : (r >> 24) % 3;
            return {a, Value(r & 2, e - 64, kIntegerBit | tail)};
        }
        case 5: { // products of 33 and 32 significant bits: exact ties
            const std::uint64_t x = (Bits() | 1) & 0x1FFFFFFFF;
            const std::uint64_t y = (Bits() | 1) & 0xFFFFFFFF;
            const int e = Near(kBias, 200);
            return {Value(r & 1, e, (x | 0x100000000) << 31),
                    Value(r & 2, Near(2 * kBias - e, 200), (y | 0x80000000) << 32)};
        }
        case 6: { // results near overflow
            const int e = Near(0x7FFE, 3);
            const int other = Near(kBias + static_cast<int>(r % 3000), 2);
            const int second = (r >> 8) & 1 ? Near(e, 1) : other;
            return {Value(r & 1, e, Patterned()), Value(r & 2, second, Bits())};
        }
        case 7: { // results near underflow: the denormal range and its edge
            const int e = Near(static_cast<int>(r % 8000) + 1, 1);
            const int product = kBias - e + Near(0, 70);
            const int quotient = kBias + e - Near(0, 70);
            return {Value(r & 1, e, Patterned()),
                    Value(r & 2, (r >> 8) & 1 ? product : quotient, Bits())};
        }
        case 8: { // exact integers, small and up to 2^64
            const auto i = static_cast<std::int64_t>(Bits()) >> (r % 64);
            const auto j = static_cast<std::int64_t>(Bits()) >> ((r >> 8) % 64);
            return {soft::FromInt64(i), soft::FromInt64(j)};
        }
        case 9: { // the program's own values: pesetas and euros through the rate
            const auto pesetas = soft::FromInt64(static_cast<std::int64_t>(Bits() % 100'000'000));
            const auto cents = soft::FromInt64(static_cast<std::int64_t>(Bits() % 100'000'000));
            const auto euros = soft::Divide(cents, soft::FromInt64(100));
            // The two stored forms of the rate (core/rate.h).
            const soft::Extended80 rate{0xA663D70A3D70A3D7, 0x4006};
            const soft::Extended80 inverse{0xC4EF5663CA659349, 0x3FF7};
            switch (r % 4) {
            case 0:
                return {pesetas, inverse};
            case 1:
                return {euros, rate};
            case 2:
                return {soft::Multiply(pesetas, inverse), euros}; // change: handed - price
            default:
                return {soft::Multiply(euros, rate), soft::FromInt64(100)};
            }
        }
        case 10: { // the breakdown: whole euros and the remainder in cents
            const auto pesetas = soft::FromInt64(static_cast<std::int64_t>(Bits() % 1'000'000'000));
            const soft::Extended80 inverse{0xC4EF5663CA659349, 0x3FF7};
            const auto change = soft::Multiply(pesetas, inverse);
            const auto remainder = soft::Subtract(change, soft::Truncate(change));
            return r % 2 ? OperandPair{change, soft::Truncate(change)}
                         : OperandPair{remainder, soft::FromInt64(100)};
        }
        default: { // zeros, infinities and NaNs against anything
            const soft::Extended80 specials[] = {
                Value(false, 0, 0),
                Value(true, 0, 0),
                Value(false, 0x7FFF, 0),
                Value(true, 0x7FFF, 0),
                Value(false, 0x7FFF, kIntegerBit | (std::uint64_t{1} << 62) | (r >> 20)),
                Value(true, 0x7FFF, kIntegerBit | ((r >> 20) | 1)),
                Value(false, 0x7FFF, kIntegerBit | (std::uint64_t{1} << 62)),
            };
            const soft::Extended80 special = specials[r % 7];
            return {special,
                    (r >> 3) % 3 == 0 ? specials[(r >> 5) % 7] : Random(static_cast<int>(r >> 8))};
        }
        }
    }

    SplitMix64 random_{1999};
    int kind_ = 0;
};

} // namespace trumbel::testing_support
