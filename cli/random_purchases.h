// Purchases a teacher would set, drawn at random for --azar: prices with
// cents in the ranges of a shop (a snack, a book, a pair of shoes), paid
// in euros or in pesetas with a note or with coins that cover them, change
// given either way, and now and then money that falls short.
//
// The purchases depend only on the seed, on every machine: the bits come
// from std::mt19937_64, whose output the C++ standard defines, and every
// choice is made from them here rather than by the library's
// distributions, whose results differ between implementations.
#pragma once

#include <cstdint>
#include <string>

namespace trumbel::vuelta {

constexpr int kMostRandomPurchases = 1000;

// `count` purchases as lines of a purchases file
// ("3,45 20 euros billetes\n"), the decimal separator always ",".
std::string RandomPurchaseLines(int count, std::uint64_t seed);

} // namespace trumbel::vuelta
