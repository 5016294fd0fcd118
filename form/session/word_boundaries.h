// Where the caret stops in a field's text (one byte a character) when it
// moves by words, and which word a double click selects: a word is a run
// of characters that are neither blanks nor punctuation, or a run of
// punctuation; blanks after a word belong to it. So "1.234,56" has the
// words "1", ".", "234", "," and "56", and a sign or an exponent's "+" is a
// word of its own.
#pragma once

#include <string_view>

namespace trumbel {

// Ctrl+Right: past the word at `position` and the blanks after it.
int NextWordStop(std::string_view text, int position);
// Ctrl+Left: back over blanks, then to the start of the word before.
int PreviousWordStop(std::string_view text, int position);

struct TextSpan {
    int start = 0;
    int end = 0;
};

// The word a double click at `position` selects, without the blanks
// after it.
TextSpan WordAt(std::string_view text, int position);

} // namespace trumbel
