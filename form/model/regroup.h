// Putting thousands separators into an edit text as the user types.
#pragma once

#include <string>
#include <string_view>

#include "core/number_formats.h"

namespace trumbel {

// The integer run (after a leading sign, up to the first decimal separator
// or exponent mark) with a thousands separator before every third character
// from its right end, never before its first.
std::string GroupIntegerRun(std::string_view text, const TNumberFormats& seps);

} // namespace trumbel
