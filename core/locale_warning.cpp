/*
 * Builds and prints the bilingual warning about a numeric locale that cannot be loaded.
 * WarnWhenLocaleMissing asks MissingLocaleWarningForEnvironment for a text, which finds the
 * locale's name in the environment, tries to load it, and words the message only if that fails.
 */
#include "core/locale_warning.h"

#include <cstdio>
#include <cstdlib>

#include "core/load_number_formats.h"

namespace trumbel {

namespace {

bool IsNamed(const char* value) {
    return value != nullptr && *value != '\0';
}

// The name as the environment holds it, with nothing that could move the
// terminal's cursor or end the line.
std::string Printable(std::string_view name) {
    std::string shown;
    for (const char c : name) {
        // Bytes from 0x80 up count as printable, so a name in UTF-8 comes through unchanged.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7F) {
            // Room for a backslash, an x, two hex digits and the terminator: byte 0x1B becomes
            // \x1B.
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            shown += escaped;
        } else {
            shown += c;
        }
    }
    return shown;
}

} // namespace

std::string NumericLocaleName(const char* lcAll, const char* lcNumeric, const char* lang) {
    // The order of the list is the precedence; a variable set to an empty string counts as unset,
    // so the next one is tried.
    for (const char* value : {lcAll, lcNumeric, lang})
        if (IsNamed(value))
            return value;
    return {};
}

std::string MissingLocaleWarning(std::string_view program, std::string_view locale,
                                 const TNumberFormats& fallback) {
    const std::string name = Printable(locale);
    const std::string decimal(1, fallback.DecimalSep);
    const std::string thousands(1, fallback.ThousandSep);
    const std::string prefix = std::string(program) + ": ";
    return prefix + "el idioma «" + name + "» no está instalado: los números llevan «" + decimal +
           "» para los decimales y «" + thousands + "» para los miles\n" + prefix +
           "the locale \"" + name + "\" is not installed: numbers use \"" + decimal +
           "\" for decimals and \"" + thousands + "\" for thousands\n";
}

std::optional<std::string> MissingLocaleWarningForEnvironment(std::string_view program) {
    const std::string name =
        NumericLocaleName(std::getenv("LC_ALL"), std::getenv("LC_NUMERIC"), std::getenv("LANG"));
    // An empty name ends the test before the locale is queried.
    if (name.empty() || QueryLocaleSeparators())
        return std::nullopt;
    // Passing no answer yields the same separators that LocaleNumberFormats falls back to when the
    // query fails, so the message matches the numbers written.
    return MissingLocaleWarning(program, name, NumberFormatsFrom(std::nullopt));
}

void WarnWhenLocaleMissing(std::string_view program, std::ostream& err) {
    if (const std::optional<std::string> warning = MissingLocaleWarningForEnvironment(program))
        err << *warning << std::flush;
}

} // namespace trumbel
