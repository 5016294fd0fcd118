// The one boundary between the fields' texts and the UTF-8 that every front
// end shows, prints and reads. A field's texts hold one byte a character
// (its separators are single bytes: the no-break space is 0xA0), each byte
// being the character with that number; the window, its printout and vuelta
// convert here and nowhere else.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace trumbel {

// Stands for a character that no field text can hold: printable and no
// number character, so the key filter and the reading of a paste refuse it.
inline constexpr char kForeignCharacter = '\x80';

// The length of the well-formed UTF-8 sequence starting at text[i], or 0.
std::size_t Utf8SequenceLength(std::string_view text, std::size_t i);

// Appends the UTF-8 form of the one-byte character `byte`.
void AppendByteAsUtf8(unsigned char byte, std::string& utf8);

// Whether every byte is ASCII: such a text is the same in UTF-8 and as a
// field's text.
bool IsAscii(std::string_view text);

// A field's text as UTF-8.
std::string Utf8FromFieldText(std::string_view fieldText);

// Valid UTF-8 for a text that may mix UTF-8 (the system's words, what the
// user gave on the command line) with a field's one-byte characters (an
// error message naming a field's text): well-formed sequences are kept,
// every other byte is taken as a field text's character. A field's own
// texts go through Utf8FromFieldText.
std::string Utf8FromMixedText(std::string_view bytes);

// UTF-8 (a paste, typed characters) as a field's bytes, one a character:
// a character beyond one byte, and a byte that begins no well-formed
// sequence, becomes kForeignCharacter.
std::string FieldTextFromUtf8(std::string_view utf8);

} // namespace trumbel
