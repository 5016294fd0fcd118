// The characters of the keys that the change handlers and the currency
// fields react to, as a key press hands them on.
#pragma once

namespace trumbel {

inline constexpr char kEnter = '\r';
inline constexpr char kEscape = '\x1b';
inline constexpr char kBackspace = '\b';

} // namespace trumbel
