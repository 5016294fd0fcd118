/*
 * Quotes a text for JSON byte by byte.
 */
#include "web/json_text.h"

#include <cstdio>

namespace trumbel {

std::string JsonString(std::string_view text) {
    std::string out = "\"";
    for (char c : text) {
        // Without the cast, UTF-8 bytes above 0x7F could be negative and pass for control
        // characters.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[7];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
    return out;
}

} // namespace trumbel
