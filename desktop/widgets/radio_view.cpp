#include "desktop/widgets/radio_view.h"

#include <QKeyEvent>
#include <QMouseEvent>

#include "desktop/widgets/qt_keys.h"

namespace trumbel {

RadioView::RadioView(DesktopSession& session, std::size_t control, const QString& text,
                     QWidget* parent)
    : QRadioButton(text, parent), session_(session), control_(control) {
    // The session moves the focus; the toolkit gives none on a click.
    setFocusPolicy(Qt::TabFocus);
    session_.SetWidget(control_, this);
}

void RadioView::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (!session_.Key(*event))
        event->ignore();
}

void RadioView::keyReleaseEvent(QKeyEvent* event) {
    event->ignore();
}

// Anything but the session that gave the button the focus asks the session.
void RadioView::focusInEvent(QFocusEvent* event) {
    session_.FocusArrivedUnasked(this);
    QRadioButton::focusInEvent(event);
}

// Tab and Shift+Tab reach keyPressEvent, where the session moves the focus.
bool RadioView::focusNextPrevChild(bool) {
    return false;
}

// Any button takes the focus; the left one presses the button down, and
// releasing it over the button chooses it (nextCheckState).
void RadioView::mousePressEvent(QMouseEvent* event) {
    const std::optional<PointerButton> button = ButtonOf(event->button());
    if (!button)
        return;
    if (!session_.Run([&] { return session_.Session().Press(control_, *button, session_.Now()); }))
        return;
    QRadioButton::mousePressEvent(event);
}

void RadioView::mouseDoubleClickEvent(QMouseEvent* event) {
    mousePressEvent(event);
}

// The toolkit clicked the button (the left button released over it, or a
// screen reader's press): the session chooses it, the form's choice comes
// back through the window.
void RadioView::nextCheckState() {
    session_.Run([&] {
        WindowSession& session = session_.Session();
        session.Release(PointerButton::Left, true, session_.Now());
        session.Choose(control_, session_.Now());
    });
}

} // namespace trumbel
