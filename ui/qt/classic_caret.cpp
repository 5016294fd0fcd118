#include "desktop/widgets/classic_caret.h"

#include <QEvent>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPaintEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleHints>
#include <QTimerEvent>

#include <algorithm>

namespace trumbel {

namespace {

// Qt's caret area starts this far left of the caret.
constexpr int kCaretAreaLead = 5;

bool RestartsBlink(QEvent::Type type) {
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::InputMethod:
    case QEvent::FocusIn:
        return true;
    default:
        return false;
    }
}

} // namespace

int CaretHeightFor(const QFont& font) {
    const QFontMetrics system(QFontDatabase::systemFont(QFontDatabase::GeneralFont));
    return std::min(system.height(), QFontMetrics(font).height());
}

bool HasClassicCaret(const QWidget* box) {
    return qobject_cast<const QLineEdit*>(box) && !box->focusProxy();
}

QRect ClassicCaret::CaretRect(const QLineEdit& box) {
    const QRect area = box.inputMethodQuery(Qt::ImCursorRectangle).toRect();
    return {area.left() + kCaretAreaLead, area.top(), CaretWidthFor(box.font()),
            CaretHeightFor(box.font())};
}

bool ClassicCaret::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box)
        return QObject::eventFilter(watched, event);
    if (event->type() == QEvent::Paint && box == box_) {
        // The box paints itself first (here, so it does not paint again);
        // the caret goes over what it drew.
        static_cast<QObject*>(box)->event(event);
        Paint(*box);
        return true;
    }
    if (event->type() == QEvent::FocusOut)
        Hide(box);
    else if (RestartsBlink(event->type()) && box->hasFocus())
        ShowSteadyIn(box); // the caret's place is taken when it is painted
    return QObject::eventFilter(watched, event);
}

void ClassicCaret::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blink_.timerId())
        return QObject::timerEvent(event);
    if (!box_) { // the box went away with the focus
        blink_.stop();
        return;
    }
    shown_ = !shown_;
    box_->update(painted_.united(CaretRect(*box_)));
}

void ClassicCaret::ShowSteadyIn(QLineEdit* box) {
    if (box_ && box_ != box)
        Hide(box_);
    box_ = box;
    shown_ = true;
    const int flashTime = QGuiApplication::styleHints()->cursorFlashTime();
    if (flashTime > 0)
        blink_.start(flashTime / 2, this);
    else
        blink_.stop();
    box->update(painted_.united(CaretRect(*box)));
}

void ClassicCaret::Hide(QLineEdit* box) {
    if (box != box_)
        return;
    blink_.stop();
    shown_ = false;
    box_ = nullptr;
    box->update(painted_);
}

// Inverted, as Qt draws its own caret, so it shows on any background and
// over a selection; inside the box's edge.
void ClassicCaret::Paint(QLineEdit& box) {
    painted_ = CaretRect(box);
    if (!shown_ || box.isReadOnly())
        return;
    QPainter painter(&box);
    const int edge =
        box.hasFrame() ? box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, &box) : 0;
    painter.setClipRect(box.rect().adjusted(edge, edge, -edge, -edge));
    if (painter.paintEngine()->hasFeature(QPaintEngine::RasterOpModes))
        painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.fillRect(painted_, box.palette().color(QPalette::Text));
}

} // namespace trumbel
