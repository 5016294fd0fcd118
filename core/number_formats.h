// The two separators every conversion between Amounts and texts uses. The
// record starts at its fallbacks; the application fills it from the locale.
// Every function that converts takes the separators as an argument. Only
// the window program's frame names the global record: it fills it at
// start-up and again at each locale change, and hands a copy to the
// window's form each time. vuelta keeps its own copy and never uses it.
#pragma once

namespace trumbel {

struct TNumberFormats {
    char DecimalSep = '.';
    char ThousandSep = ',';
};

extern TNumberFormats NumberFormats;

} // namespace trumbel
