// The keys of the window in one vocabulary: each front end names the key
// its toolkit or browser reported in these words, and the session decides
// what the key does. Keys that only type (digits, letters, signs) are
// known by their text; the others by their name, with a letter for the
// shortcuts that are a letter with Ctrl.
#pragma once

#include <string>

namespace trumbel {

enum class KeyName {
    Text, // a key that types its text and has no name of its own here
    Enter,
    Escape,
    Backspace,
    Delete,
    Insert,
    Tab,
    Backtab, // what some toolkits report for Shift+Tab
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    Space,
    F2,
    F14,    // the Undo key of some keyboards
    F16,    // Copy
    F18,    // Paste
    F20,    // Cut
    Letter, // a letter key pressed with a modifier: see KeyInput::letter
    Other,
};

struct Modifiers {
    bool shift = false;
    bool control = false;
    bool alt = false;
    bool meta = false;

    bool operator==(const Modifiers&) const = default;
};

struct KeyInput {
    KeyName name = KeyName::Other;
    // For KeyName::Letter: the letter, 'A' to 'Z', whatever the modifiers.
    char letter = 0;
    // What the key types, in UTF-8: empty for keys that type nothing.
    std::string text;
    Modifiers modifiers;
};

// The key with Ctrl (and the other modifiers given) for `letter`.
inline KeyInput ControlLetter(char letter, bool shift = false) {
    return {KeyName::Letter, letter, {}, {.shift = shift, .control = true}};
}

} // namespace trumbel
