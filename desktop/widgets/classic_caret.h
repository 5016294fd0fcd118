// The classic caret of an edit box: 1 pixel wide, 2 when the box's font is
// bold, and as tall as the smaller of the line heights of the system font
// and of the box's font, from the top of the text line. Qt's own caret is
// as tall as a line of the box's font and has no setting for its height,
// so the style turns Qt's caret off (no width) and ClassicCaret draws and
// blinks this one instead.
#pragma once

#include <QBasicTimer>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QRect>

class QLineEdit;

namespace trumbel {

inline int CaretWidthFor(const QFont& font) {
    return font.bold() ? 2 : 1;
}

int CaretHeightFor(const QFont& font);

// Whether `box` gets the classic caret: a box that takes the focus itself.
// A box inside another control (a spin box) is given its focus and keys
// by that control directly, past any event filter, and keeps Qt's caret.
bool HasClassicCaret(const QWidget* box);

// Watches the edit boxes it is installed on as an event filter. Like Qt's
// caret, it shows in the box with the focus, blinks at the desktop's cursor
// flash time (steady when that is 0) and shows again at once after each
// key, click or input method event.
class ClassicCaret : public QObject {
  public:
    using QObject::QObject;

    // Where the caret of `box` stands: its top-left at the top of the text
    // line, at the caret position.
    static QRect CaretRect(const QLineEdit& box);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

  private:
    void ShowSteadyIn(QLineEdit* box);
    void Hide(QLineEdit* box);
    void Paint(QLineEdit& box);

    QPointer<QLineEdit> box_; // the box that shows the caret
    bool shown_ = false;      // in the blink's "on" half
    QRect painted_;           // where it stood at the last paint
    QBasicTimer blink_;
};

} // namespace trumbel
