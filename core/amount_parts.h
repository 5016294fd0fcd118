// The two fields of the 80-bit extended format, as stored in its ten bytes.
#pragma once

#include <cstdint>

namespace trumbel {

// The significand (bits 0..63) and the sign-and-exponent word (bits 64..79).
struct AmountParts {
    std::uint64_t significand;
    std::uint16_t signAndExponent;

    int BiasedExponent() const { return signAndExponent & 0x7FFF; }
    bool Negative() const { return (signAndExponent & 0x8000) != 0; }
};

} // namespace trumbel
