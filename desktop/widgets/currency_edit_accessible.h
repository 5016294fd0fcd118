// What assistive technology reads of a currency field: the text the field
// shows (its display text without the focus, its edit text with it), and
// a text change whenever that text changes, whoever changed it.
//
// The box underneath always holds the edit text and reports its own
// changes of it, which are right only while the field has the focus. The
// field sets the box from its model inside a FaceTextChange: while one is
// alive the box's reports are held back, and when the last one ends the
// field reports what changed of the text it shows, its caret and its
// selection.
#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace trumbel {

class CurrencyEditAccessible;

// Makes currency fields describe themselves as above. Once per program;
// further calls do nothing.
void InstallCurrencyEditAccessibility();

// Tells assistive technology that `field` has the focus now. The toolkit
// reports the focus only once the field has taken it, and by then the
// field has rewritten its text, caret and selection for editing: a screen
// reader hearing the caret and selection first takes the focus for a
// silent caret move and never says which field the pupil is in, and one
// hearing the new text after the focus says it again as if typed. Call it
// when the focus arrives, before the field's arrival processing: while
// the field's reports are held back (HoldArrivalReports), the focus goes
// out between its new text and its caret and selection; otherwise at once.
void ReportFocusBeforeText(QWidget* field);

// Holds back the field's reports (its text, caret, selection, and the
// toolkit's own report of its focus) from now until the program next
// returns to its event loop, then reports what changed, in the order of
// report_order.h: the arriving field's before the departing field's.
void HoldArrivalReports(QWidget* field);
void HoldDepartureReports(QWidget* field);

// The field's name and description are what `name` and `describe` (either
// may be empty) say when a screen reader asks for them: the window's
// summary of the change passes through many states within one keystroke,
// and a change of either while the field's reports are held back would
// not reach a screen reader. ReportWordsWhenIdle reports those that
// changed, once the held reports have gone out.
void WordFieldBy(QWidget* field, std::function<QString()> name, std::function<QString()> describe);
void ReportWordsWhenIdle(QWidget* field);

// Wraps the field's setting of the box from its model, and marks any other
// change of what the field shows (its value). Nothing inside may run the
// program's handlers: the field is unavailable to assistive technology
// until the change ends.
class FaceTextChange {
  public:
    explicit FaceTextChange(QWidget* field);
    ~FaceTextChange();

    FaceTextChange(const FaceTextChange&) = delete;
    FaceTextChange& operator=(const FaceTextChange&) = delete;

  private:
    CurrencyEditAccessible* accessible_ = nullptr;
};

} // namespace trumbel
