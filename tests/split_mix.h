// The tests' source of random bits: splitmix64, a plain generator with
// well-mixed bits. A fixed seed gives a fixed sequence, so every run of a
// test sees the same cases (and a recorded digest stays valid).
#pragma once

#include <cstdint>

namespace trumbel::testing_support {

class SplitMix64 {
  public:
    explicit constexpr SplitMix64(std::uint64_t seed) : state_(seed) {}

    constexpr std::uint64_t Next() {
        std::uint64_t z = state_ += 0x9E3779B97F4A7C15ULL;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

  private:
    std::uint64_t state_;
};

} // namespace trumbel::testing_support
