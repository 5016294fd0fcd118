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
