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

class QWidget;

namespace trumbel {

class CurrencyEditAccessible;

// Makes currency fields describe themselves as above. Once per program;
// further calls do nothing.
void InstallCurrencyEditAccessibility();

// Wraps the field's setting of the box from its model, and marks any other
// change of what the field shows (its value). Nothing inside may run the
// program's handlers: the field is unavailable to assistive technology
// until the change ends.
// Tells assistive technology that `field` has the focus now. The toolkit
// reports the focus only once the field has taken it, and by then the
// field has rewritten its text, caret and selection for editing: a screen
// reader hearing those first takes the focus for a silent caret move and
// never says which field the pupil is in. Call it when the focus arrives,
// before the field's arrival processing; it goes out even inside a
// FaceTextChange.
void ReportFocusBeforeText(QWidget* field);

// Holds back the field's reports (its text, caret, selection, and the
// toolkit's own report of its focus) from now until the program next
// returns to its event loop, then reports what changed. For an arrival:
// the toolkit reports the focus only after the field has taken it, and a
// second report of it after the text makes a screen reader take the first
// for a duplicate and the move for a silent one.
void HoldReportsUntilIdle(QWidget* field);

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
