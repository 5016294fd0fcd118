// What a currency field needs from the toolkit that shows it. The field
// model decides everything itself and only asks for these few things; the
// widget implements them, a test double records them.
#pragma once

namespace trumbel {

class FieldHost {
  public:
    virtual ~FieldHost() = default;

    // The system's default beep (a refused character or paste).
    virtual void Beep() = 0;
    // Take the keyboard focus back after a refused departure or paste, when
    // the control can take the focus.
    virtual void TakeFocusBack() = 0;
    // Redraw the field: its value, face or look changed.
    virtual void Repaint() = 0;
    // The model changed the edit text or the selection on its own (a write,
    // a regrouping, a reset, a restore): the box must show them.
    virtual void EditStateChanged() = 0;
    // Whether the field's box holds the system's keyboard focus right now.
    virtual bool HasSystemFocus() const = 0;
};

} // namespace trumbel
