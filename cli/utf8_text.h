// UTF-8 helpers for what vuelta prints. The fields' texts are bytes: with a
// single-byte locale a separator may be a byte that is no UTF-8 on its own.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "form/model/text_boundary.h"

namespace trumbel::vuelta {

// The character starting at text[i]: its UTF-8 sequence, or the single byte.
std::string_view Utf8CharacterAt(std::string_view text, std::size_t i);

// The number of characters of a valid UTF-8 text (its width on a terminal
// for the texts vuelta prints).
std::size_t CharacterCount(std::string_view utf8);

} // namespace trumbel::vuelta
