// The two separators every conversion between Amounts and texts uses. The
// record starts at its fallbacks; the application fills it from the locale.
// Every function that converts takes the separators as an argument; only
// the entry points (the window program's and vuelta's) name the global
// record, and hand it by reference to the window's model, which reads it at
// the moment it converts, so a reload takes effect at the next conversion.
#pragma once

namespace trumbel {

struct TNumberFormats {
    char DecimalSep = '.';
    char ThousandSep = ',';
};

extern TNumberFormats NumberFormats;

} // namespace trumbel
