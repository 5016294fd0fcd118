// Text to number: the normalising that makes typed or pasted text readable,
// and the reading of the normalised text as an Amount.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/amount.h"
#include "core/number_formats.h"

namespace trumbel {

// Trims blanks, drops thousands separators, turns a "." or "," that is no
// separator into the decimal separator; "" becomes "0" and "-" becomes "-0".
std::string NormaliseNumberText(std::string_view text, const TNumberFormats& seps);

// The number a normalised text denotes, or nothing when it is unreadable
// (bad form, an exponent that does not stop below 500, or an overflow).
// A fast path: its reference is number_text_reference.h.
std::optional<Amount> ReadNumber(std::string_view text, char decimalSep);

// Normalises and reads; throws EConvertError "'%s' is not a valid floating
// point value" with the normalised text.
Amount TextToAmount(std::string_view text, const TNumberFormats& seps);

} // namespace trumbel
