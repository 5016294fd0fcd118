// How the main window describes itself to assistive technology: a frame
// named by its title; labels as static text (the shortfall warning as a
// notification, which screen readers announce when it appears) with the
// caption as their text, but for the counts, heard by their names in words
// (a count the screen leaves blank has no name, and a review of the screen
// skips it); the group boxes of radio buttons as plain containers named by
// their titles; pictures with short names and descriptions; the decorative
// shadow copies of labels left out.
#pragma once

#include <QString>
#include <QWidget>

namespace trumbel {

class LabelView;

// Makes the window's controls describe themselves as above (the currency
// fields included). Once per program; further calls do nothing.
void InstallWindowAccessibility();

// Reports the change of a label's caption from `before` as a change of its
// text, so a screen reader following the label hears the new one.
void AnnounceCaptionChange(LabelView* label, const QString& before);

// The handlers hide the shortfall warning and show it again within one
// keystroke while the money stays short, and the warning is heard best
// once the typing pauses: its appearance and its going are held back
// until ReportVisibilityNow, when the outcome of the typing is said (the
// label is out of the tree meanwhile). Call before each change of
// `label`'s visibility.
void ReportVisibilityLater(QWidget* label);
// Reports what was held back: whether `label` appeared, or went, since.
// True when it appeared (and so was announced).
bool ReportVisibilityNow(QWidget* label);

// A control the window never shows, through which it tells a screen reader
// what the pupil did not type: the outcome once the typing pauses, the
// summary of the change on request. A screen reader says a notification
// as it appears, wherever the focus is.
class Announcer : public QWidget {
    Q_OBJECT
  public:
    explicit Announcer(QWidget* parent);
    // Says `text` (again, if it is the same as the last time).
    void Say(const QString& text);
};

} // namespace trumbel
