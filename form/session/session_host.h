// What the session asks of the front end that shows the window: to move
// its own focus, to redraw, to sound the beep and to say announcements.
// The front end answers synchronously and runs none of the session's
// operations from inside these calls.
#pragma once

#include <cstddef>
#include <string>

#include "core/change_view.h"
#include "form/model/form_observer.h"

namespace trumbel {

// Why the focus moved, as a toolkit tells its controls.
enum class FocusCause { Tab, Backtab, MousePress, Other };

struct Announcement {
    enum class Kind {
        Outcome, // the change, or the shortfall, once the typing paused
        Summary, // the change and its coins and notes, on request
    };
    Kind kind;
    std::string text; // UTF-8
    bool moneyShort = false;
};

class SessionHost : public FormObserver {
  public:
    // The focus moved to FocusableControls()[control]. For a field, its
    // arrival (FieldArriving, then the new edit text) follows.
    virtual void FocusMoved(std::size_t control, FocusCause cause) = 0;
    // A field's arrival is about to rewrite its text: the moment to report
    // the focus to assistive technology, before the text.
    virtual void FieldArriving(CurrencyField field) = 0;
    // The focus is about to leave `field`, whose departure rewrites its
    // text for display: a front end that reports to assistive technology
    // tells that after the focus move, or a screen reader takes it for the
    // pupil deleting the selection.
    virtual void FieldDeparting(CurrencyField) {}
    // The field's value, face or look changed: redraw it.
    virtual void FieldRepaint(CurrencyField field) = 0;
    // The field's edit text, caret or selection changed.
    virtual void FieldEditChanged(CurrencyField field) = 0;
    virtual void Beep() = 0;
    virtual void Announce(const Announcement& announcement) = 0;
};

} // namespace trumbel
