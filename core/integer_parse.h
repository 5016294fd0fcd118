// Text to a 32-bit integer: optional leading spaces, an optional sign, one
// or more digits and nothing else, from -2147483647 to 2147483647.
#pragma once

#include <cstdint>
#include <string>

namespace trumbel {

// Raises EConvertError "'text' is not a valid integer value" otherwise.
std::int32_t StrToInt(const std::string& text);

} // namespace trumbel
