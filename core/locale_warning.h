// The one warning both programs give when the locale the environment names
// for numbers is not installed: they then run with the fallback separators,
// which a school that set up Spanish would not expect to see.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "core/number_formats.h"

namespace trumbel {

// The name the C library takes the numeric conventions from: LC_ALL, else
// LC_NUMERIC, else LANG, the first that is set and not empty. Empty when
// none is (the plain "C" locale, always there).
std::string NumericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang);

// Two lines, in Spanish and then in English, each beginning with
// "`program`: ", naming the missing locale and the separators used instead.
// Control bytes of the name are shown as "\xNN".
std::string MissingLocaleWarning(std::string_view program, std::string_view locale,
                                 const TNumberFormats& fallback);

// The warning for this process's environment, or nothing when the locale it
// names for numbers is available (or none is named).
std::optional<std::string> MissingLocaleWarningForEnvironment(std::string_view program);

// Writes MissingLocaleWarningForEnvironment(program), if any, to `err`.
void WarnWhenLocaleMissing(std::string_view program, std::ostream& err);

} // namespace trumbel
