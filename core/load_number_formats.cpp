/*
 * Derives the decimal and thousands separators from the C library's locale data.
 * QueryLocaleSeparators fetches the raw strings, NumberFormatsFrom reduces them to two differing
 * characters, and LoadNumberFormats stores the pair in the global record. A locale that cannot be
 * opened travels as an empty optional and ends as "." and ",".
 */
#include "core/load_number_formats.h"

#include <langinfo.h>
#include <locale.h>

#include <string_view>

namespace trumbel {

namespace {

constexpr char kNoBreakSpace = '\xA0';

// Characters of the locale's grouping that the one-byte texts of the
// fields hold as one byte of their own, by their UTF-8 spelling.
struct OneByteEquivalent {
    std::string_view utf8;
    char byte;
};
constexpr OneByteEquivalent kEquivalents[] = {
    {"\xC2\xA0", kNoBreakSpace},     // U+00A0 no-break space
    {"\xE2\x80\xAF", kNoBreakSpace}, // U+202F narrow no-break space
    {"\xE2\x80\x99", '\''},          // U+2019 right single quotation mark
};

bool CanSeparate(char c) {
    // Plain char may be signed; without the cast, bytes from 0x80 up, such as 0xA0, could compare
    // as below 0x20.
    const auto byte = static_cast<unsigned char>(c);
    const bool typedInNumbers =
        (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e';
    return byte >= 0x20 && byte != 0x7F && !typedInNumbers;
}

std::optional<char> SingleByte(std::string_view answer) {
    if (answer.size() == 1 && CanSeparate(answer[0]))
        return answer[0];
    for (const OneByteEquivalent& equivalent : kEquivalents)
        if (answer == equivalent.utf8)
            return equivalent.byte;
    return std::nullopt;
}

char DecimalFrom(std::string_view answer) {
    return answer.size() == 1 && CanSeparate(answer[0]) ? answer[0] : '.';
}

char ThousandsBeside(char decimal, std::string_view answer) {
    const std::optional<char> grouping = SingleByte(answer);
    // A grouping equal to the decimal separator would make numbers ambiguous, so it is dropped:
    // "," beside a decimal "," becomes ".".
    if (grouping && *grouping != decimal)
        return *grouping;
    return decimal == ',' ? '.' : ',';
}

} // namespace

TNumberFormats NumberFormatsFrom(const std::optional<LocaleSeparators>& answer) {
    TNumberFormats formats;
    formats.DecimalSep = answer ? DecimalFrom(answer->decimalPoint) : '.';
    // The decimal separator has to be settled first, since the thousands separator is chosen to
    // differ from it.
    formats.ThousandSep = ThousandsBeside(formats.DecimalSep, answer ? answer->thousandsSep : "");
    return formats;
}

std::optional<LocaleSeparators> QueryLocaleSeparators() {
    const locale_t numeric = newlocale(LC_NUMERIC_MASK, "", locale_t{});
    if (numeric == locale_t{})
        return std::nullopt;
    // The strings are copied before freelocale, as the pointers from nl_langinfo_l may not outlive
    // the locale object.
    LocaleSeparators answer{nl_langinfo_l(RADIXCHAR, numeric), nl_langinfo_l(THOUSEP, numeric)};
    freelocale(numeric);
    return answer;
}

TNumberFormats LocaleNumberFormats() {
    return NumberFormatsFrom(QueryLocaleSeparators());
}

void LoadNumberFormats() {
    NumberFormats = LocaleNumberFormats();
}

} // namespace trumbel
