// UTF-8 helpers for what vuelta prints. The fields' texts are bytes: with a
// single-byte locale a separator may be a byte that is no UTF-8 on its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trumbel::vuelta {

// The length of the well-formed UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// The character starting at text[i]: its UTF-8 sequence, or the single byte.
std::string_view Utf8CharacterAt(std::string_view text, std::size_t i);

// Valid UTF-8 for any bytes: well-formed sequences are kept, every other
// byte is taken as a Latin-1 character.
std::string ToUtf8(std::string_view bytes);

// The number of characters of a valid UTF-8 text (its width on a terminal
// for the texts vuelta prints).
std::size_t CharacterCount(std::string_view utf8);

} // namespace trumbel::vuelta
