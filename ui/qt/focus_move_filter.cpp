/*
 * Asks a focused currency field before a click moves the focus elsewhere. EnsureFocusMoveFilter
 * puts one filter on the application object; its eventFilter works out which widget Qt would focus
 * and swallows the press when DepartBeforeFocusMove returns false.
 */
#include "desktop/widgets/focus_move_filter.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "desktop/widgets/currency_edit.h"

namespace trumbel {

namespace {

bool TakesClickFocus(const QWidget* widget) {
    const QWidget* focusTaker = widget;
    while (focusTaker->focusProxy())
        focusTaker = focusTaker->focusProxy();
    return widget->isEnabled() && (focusTaker->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus;
}

// The widget a press at `position` of `top` gives the focus to, the way Qt
// chooses it: the innermost enabled widget under the press that takes
// focus by clicking.
QWidget* ClickFocusTarget(QWidget* top, QPoint position) {
    QWidget* widget = top->childAt(position);
    // The climb ends at the window itself; if nothing takes click focus the result is null and the
    // press goes through.
    for (; widget; widget = widget->isWindow() ? nullptr : widget->parentWidget())
        if (TakesClickFocus(widget))
            return widget->focusProxy() ? widget->focusProxy() : widget;
    return nullptr;
}

class FocusMoveFilter : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress &&
            event->type() != QEvent::MouseButtonDblClick)
            return false;
        auto* window = qobject_cast<QWindow*>(watched);
        auto* field = qobject_cast<TCurrencyEdit*>(QApplication::focusWidget());
        // An application filter sees a press both for the native window and for the widgets below
        // it. Only the window's is used, so the field is asked before any widget gets the press.
        if (!window || !field || !field->Model().Focused() ||
            field->window()->windowHandle() != window)
            return false;
        const QPoint position = static_cast<QMouseEvent*>(event)->position().toPoint();
        QWidget* next = ClickFocusTarget(field->window(), position);
        if (!next || next == field)
            return false;
        return !field->DepartBeforeFocusMove();
    }
};

QPointer<FocusMoveFilter> installed;

} // namespace

void EnsureFocusMoveFilter() {
    // The QPointer empties when the application destroys the filter, so a later application gets a
    // new one.
    if (installed || !qApp)
        return;
    installed = new FocusMoveFilter(qApp);
    qApp->installEventFilter(installed);
}

} // namespace trumbel
