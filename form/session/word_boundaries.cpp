/*
 * Finds the stops for moving by word through text held one byte per character, and the span of the
 * word at a position. Runs of punctuation and runs of other non-blank characters count as separate
 * words. WordAt gets its span by stepping back to a start and then forward from it.
 */
#include "form/session/word_boundaries.h"

namespace trumbel {

namespace {

// A blank as the box lays the text out: control characters are drawn as
// blanks too.
bool IsBlank(char c) {
    // Where char is signed, a byte such as 0xE9 would be negative without the cast and pass as a
    // blank.
    const auto u = static_cast<unsigned char>(c);
    return u <= 0x20 || u == 0x85 || u == 0xA0;
}

bool IsSpace(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u == 0x20 || (u >= 0x09 && u <= 0x0D) || u == 0x85 || u == 0xA0;
}

bool IsPunctuation(char c) {
    constexpr std::string_view kPunctuation = ".,?!@#$:;-<>[](){}=/+%&^*'\"`~|\\";
    return kPunctuation.find(c) != std::string_view::npos;
}

char At(std::string_view text, int i) {
    return text[static_cast<std::size_t>(i)];
}

} // namespace

int NextWordStop(std::string_view text, int position) {
    const int length = static_cast<int>(text.size());
    if (position < 0 || position >= length)
        return position;
    if (IsPunctuation(At(text, position))) {
        while (position < length && IsPunctuation(At(text, position)))
            ++position;
    } else {
        while (position < length && !IsBlank(At(text, position)) &&
               !IsPunctuation(At(text, position)))
            ++position;
    }
    // The blanks after a run belong to the step: in "1.250 x" the stops from 0 are 1, 2, 6 and 7.
    while (position < length && IsBlank(At(text, position)))
        ++position;
    return position;
}

int PreviousWordStop(std::string_view text, int position) {
    const int length = static_cast<int>(text.size());
    if (position <= 0 || position > length)
        return position;
    while (position > 0 && IsBlank(At(text, position - 1)))
        --position;
    if (position > 0 && IsPunctuation(At(text, position - 1))) {
        while (position > 0 && IsPunctuation(At(text, position - 1)))
            --position;
    } else {
        while (position > 0 && !IsBlank(At(text, position - 1)) &&
               !IsPunctuation(At(text, position - 1)))
            --position;
    }
    return position;
}

TextSpan WordAt(std::string_view text, int position) {
    const int length = static_cast<int>(text.size());
    position = position < 0 ? 0 : position > length ? length : position;
    // Searching from one past the position keeps a word that starts there: in "ab cd", 3 gives
    // start 3, not 0.
    const int start = PreviousWordStop(text, position + 1 > length ? position : position + 1);
    int end = NextWordStop(text, start);
    // Trimming never goes below the position: 3 in "ab  cd" gives {0, 3}, with one blank kept.
    while (end > position && end > 0 && IsSpace(At(text, end - 1)))
        --end;
    return {start, end};
}

} // namespace trumbel
