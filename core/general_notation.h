// General notation: a number with at most p significant digits, in fixed
// form where that is short enough, in exponent form ("1E15") otherwise. No
// thousands separator is ever written.
#pragma once

#include <string>

#include "amount.h"

namespace trumbel {

// A negative value is "-" followed by the text of its magnitude.
std::string GeneralNotation(Amount value, int significantDigits, char decimalSep);

} // namespace trumbel
