/*
 * Cuts out single UTF-8 characters, and counts them by skipping continuation bytes.
 */
#include "cli/utf8_text.h"

namespace trumbel::vuelta {

namespace {

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

} // namespace

std::string_view Utf8CharacterAt(std::string_view text, std::size_t i) {
    // A length of 0 becomes one byte, so a caller advancing by the result's size keeps moving
    // within the text.
    const std::size_t length = Utf8SequenceLength(text, i);
    return text.substr(i, length == 0 ? 1 : length);
}

std::size_t CharacterCount(std::string_view utf8) {
    std::size_t count = 0;
    for (unsigned char b : utf8)
        if (!IsContinuation(b))
            ++count;
    return count;
}

} // namespace trumbel::vuelta
