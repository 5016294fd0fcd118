// The page's names for the session's words: keys, and the commands of a
// field's context menu. A key is named by its name in the session's
// vocabulary, or as a letter pressed with Ctrl, Alt or Meta, after the
// modifiers held with it ("Left", "Shift+End", "Ctrl+Backspace", "Ctrl+A",
// "Ctrl+Shift+Z").
#pragma once

#include <optional>
#include <string_view>

#include "form/session/key_input.h"
#include "form/session/window_session.h"

namespace trumbel {

// The key a chord names, or none for a name the vocabulary does not have.
std::optional<KeyInput> KeyFromChord(std::string_view chord);

// A menu command by name ("Undo", "Cut", "Copy", "Paste", "Delete",
// "SelectAll"), and the other way round.
std::optional<MenuCommand> MenuCommandNamed(std::string_view name);
std::string_view MenuCommandName(MenuCommand command);

} // namespace trumbel
