#include "cli/sheet_title.h"

#include <cstdio>

#include "cli/utf8_text.h"

namespace trumbel::vuelta {

namespace {

// The code point of the well-formed UTF-8 sequence `character`.
char32_t CodePoint(std::string_view character) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(character[i]); };
    if (character.size() == 1)
        return byte(0);
    char32_t point = byte(0) & (0x3F >> (character.size() - 1));
    for (std::size_t i = 1; i < character.size(); ++i)
        point = (point << 6) | (byte(i) & 0x3F);
    return point;
}

// C0 and C1 controls, DEL, the line and paragraph separators, and the
// marks, embeddings, overrides and isolates that change the direction of
// the text after them.
bool IsControl(char32_t c) {
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F ||
           (c >= 0x2028 && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

std::string CodePointName(char32_t c) {
    char name[16];
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    return name;
}

// The first character of `text` (UTF-8) for which `matches` holds: its
// sequence and its position, counted from 1; an empty sequence when none.
template <typename Predicate>
std::pair<std::string_view, std::size_t> FirstCharacter(std::string_view text, Predicate matches) {
    std::size_t position = 1;
    for (std::size_t i = 0; i < text.size(); ++position) {
        const std::string_view character = Utf8CharacterAt(text, i);
        if (matches(CodePoint(character)))
            return {character, position};
        i += character.size();
    }
    return {{}, 0};
}

} // namespace

std::optional<std::string> TitleProblem(std::string_view title, std::string_view subject) {
    const std::string text = Utf8FromMixedText(title);
    const auto [character, position] = FirstCharacter(text, IsControl);
    if (character.empty())
        return std::nullopt;
    return std::string(subject) + " lleva un carácter de control (" +
           CodePointName(CodePoint(character)) + ", carácter " + std::to_string(position) +
           "): no se puede imprimir";
}

std::string UndrawableProblem(std::string_view text, char32_t undrawable,
                              std::string_view subject) {
    const auto [character, position] =
        FirstCharacter(text, [undrawable](char32_t c) { return c == undrawable; });
    return std::string(subject) + " lleva un carácter que las letras de la hoja no tienen (" +
           CodePointName(undrawable) + " «" + std::string(character) + "», carácter " +
           std::to_string(position) + "): se imprimiría como un recuadro vacío";
}

} // namespace trumbel::vuelta
