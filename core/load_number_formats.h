// Filling NumberFormats from the process's locale, the C library's view of
// the system default (LC_ALL, then LC_NUMERIC, then LANG). One rule turns
// the locale's answer into the two separators, for the window at start-up,
// for its reload when the desktop announces a locale change, and for vuelta.
#pragma once

#include <optional>
#include <string>

#include "core/number_formats.h"

namespace trumbel {

// What the locale says about the two separators, as bytes in its own
// character set.
struct LocaleSeparators {
    std::string decimalPoint;
    std::string thousandsSep;
};

// The separators for a locale's answer. The decimal separator is the
// answer when it is one byte, else ".". The thousands separator always
// differs from it: the answer when it is one byte, or the one byte that
// stands for it (a no-break space of either width is the byte 0xA0, a
// no-break space in the fields' one-byte texts); otherwise, and when the
// locale groups with nothing, "." beside a decimal "," and "," beside any
// other. A byte that a number is typed with (a digit, a sign, "E") or a
// control byte is no separator.
TNumberFormats NumberFormatsFrom(const std::optional<LocaleSeparators>& answer);

// Asks the C library for the numeric conventions of the locale the
// environment names, through a locale object of its own: the process's
// locale is never switched, so no other code sees it change. Empty when the
// locale named by the environment is not available.
std::optional<LocaleSeparators> QueryLocaleSeparators();

// NumberFormatsFrom(QueryLocaleSeparators()).
TNumberFormats LocaleNumberFormats();

// NumberFormats = LocaleNumberFormats().
void LoadNumberFormats();

} // namespace trumbel
