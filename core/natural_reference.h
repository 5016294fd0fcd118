// Exact natural numbers for the references that check the fast paths'
// floating-point arithmetic (core/decimal18_reference.h,
// form/model/number_text_reference.h): plain schoolbook arithmetic on
// 32-bit limbs, by small factors and divisors only. No fast path uses it.
#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>

namespace trumbel::reference {

// A natural number in 32-bit limbs, least significant first: enough for a
// 64-bit significand shifted by 64 bits, or times 5^27.
struct Natural {
    std::array<std::uint32_t, 6> limbs{};

    static Natural From(std::uint64_t n, int shiftedBy32) {
        Natural natural;
        natural.limbs[static_cast<std::size_t>(shiftedBy32)] = static_cast<std::uint32_t>(n);
        natural.limbs[static_cast<std::size_t>(shiftedBy32 + 1)] =
            static_cast<std::uint32_t>(n >> 32);
        return natural;
    }

    void Multiply(std::uint32_t factor) {
        std::uint64_t carry = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t product = std::uint64_t{limb} * factor + carry;
            limb = static_cast<std::uint32_t>(product);
            carry = product >> 32;
        }
    }

    void Add(std::uint32_t addend) {
        std::uint64_t carry = addend;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t sum = std::uint64_t{limb} + carry;
            limb = static_cast<std::uint32_t>(sum);
            carry = sum >> 32;
        }
    }

    // Divides, and returns the remainder.
    std::uint32_t Divide(std::uint32_t divisor) {
        std::uint64_t remainder = 0;
        for (std::size_t i = limbs.size(); i-- > 0;) {
            const std::uint64_t part = remainder << 32 | limbs[i];
            limbs[i] = static_cast<std::uint32_t>(part / divisor);
            remainder = part % divisor;
        }
        return static_cast<std::uint32_t>(remainder);
    }

    std::uint64_t Limb(std::size_t i) const { return i < limbs.size() ? limbs[i] : 0; }

    bool Bit(int position) const {
        return (Limb(static_cast<std::size_t>(position / 32)) >> (position % 32) & 1) != 0;
    }

    int BitLength() const {
        for (std::size_t i = limbs.size(); i-- > 0;)
            if (limbs[i] != 0)
                return 32 * static_cast<int>(i) + static_cast<int>(std::bit_width(limbs[i]));
        return 0;
    }

    // The 64 bits from `position` up (below bit 0, zeros), where no bit is
    // set above them.
    std::uint64_t BitsFrom(int position) const {
        if (position < 0)
            return BitsFrom(0) << -position;
        const auto first = static_cast<std::size_t>(position / 32);
        const int shift = position % 32;
        const std::uint64_t low = Limb(first) | Limb(first + 1) << 32;
        return shift == 0 ? low : low >> shift | Limb(first + 2) << (64 - shift);
    }

    bool AnyBitBelow(int position) const {
        const auto limb = static_cast<std::size_t>(position / 32);
        for (std::size_t i = 0; i < std::min(limb, limbs.size()); ++i)
            if (limbs[i] != 0)
                return true;
        return (Limb(limb) & ((std::uint64_t{1} << (position % 32)) - 1)) != 0;
    }
};

} // namespace trumbel::reference
