// Formatting an Amount with a number pattern: the pattern compiled into its
// sections (number_pattern.h), the value's 18 digits (core/decimal18.h) cut
// to the section's decimals (core/decimal_digits.h), and the section laid
// out (pattern_layout.h). Each of those with a fast path names the plain
// reference its tests compare it with.
#pragma once

#include <string>
#include <string_view>

#include "core/amount.h"
#include "core/number_formats.h"
#include "form/model/number_pattern.h"

namespace trumbel {

// Throws Exception("Format string too long") for a pattern of more than 224
// characters. Magnitudes of 10^18 and more, non-finite values and patterns
// with an empty first section give the general notation with 15 digits.
std::string FormatFloat(std::string_view pattern, Amount value, const TNumberFormats& seps);

// The same with a pattern compiled beforehand, for callers that format many
// values with one pattern.
std::string FormatFloat(const CompiledPattern& pattern, Amount value, const TNumberFormats& seps);

} // namespace trumbel
