// The title printed at the head of every page of a sheet and stored as the
// PDF's title. A control character in it would move or hide text on the
// page and in the title bar of a PDF viewer (a tab, a line break, an escape,
// a right-to-left override), so a title holding one is refused.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trumbel::vuelta {

// Why `title` (bytes as given, read as vuelta prints them) cannot be a
// sheet's title, in Spanish, or nothing when it can. `subject` names it in
// the message: a pupil's name is checked alike.
std::optional<std::string> TitleProblem(std::string_view title,
                                        std::string_view subject = "el título");

// The message for `text` (UTF-8) holding `undrawable`, a character none of
// the sheet's fonts has.
std::string UndrawableProblem(std::string_view text, char32_t undrawable,
                              std::string_view subject = "el título");

} // namespace trumbel::vuelta
