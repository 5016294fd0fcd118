// What a key does in a currency field, decided once for every front end:
// the keys of a Linux desktop's line edit (Ctrl+K, Ctrl+U and Ctrl+E
// among them) and the field's own (Enter, Escape, F2). A key that is no
// command here belongs to the window.
#pragma once

#include "form/session/key_input.h"

namespace trumbel {

enum class FieldCommand {
    None,    // not the field's: the window may use the key
    Ignored, // the field takes the key and does nothing with it
    Redo,    // taken like an edit, and nothing done: one step of undo is all there is
    Type,    // the key's text goes through the key filter
    Enter,
    Escape,
    Backspace,
    Delete,
    Cut,
    Copy,
    Paste,
    Undo,
    SelectAll,
    DeleteWordBackward,
    DeleteWordForward,
    DeleteToEnd,
    DeleteLine,
    CaretLeft,
    CaretRight,
    WordLeft,
    WordRight,
    LineStart,
    LineEnd,
    Summary, // say the change and its coins and notes
};

struct FieldKey {
    FieldCommand command = FieldCommand::None;
    bool extend = false; // the caret moves with the selection's anchor kept (Shift)
};

FieldKey FieldKeyFor(const KeyInput& key);

// Whether the command edits the field's text or may (typing, deleting,
// pasting, undoing, Enter): the outcome of the purchase may change.
bool EditsText(FieldCommand command);

} // namespace trumbel
