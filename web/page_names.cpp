/*
 * Translates between the page's words and the session's key and menu command values, through two
 * constant tables searched from the start. KeyFromChord strips the modifiers off the front of a
 * chord, then has KeyNamed look up what is left. The menu command table serves both directions, so
 * a name that is written out can be read back. An unknown word gives an empty result, not an
 * error.
 */
#include "web/page_names.h"

#include <array>
#include <utility>

namespace trumbel {

namespace {

// The size has to match the number of entries: a larger one would leave entries with an empty
// name, which the key part of "Shift+" would then match.
constexpr std::array<std::pair<std::string_view, KeyName>, 20> kNames{{
    {"Enter", KeyName::Enter},     {"Escape", KeyName::Escape}, {"Backspace", KeyName::Backspace},
    {"Delete", KeyName::Delete},   {"Insert", KeyName::Insert}, {"Tab", KeyName::Tab},
    {"Backtab", KeyName::Backtab}, {"Left", KeyName::Left},     {"Right", KeyName::Right},
    {"Up", KeyName::Up},           {"Down", KeyName::Down},     {"Home", KeyName::Home},
    {"End", KeyName::End},         {"Space", KeyName::Space},   {"F2", KeyName::F2},
    {"F14", KeyName::F14},         {"F16", KeyName::F16},       {"F18", KeyName::F18},
    {"F20", KeyName::F20},         {"Other", KeyName::Other},
}};

constexpr std::array<std::pair<std::string_view, MenuCommand>, 6> kMenuCommands{{
    {"Undo", MenuCommand::Undo},
    {"Cut", MenuCommand::Cut},
    {"Copy", MenuCommand::Copy},
    {"Paste", MenuCommand::Paste},
    {"Delete", MenuCommand::Delete},
    {"SelectAll", MenuCommand::SelectAll},
}};

// Sets the modifier `word` names; false when it names none.
bool AddModifier(std::string_view word, Modifiers& modifiers) {
    if (word == "Shift")
        modifiers.shift = true;
    else if (word == "Ctrl")
        modifiers.control = true;
    else if (word == "Alt")
        modifiers.alt = true;
    else if (word == "Meta")
        modifiers.meta = true;
    else
        return false;
    return true;
}

std::optional<KeyInput> KeyNamed(std::string_view name) {
    // Only capitals count as letters; "a" goes on to the table and is not found there.
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z')
        return KeyInput{KeyName::Letter, name[0], {}, {}};
    for (const auto& [word, key] : kNames)
        if (word == name)
            // The space bar types its blank, as every toolkit reports it.
            return KeyInput{key, 0, key == KeyName::Space ? " " : "", {}};
    return std::nullopt;
}

} // namespace

std::optional<KeyInput> KeyFromChord(std::string_view chord) {
    Modifiers modifiers;
    // Each pass takes the word before the first plus: "Ctrl+Shift+Z" sets control, then shift, and
    // leaves "Z". A leading plus gives an empty word, which is no modifier, so the chord is
    // refused.
    for (std::size_t plus = chord.find('+'); plus != std::string_view::npos;
         plus = chord.find('+')) {
        if (!AddModifier(chord.substr(0, plus), modifiers))
            return std::nullopt;
        chord.remove_prefix(plus + 1);
    }
    std::optional<KeyInput> key = KeyNamed(chord);
    if (key)
        key->modifiers = modifiers;
    return key;
}

std::optional<MenuCommand> MenuCommandNamed(std::string_view name) {
    for (const auto& [word, command] : kMenuCommands)
        if (word == name)
            return command;
    return std::nullopt;
}

std::string_view MenuCommandName(MenuCommand command) {
    for (const auto& [word, named] : kMenuCommands)
        if (named == command)
            return word;
    return {};
}

} // namespace trumbel
