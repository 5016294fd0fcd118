// Filling NumberFormats from the process's locale, the C library's view of
// the system default (LC_ALL, then LC_NUMERIC, then LANG).
#pragma once

#include <optional>
#include <string>

#include "core/number_formats.h"

namespace trumbel {

// What the locale says about the two separators; empty when the locale
// named by the environment is not available.
struct LocaleSeparators {
    std::string decimalPoint;
    std::string thousandsSep;
};

// Each separator that is exactly one byte long is taken; every other answer
// (empty, several characters, a multi-byte UTF-8 character, no answer at
// all) gives the fallback: "." for the decimal, "," for the thousands.
TNumberFormats NumberFormatsFrom(const std::optional<LocaleSeparators>& answer);

// Asks the C library for the numeric conventions of the locale the
// environment names, leaving the process's own LC_NUMERIC as it was.
std::optional<LocaleSeparators> QueryLocaleSeparators();

// NumberFormats = NumberFormatsFrom(QueryLocaleSeparators()).
void LoadNumberFormats();

} // namespace trumbel
