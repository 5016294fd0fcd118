// The two separators every conversion between Amounts and texts uses. The
// record starts at its fallbacks; the application fills it from the locale.
// Formatting and parsing functions take the separators as arguments: the
// callers that act for the window read this record at the moment they
// convert, so a reload takes effect at the next conversion.
#pragma once

namespace trumbel {

struct TNumberFormats {
    char DecimalSep = '.';
    char ThousandSep = ',';
};

extern TNumberFormats NumberFormats;

} // namespace trumbel
