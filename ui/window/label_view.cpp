/*
 * A caption painted by hand in its own font and colour. SetCaption stores the new text, fits the
 * widget to it, asks for a repaint and then announces the change; an equal caption does none of
 * this.
 */
#include "desktop/window/label_view.h"

#include <QFontMetrics>
#include <QPainter>

#include <utility>

#include "desktop/window/window_accessible.h"

namespace trumbel {

LabelView::LabelView(const QString& caption, const QFont& font, const QColor& color,
                     bool transparent, QWidget* parent)
    : QWidget(parent), caption_(caption), color_(color), transparent_(transparent) {
    setFont(font);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Only the text strokes are drawn: what lies below shows through.
    setAttribute(Qt::WA_NoSystemBackground, transparent);
}

void LabelView::SetCaption(const QString& caption) {
    if (caption == caption_)
        return;
    const QString before = std::exchange(caption_, caption);
    const QFontMetrics metrics(font());
    // An empty caption is measured as one space, so the label keeps a width above zero.
    const QString measured = caption.isEmpty() ? QStringLiteral(" ") : caption;
    resize(metrics.horizontalAdvance(measured), metrics.height());
    update();
    // Announced last, when the label already holds the new caption and size; the old text survives
    // only in before.
    AnnounceCaptionChange(this, before);
}

void LabelView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!transparent_)
        painter.fillRect(rect(), parentWidget()->palette().color(QPalette::Window));
    painter.setPen(color_);
    painter.setFont(font());
    painter.drawText(rect(), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, caption_);
}

} // namespace trumbel
