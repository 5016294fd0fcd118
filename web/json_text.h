// Writing JSON by hand for the page: the texts are UTF-8 already, so a
// string needs only its quotes, backslashes and control characters escaped.
#pragma once

#include <string>
#include <string_view>

namespace trumbel {

// `text` as a JSON string, quotes included.
std::string JsonString(std::string_view text);

inline std::string JsonBool(bool value) {
    return value ? "true" : "false";
}

} // namespace trumbel
