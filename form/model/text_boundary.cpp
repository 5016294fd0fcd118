/*
 * Converts between one-byte field characters and UTF-8 in a single pass. Each converter copies a
 * run of ASCII whole, then handles the one character that ended it and starts again behind that.
 * Utf8SequenceLength decides what counts as a well-formed sequence, and both converters that read
 * UTF-8 step by its result, or by one byte when it is 0.
 */
#include "form/model/text_boundary.h"

namespace trumbel {

namespace {

unsigned char Byte(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]);
}

bool IsContinuation(unsigned char b) {
    return (b & 0xC0) == 0x80;
}

// The character a well-formed two-byte sequence stands for.
unsigned TwoByteCharacter(std::string_view text, std::size_t i) {
    // Five bits come from the lead and six from the second byte: 0xC3 0xA9 gives 3 × 64 + 0x29 =
    // 0xE9. The caller must have checked that both bytes are there.
    return (Byte(text, i) & 0x1Fu) << 6 | (Byte(text, i + 1) & 0x3Fu);
}

// Where the run of ASCII from text[i] ends. Such a run is the same bytes in
// UTF-8 and in a field's text, and is copied whole: a paste may be a
// megabyte of it.
std::size_t AsciiRunEnd(std::string_view text, std::size_t i) {
    while (i < text.size() && Byte(text, i) < 0x80)
        ++i;
    return i;
}

} // namespace

std::size_t Utf8SequenceLength(std::string_view text, std::size_t i) {
    const unsigned char lead = Byte(text, i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // allowed range of the second byte
    // 0xC0 and 0xC1 are left out because they could only encode characters below 0x80, which have
    // a one-byte form.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        if (lead == 0xE0)
            low = 0xA0; // no overlong forms
        if (lead == 0xED)
            high = 0x9F; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        if (lead == 0xF0)
            low = 0x90;
        if (lead == 0xF4)
            high = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // Has to come before the second byte is read: a sequence cut off by the end of the text counts
    // as malformed.
    if (i + length > text.size())
        return 0;
    const unsigned char second = Byte(text, i + 1);
    if (second < low || second > high)
        return 0;
    for (std::size_t k = 2; k < length; ++k)
        if (!IsContinuation(Byte(text, i + k)))
            return 0;
    return length;
}

void AppendByteAsUtf8(unsigned char byte, std::string& utf8) {
    if (byte < 0x80) {
        utf8 += static_cast<char>(byte);
        return;
    }
    // The top two bits go into the lead, the low six into the second byte: 0xA0 becomes 0xC2 0xA0.
    utf8 += static_cast<char>(0xC0 | (byte >> 6));
    utf8 += static_cast<char>(0x80 | (byte & 0x3F));
}

bool IsAscii(std::string_view text) {
    return AsciiRunEnd(text, 0) == text.size();
}

std::string Utf8FromFieldText(std::string_view fieldText) {
    std::string utf8;
    utf8.reserve(fieldText.size());
    for (std::size_t i = 0; i < fieldText.size();) {
        const std::size_t end = AsciiRunEnd(fieldText, i);
        utf8.append(fieldText.substr(i, end - i));
        if (end < fieldText.size())
            AppendByteAsUtf8(Byte(fieldText, end), utf8);
        i = end + 1;
    }
    return utf8;
}

std::string Utf8FromMixedText(std::string_view bytes) {
    std::string utf8;
    utf8.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        const std::size_t end = AsciiRunEnd(bytes, i);
        utf8.append(bytes.substr(i, end - i));
        if (end == bytes.size())
            break;
        // Field bytes that happen to form a sequence, such as 0xC3 0xA9, are kept as one character
        // here, whereas Utf8FromFieldText would turn them into two.
        const std::size_t length = Utf8SequenceLength(bytes, end);
        if (length > 0)
            utf8.append(bytes.substr(end, length));
        else
            AppendByteAsUtf8(Byte(bytes, end), utf8);
        i = end + (length > 0 ? length : 1);
    }
    return utf8;
}

std::string FieldTextFromUtf8(std::string_view utf8) {
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const std::size_t end = AsciiRunEnd(utf8, i);
        bytes.append(utf8.substr(i, end - i));
        if (end == utf8.size())
            break;
        const std::size_t length = Utf8SequenceLength(utf8, end);
        // Only the leads 0xC2 and 0xC3 give a character up to 0xFF; 0xC4 0x80 is already 0x100 and
        // becomes foreign.
        if (length == 2 && TwoByteCharacter(utf8, end) <= 0xFF)
            bytes += static_cast<char>(TwoByteCharacter(utf8, end));
        else
            bytes += kForeignCharacter;
        // A well-formed sequence is skipped whole and leaves one foreign character, however long
        // it is; after a malformed byte the next one is examined afresh.
        i = end + (length > 0 ? length : 1);
    }
    return bytes;
}

} // namespace trumbel
