/*
 * Turns bytes into a quoted JSON literal. One path makes them valid UTF-8 and then escapes
 * character by character; the other first tests whether neither step is needed and, if so, copies
 * the text whole.
 */
#include "form/model/json_text.h"

#include <algorithm>

#include "form/model/text_boundary.h"

namespace trumbel {

namespace {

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
    for (char c : utf8)
        AppendEscaped(out, c);
    out += '"';
    return out;
}

void AppendJsonString(std::string& out, std::string_view bytes) {
    // Bytes from 0x80 up fail this test whether char is signed or not. An empty text passes and
    // gives just the two quotes.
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
