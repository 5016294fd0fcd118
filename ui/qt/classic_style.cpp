/*
 * Gives edit boxes and group boxes their classic look and leaves the rest to Fusion. Painting a
 * group box and answering subControlRect use the same geometry helpers, so what is drawn and what
 * Qt lays out agree. For edit boxes the style works with its ClassicCaret: polish installs it as
 * an event filter, and pixelMetric reports a caret width of zero to the same boxes, so only one
 * caret appears.
 */
#include "desktop/widgets/classic_style.h"

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QStyleFactory>
#include <QStyleOption>

#include "desktop/widgets/classic_edges.h"

namespace trumbel {

namespace {

// A group's caption starts this far right of its frame's left edge.
constexpr int kCaptionLeft = 8;

// The widget a style option was made for; Qt's line edit asks for its
// caret width with the option alone.
const QWidget* WidgetOf(const QStyleOption* option, const QWidget* widget) {
    if (widget || !option)
        return widget;
    // The style object need not be a widget; the result is then null, and pixelMetric falls back
    // to Fusion's answer.
    return qobject_cast<const QWidget*>(option->styleObject);
}

int CaptionHeight(const QStyleOptionGroupBox& box) {
    return box.fontMetrics.height();
}

// The frame line runs through the middle of the caption.
QRect GroupFrame(const QStyleOptionGroupBox& box) {
    // With a caption 16 pixels high, top is 7: the etched frame's dark line falls on row 7 and its
    // light line on row 8, the two middle rows. A box without text has its frame lowered just the
    // same.
    const int top = CaptionHeight(box) / 2 - 1;
    return box.rect.adjusted(0, top, 0, 0);
}

QRect GroupCaption(const QStyleOptionGroupBox& box) {
    // The empty rectangle tells DrawGroupBox to stop after the frame, leaving its top line
    // unbroken.
    if (box.text.isEmpty())
        return {};
    const int width = box.fontMetrics.horizontalAdvance(box.text);
    return QRect(box.rect.left() + kCaptionLeft, box.rect.top(), width, CaptionHeight(box));
}

QRect GroupContents(const QStyleOptionGroupBox& box) {
    // Clears the etched frame, which is two pixels thick; at the top the whole caption height is
    // kept free instead.
    const int inset = 2;
    return box.rect.adjusted(inset, CaptionHeight(box), -inset, -inset);
}

// The frame, with the caption standing on its top line in the face colour.
void DrawGroupBox(const QStyleOptionGroupBox& box, QPainter& painter) {
    // The frame must come first, since the caption's background is what interrupts its top line.
    DrawEtchedFrame(painter, GroupFrame(box), box.palette);
    const QRect caption = GroupCaption(box);
    if (caption.isEmpty())
        return;
    // A pixel of the face on either side keeps the line off the lettering.
    painter.fillRect(caption.adjusted(-1, 0, 1, 0), box.palette.color(QPalette::Window));
    painter.setPen(box.palette.color(QPalette::WindowText));
    painter.drawText(caption, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, box.text);
}

// True also guarantees that the option is a QStyleOptionGroupBox, so callers may dereference the
// cast without a check. Group boxes with a check box in the title stay with Fusion.
bool IsPlainGroupBox(const QStyleOptionComplex* option) {
    const auto* box = qstyleoption_cast<const QStyleOptionGroupBox*>(option);
    return box && !(box->subControls & QStyle::SC_GroupBoxCheckBox);
}

} // namespace

ClassicStyle::ClassicStyle() : QProxyStyle(QStyleFactory::create(QStringLiteral("Fusion"))) {}

void ClassicStyle::polish(QWidget* widget) {
    QProxyStyle::polish(widget);
    // This must be the same test as in pixelMetric: a box that got a zero width but no filter
    // would show no caret.
    if (HasClassicCaret(widget))
        widget->installEventFilter(&caret_);
}

void ClassicStyle::unpolish(QWidget* widget) {
    // Removed without repeating the test, because the box's focus proxy may have changed since
    // polish; Qt ignores a filter that was not installed.
    widget->removeEventFilter(&caret_);
    QProxyStyle::unpolish(widget);
}

int ClassicStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                              const QWidget* widget) const {
    if (metric == PM_TextCursorWidth) {
        if (const QWidget* owner = WidgetOf(option, widget))
            // An edit box's caret is the ClassicCaret: Qt draws none there.
            return HasClassicCaret(owner) ? 0 : CaretWidthFor(owner->font());
    }
    // Qt keeps the text inside this width and ClassicCaret::Paint clips the caret to it, so it has
    // to match the edge that DrawSunkenEdge paints.
    if (metric == PM_DefaultFrameWidth && qobject_cast<const QLineEdit*>(widget))
        return kSunkenEdgeWidth;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

void ClassicStyle::drawPrimitive(PrimitiveElement element, const QStyleOption* option,
                                 QPainter* painter, const QWidget* widget) const {
    const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option);
    if (frame && element == PE_PanelLineEdit) {
        painter->fillRect(frame->rect, frame->palette.brush(QPalette::Base));
        // A line width of zero means a box without a frame, which gets its background alone.
        if (frame->lineWidth > 0)
            DrawSunkenEdge(*painter, frame->rect, frame->palette);
        return;
    }
    if (frame && element == PE_FrameLineEdit) {
        DrawSunkenEdge(*painter, frame->rect, frame->palette);
        return;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                      QPainter* painter, const QWidget* widget) const {
    if (control == CC_GroupBox && IsPlainGroupBox(option)) {
        // DrawGroupBox changes the pen, and the painter is still the caller's.
        painter->save();
        DrawGroupBox(*qstyleoption_cast<const QStyleOptionGroupBox*>(option), *painter);
        painter->restore();
        return;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

QRect ClassicStyle::subControlRect(ComplexControl control, const QStyleOptionComplex* option,
                                   SubControl sub, const QWidget* widget) const {
    if (control == CC_GroupBox && IsPlainGroupBox(option)) {
        const auto& box = *qstyleoption_cast<const QStyleOptionGroupBox*>(option);
        switch (sub) {
        case SC_GroupBoxFrame:
            return GroupFrame(box);
        case SC_GroupBoxLabel:
            return GroupCaption(box);
        case SC_GroupBoxContents:
            return GroupContents(box);
        // Other parts, such as the check box, are left to Fusion.
        default:
            break;
        }
    }
    return QProxyStyle::subControlRect(control, option, sub, widget);
}

void UseClassicStyle() {
    // QApplication takes ownership of the new style.
    if (!dynamic_cast<ClassicStyle*>(QApplication::style()))
        QApplication::setStyle(new ClassicStyle);
}

} // namespace trumbel
