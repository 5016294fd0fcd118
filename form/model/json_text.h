// JSON written by hand, for vuelta's report and the page's state, with one
// rule for every string whatever its bytes: the result is valid UTF-8, as
// well-formed UTF-8 is kept and any other byte is taken as a field text's
// one-byte character (Utf8FromMixedText); quotes and backslashes are
// escaped, control characters as \b \f \n \r \t or \u00XX, and every other
// character (DEL and all beyond ASCII) stands as it is.
#pragma once

#include <string>
#include <string_view>

namespace trumbel {

// `bytes` as a JSON string literal, quotes included.
std::string JsonString(std::string_view bytes);

// JsonString(bytes) appended to `out`. Printable ASCII without quote or
// backslash, what nearly every text is, is copied as it stands; anything
// else goes through JsonString.
void AppendJsonString(std::string& out, std::string_view bytes);

inline std::string JsonBool(bool value) {
    return value ? "true" : "false";
}

} // namespace trumbel
