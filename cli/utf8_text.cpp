#include "cli/utf8_text.h"

namespace trumbel::vuelta {

namespace {

unsigned char Byte(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

std::string_view Utf8CharacterAt(std::string_view text, std::size_t i) {
    const std::size_t length = Utf8SequenceLength(text, i);
    return text.substr(i, length == 0 ? 1 : length);
}

std::string ToUtf8(std::string_view bytes) {
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t length = Utf8SequenceLength(bytes, i);
        if (length > 0) {
            out.append(bytes, i, length);
            i += length;
        } else {
            AppendByteAsUtf8(Byte(bytes, i++), out);
        }
    }
    return out;
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (unsigned char b : utf8)
        if (!IsContinuation(b))
            ++count;
    return count;
}

} // namespace trumbel::vuelta
