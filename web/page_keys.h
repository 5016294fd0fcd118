// The keys as the page names them in its commands: a key's name from the
// session's vocabulary, or a letter pressed with Ctrl, Alt or Meta, after
// the modifiers held with it ("Left", "Shift+End", "Ctrl+Backspace",
// "Ctrl+A", "Ctrl+Shift+Z").
#pragma once

#include <optional>
#include <string_view>

#include "form/session/key_input.h"

namespace trumbel {

// The key a chord names, or none for a name the vocabulary does not have.
std::optional<KeyInput> KeyFromChord(std::string_view chord);

} // namespace trumbel
