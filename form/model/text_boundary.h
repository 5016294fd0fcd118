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

// A field's text as UTF-8.
std::string Utf8FromFieldText(std::string_view fieldText);

// UTF-8 (a paste, typed characters) as a field's bytes, one a character:
// a character beyond one byte, and a byte that begins no well-formed
// sequence, becomes kForeignCharacter.
std::string FieldTextFromUtf8(std::string_view utf8);

} // namespace trumbel
