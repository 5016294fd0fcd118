// Where the keyboard focus is among the currency fields of one window, and
// the one way it moves: the departure of the field that has it, then the
// arrival of the next. Every front end asks this object instead of running
// a field's focus processing itself: the Qt window when Tab, Shift+Tab, a
// click or another control moves the focus, the form when a driver without
// a toolkit does. Controls that are no currency field count as "no field".
#pragma once

#include "form/model/currency_field.h"

namespace trumbel {

// Told of each arrival before the field's arrival processing rewrites its
// text, so a front end can announce the new focus first and then the text
// it shows.
class FocusListener {
  public:
    virtual void FocusArriving(CurrencyFieldModel& field) = 0;

  protected:
    ~FocusListener() = default;
};

class FocusController {
  public:
    // The field that has the focus, or null.
    CurrencyFieldModel* FocusedField() const { return focused_; }

    // Null for none.
    void SetListener(FocusListener* listener) { listener_ = listener; }

    // The focus is about to leave the focused field (Tab, Shift+Tab, a
    // click on another control, a control taking it): runs the field's
    // departure and throws what it throws. A field that refuses (its text
    // is unreadable) keeps the focus; an error from its OnExit comes after
    // it let the focus go, and the focus is gone.
    void Depart();
    // As Depart, for `field` when it has the focus; nothing otherwise.
    void Depart(CurrencyFieldModel& field);

    // The focus has arrived at `field`: its arrival processing, unless it
    // has the focus already (the window coming back from another one).
    // `byMousePress` when the left button pressed in the field brought it.
    void Arrive(CurrencyFieldModel& field, bool byMousePress);

    // The whole move to `field`: departure, then arrival. A refused
    // departure throws and keeps the focus where it was; an error from the
    // departed field's OnExit is rethrown after the arrival.
    void MoveTo(CurrencyFieldModel& field, bool byMousePress);

    // Back to no field having the focus, running nothing.
    void Forget() { focused_ = nullptr; }

  private:
    CurrencyFieldModel* focused_ = nullptr;
    FocusListener* listener_ = nullptr;
};

} // namespace trumbel
