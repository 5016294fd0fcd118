/*
 * Turns a key press into one editing command by trying its rules in a fixed order: the edit
 * shortcuts, the keys with a case of their own, the keys that type text, and last the caret table.
 * The first rule that answers wins. None from the first table only means that the search goes on;
 * None at the end leaves the key to the window. Nothing here keeps state or touches a field: the
 * session runs the command and then asks EditsText whether the purchase's outcome may have
 * changed.
 */
#include "form/session/field_command.h"

#include <array>

#include "form/model/text_boundary.h"

namespace trumbel {

namespace {

using enum FieldCommand;

// One row of a key table. The letter counts only when the name is Letter; the rows of named keys
// carry 0 there.
struct Binding {
    KeyName name;
    char letter;
    Modifiers modifiers;
    FieldKey action;
};

constexpr Modifiers kNone{};
constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.control = true};
constexpr Modifiers kCtrlShift{.shift = true, .control = true};

// The clipboard, undo and delete keys, looked up before any other rule, so
// Shift+Delete cuts and Shift+Insert pastes; the first that matches the key
// and its modifiers exactly wins.
constexpr std::array kEditKeys{
    Binding{KeyName::Letter, 'V', kCtrl, {Paste}},
    Binding{KeyName::Insert, 0, kCtrlShift, {Paste}},
    Binding{KeyName::Insert, 0, kShift, {Paste}},
    Binding{KeyName::F18, 0, kNone, {Paste}},
    Binding{KeyName::Letter, 'X', kCtrl, {Cut}},
    Binding{KeyName::Delete, 0, kShift, {Cut}},
    Binding{KeyName::F20, 0, kNone, {Cut}},
    Binding{KeyName::Letter, 'Z', kCtrl, {Undo}},
    Binding{KeyName::F14, 0, kNone, {Undo}},
    Binding{KeyName::Delete, 0, kNone, {Delete}},
    Binding{KeyName::Letter, 'D', kCtrl, {Delete}},
    Binding{KeyName::Letter, 'Z', kCtrlShift, {Redo}},
};

// The caret, selection and the other deletions, looked up after the keys
// that type.
constexpr std::array kCaretKeys{
    Binding{KeyName::Right, 0, kNone, {CaretRight}},
    Binding{KeyName::Left, 0, kNone, {CaretLeft}},
    Binding{KeyName::Right, 0, kCtrl, {WordRight}},
    Binding{KeyName::Left, 0, kCtrl, {WordLeft}},
    Binding{KeyName::Home, 0, kNone, {LineStart}},
    Binding{KeyName::End, 0, kNone, {LineEnd}},
    Binding{KeyName::Letter, 'E', kCtrl, {LineEnd}},
    Binding{KeyName::Right, 0, kShift, {CaretRight, true}},
    Binding{KeyName::Left, 0, kShift, {CaretLeft, true}},
    Binding{KeyName::Right, 0, kCtrlShift, {WordRight, true}},
    Binding{KeyName::Left, 0, kCtrlShift, {WordLeft, true}},
    Binding{KeyName::Home, 0, kShift, {LineStart, true}},
    Binding{KeyName::End, 0, kShift, {LineEnd, true}},
    // The start and end of a document: a one-line box has no such moves.
    Binding{KeyName::Home, 0, kCtrl, {Ignored}},
    Binding{KeyName::End, 0, kCtrl, {Ignored}},
    Binding{KeyName::Home, 0, kCtrlShift, {Ignored}},
    Binding{KeyName::End, 0, kCtrlShift, {Ignored}},
    Binding{KeyName::Letter, 'A', kCtrl, {SelectAll}},
    Binding{KeyName::Letter, 'C', kCtrl, {Copy}},
    Binding{KeyName::Insert, 0, kCtrl, {Copy}},
    Binding{KeyName::F16, 0, kNone, {Copy}},
    Binding{KeyName::Backspace, 0, kCtrl, {DeleteWordBackward}},
    Binding{KeyName::Delete, 0, kCtrl, {DeleteWordForward}},
    Binding{KeyName::Letter, 'K', kCtrl, {DeleteToEnd}},
    Binding{KeyName::Letter, 'U', kCtrl, {DeleteLine}},
};

bool OnlyShift(Modifiers modifiers) {
    return !modifiers.control && !modifiers.alt && !modifiers.meta;
}

// The first character of UTF-8 text; a malformed byte stands for itself.
char32_t FirstCharacter(const std::string& utf8) {
    // The text must not be empty; TypesText checks that before it calls.
    const auto lead = static_cast<unsigned char>(utf8[0]);
    const std::size_t length = Utf8SequenceLength(utf8, 0);
    if (length <= 1)
        return lead;
    // The mask drops the length marker of the lead byte, and each later byte adds six bits. For
    // the bytes C3 B1 the length is 2: C3 & 1F gives 3, and 3 << 6 | 31 gives F1, the letter ñ.
    char32_t c = lead & (0xFF >> (length + 1));
    for (std::size_t i = 1; i < length; ++i)
        c = (c << 6) | (static_cast<unsigned char>(utf8[i]) & 0x3F);
    return c;
}

// Text a key types: a printable first character, and not a shortcut with
// Ctrl, Alt or Meta.
bool TypesText(const KeyInput& key) {
    if (key.text.empty() || !OnlyShift(key.modifiers))
        return false;
    // The first character decides for the whole text. Control characters (below 0x20, and 0x7F to
    // 0x9F) and the soft hyphen 0xAD do not count as typing.
    const char32_t c = FirstCharacter(key.text);
    return c >= 0x20 && !(c >= 0x7F && c < 0xA0) && c != 0xAD;
}

template <std::size_t N>
FieldKey Lookup(const std::array<Binding, N>& bindings, const KeyInput& key) {
    // All four modifier flags must agree, so Ctrl+Alt+V does not match the row for Ctrl+V.
    for (const Binding& binding : bindings)
        if (binding.name == key.name && binding.modifiers == key.modifiers &&
            (binding.name != KeyName::Letter || binding.letter == key.letter))
            return binding.action;
    return {None};
}

} // namespace

FieldKey FieldKeyFor(const KeyInput& key) {
    if (const FieldKey edit = Lookup(kEditKeys, key); edit.command != None)
        return edit;
    switch (key.name) {
    // Enter and Escape are taken whatever the modifiers, unlike F2 and Backspace below.
    case KeyName::Enter:
        return {Enter};
    case KeyName::Escape:
        return {Escape};
    case KeyName::F2:
        if (OnlyShift(key.modifiers))
            return {Summary};
        break;
    // Ctrl+Backspace leaves the switch here and reaches DeleteWordBackward in the caret table;
    // with Alt or Meta alone no row matches and the result is None.
    case KeyName::Backspace:
        if (OnlyShift(key.modifiers))
            return {Backspace};
        break;
    default:
        break;
    }
    // Shift+A with the text "A" types; Ctrl+A fails the modifier test in TypesText and goes on to
    // SelectAll in the caret table.
    if (TypesText(key))
        return {Type};
    return Lookup(kCaretKeys, key);
}

bool EditsText(FieldCommand command) {
    // Every command is listed and there is no default, so a compiler that warns of unhandled
    // enumerators points here when one is added.
    switch (command) {
    case Type:
    case Enter:
    case Escape:
    case Backspace:
    case Delete:
    case Cut:
    case Paste:
    case Undo:
    case Redo:
    case DeleteWordBackward:
    case DeleteWordForward:
    case DeleteToEnd:
    case DeleteLine:
        return true;
    case None:
    case Ignored:
    case Copy:
    case SelectAll:
    case CaretLeft:
    case CaretRight:
    case WordLeft:
    case WordRight:
    case LineStart:
    case LineEnd:
    case Summary:
        break;
    }
    return false;
}

} // namespace trumbel
