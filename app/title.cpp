/*
 * Derives names from the executable's path: a display title and a module name limited in length.
 * Both start from the part after the last slash. The title is rebuilt one UTF-8 sequence at a
 * time, through SequenceLength, Decode, ToLower and Encode, while the module name is only cut.
 */
#include "desktop/app/title.h"

#include <locale.h>
#include <unistd.h>
#include <wctype.h>

#include <cstddef>
#include <vector>

namespace trumbel {

std::string ExecutablePath() {
    std::vector<char> buffer(4096);
    for (;;) {
        ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        // readlink does not report truncation, so a result that fills the buffer may be incomplete
        // and is read again with twice the room, 4096 bytes becoming 8192. It adds no terminating
        // zero either, hence the explicit length.
        if (static_cast<std::size_t>(length) < buffer.size())
            return std::string(buffer.data(), static_cast<std::size_t>(length));
        buffer.resize(buffer.size() * 2);
    }
}

namespace {

std::string_view AfterLastSlash(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Length of the well-formed UTF-8 sequence starting at text[0], or 0.
std::size_t SequenceLength(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    // 0xC0 and 0xC1 could only begin overlong forms, and 0xF5 upwards would lie beyond U+10FFFF,
    // so none of them is accepted as a lead byte.
    std::size_t length = lead < 0x80                   ? 1
                         : lead >= 0xC2 && lead < 0xE0 ? 2
                         : lead >= 0xE0 && lead < 0xF0 ? 3
                         : lead >= 0xF0 && lead < 0xF5 ? 4
                                                       : 0;
    if (length == 0 || length > text.size())
        return 0;
    for (std::size_t i = 1; i < length; ++i)
        if (!IsContinuation(static_cast<unsigned char>(text[i])))
            return 0;
    return length;
}

// Needs a sequence whose length SequenceLength has confirmed, as that length picks the lead byte's
// mask. The bytes C3 89 give (0x03 << 6) | 0x09 = 0xC9.
char32_t Decode(std::string_view sequence) {
    static constexpr unsigned char kLeadMask[] = {0, 0x7F, 0x1F, 0x0F, 0x07};
    char32_t code = static_cast<unsigned char>(sequence[0]) & kLeadMask[sequence.size()];
    for (std::size_t i = 1; i < sequence.size(); ++i)
        code = (code << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
    return code;
}

// The reverse of Decode: 0xE9, the lower case of 0xC9, is appended as C3 A9.
void Encode(char32_t code, std::string& out) {
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xC0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        out += static_cast<char>(0xE0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Case mapping of the built-in UTF-8 locale, independent of the process's
// own locale settings.
char32_t ToLower(char32_t code) {
    // Opened once and kept for later calls. If the system lacks this locale, only A to Z are
    // lowered.
    static const locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t{});
    if (utf8 == locale_t{})
        return code >= U'A' && code <= U'Z' ? code + (U'a' - U'A') : code;
    return static_cast<char32_t>(towlower_l(static_cast<wint_t>(code), utf8));
}

} // namespace

// Keeps the first character as it is and lowers the rest, so "/opt/TRUMBEL.bin" gives "Trumbel".
std::string TitleFromPath(std::string_view path) {
    std::string_view name = AfterLastSlash(path);
    // Cuts at the first dot, not the last; a name that begins with a dot gives an empty title.
    name = name.substr(0, name.find('.'));

    std::string title;
    bool first = true;
    while (!name.empty()) {
        std::size_t length = SequenceLength(name);
        if (length == 0) {
            // A byte that starts no accepted sequence is copied unchanged, and reading resumes at
            // the next byte.
            title += name[0];
            length = 1;
        } else if (first) {
            title += name.substr(0, length);
        } else {
            Encode(ToLower(Decode(name.substr(0, length))), title);
        }
        name.remove_prefix(length);
        first = false;
    }
    return title;
}

std::string ModuleNameFromPath(std::string_view path) {
    constexpr std::size_t kMaxModuleName = 63;
    std::string_view name = AfterLastSlash(path);
    if (name.size() <= kMaxModuleName)
        return std::string(name);
    std::size_t cut = kMaxModuleName;
    // Steps back while the first dropped byte is a continuation, so no character is split: a
    // two-byte character at offsets 62 and 63 moves the cut from 63 to 62.
    while (cut > 0 && IsContinuation(static_cast<unsigned char>(name[cut])))
        --cut;
    return std::string(name.substr(0, cut));
}

} // namespace trumbel
