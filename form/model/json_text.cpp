#include "form/model/json_text.h"

#include <algorithm>

#include "form/model/text_boundary.h"

namespace trumbel {

namespace {

bool NeedsEscape(char c) {
    return static_cast<unsigned char>(c) < 0x20 || c == '"' || c == '\\';
}

void AppendEscaped(std::string& out, char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20) {
        out += "\\u00";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    } else {
        out += c;
    }
}

} // namespace

std::string JsonString(std::string_view bytes) {
    const std::string utf8 = Utf8FromMixedText(bytes);
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    // The runs between characters to escape are copied whole: a field's
    // text may be a megabyte.
    for (std::size_t i = 0; i < utf8.size();) {
        const auto special =
            std::find_if(utf8.begin() + static_cast<std::ptrdiff_t>(i), utf8.end(), NeedsEscape);
        const auto end = static_cast<std::size_t>(special - utf8.begin());
        out.append(utf8, i, end - i);
        if (end < utf8.size())
            AppendEscaped(out, utf8[end]);
        i = end + 1;
    }
    out += '"';
    return out;
}

void AppendJsonString(std::string& out, std::string_view bytes) {
    const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (!plain) {
        out += JsonString(bytes);
        return;
    }
    out += '"';
    out += bytes;
    out += '"';
}

} // namespace trumbel
