// Euro notes, front side: the note's colour fading from pale on the left, a
// small European flag, a gateway on the right and the value in large figures.
#include "art/drawing/canvas.h"
#include "art/drawing/money.h"

#include <QLinearGradient>
#include <QtMath>

namespace trumbel::art {

namespace {

// The default branch serves the 500 note, and any value without a case of its own gets the same
// purple.
QColor NoteColour(int euros) {
    switch (euros) {
    case 5:
        return {128, 136, 140};
    case 10:
        return {204, 62, 62};
    case 20:
        return {52, 102, 204};
    case 50:
        return {236, 128, 32};
    case 100:
        return {44, 150, 76};
    case 200:
        return {196, 150, 52};
    default:
        return {142, 72, 170};
    }
}

// The last argument of Mix is the share of white, so the note is palest at the left. For the 5
// note, red runs from about 219 at the left to 141 at the right.
void DrawBody(QPainter& painter, const QRectF& box, QColor colour) {
    QLinearGradient fade(box.topLeft(), box.topRight());
    fade.setColorAt(0.0, Mix(colour, Qt::white, 0.72));
    fade.setColorAt(0.5, Mix(colour, Qt::white, 0.45));
    fade.setColorAt(1.0, Mix(colour, Qt::white, 0.1));
    painter.fillRect(box, fade);
}

void DrawEdge(QPainter& painter, const QRectF& box, QColor colour) {
    painter.setPen(QPen(Mix(colour, Qt::black, 0.45), 1));
    painter.setBrush(Qt::NoBrush);
    // The half-unit inset keeps the whole one-unit line inside the box; on the box's edge, the
    // clip would cut off its outer half.
    painter.drawRect(box.adjusted(0.5, 0.5, -0.5, -0.5));
}

// A small blue flag with its ring of stars, in the top left corner.
void DrawSmallFlag(QPainter& painter, const QRectF& box) {
    const qreal w = box.width() * 0.17;
    const QRectF flag(box.left() + 3, box.top() + 3, w, w * 2 / 3);
    painter.fillRect(flag, QColor(0, 51, 153));
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 221, 0));
    const qreal ring = flag.height() * 0.32;
    // The dots shrink with the flag but keep a radius of at least 0.45, which takes over once the
    // flag is less than about 6.4 high.
    const qreal dot = std::max<qreal>(0.45, flag.height() * 0.07);
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        painter.drawEllipse(flag.center() + QPointF(ring * qCos(a), ring * qSin(a)), dot, dot);
    }
}

// Straight sides under a half circle as wide as the box, so the box must be at least half as high
// as it is wide.
QPainterPath ArchPath(const QRectF& r) {
    const qreal radius = r.width() / 2;
    QPainterPath path;
    path.moveTo(r.bottomLeft());
    path.lineTo(r.left(), r.top() + radius);
    // The arc's square is as wide as the arch, and only its upper half is traced. The sweep starts
    // at the left (180 degrees) and the negative angle takes it clockwise over the top.
    path.arcTo(QRectF(r.left(), r.top(), r.width(), r.width()), 180, -180);
    path.lineTo(r.bottomRight());
    path.closeSubpath();
    return path;
}

// The gateway: a stone arch with a darker opening and a keystone.
void DrawGateway(QPainter& painter, const QRectF& box, QColor colour) {
    const QRectF outer(box.left() + box.width() * 0.56, box.top() + box.height() * 0.2,
                       box.width() * 0.34, box.height() * 0.72);
    const qreal wall = outer.width() * 0.2;
    // The bottom is not inset, so the opening runs down to the foot of the arch.
    const QRectF inner = outer.adjusted(wall, wall, -wall, 0);
    painter.fillPath(ArchPath(outer), Mix(colour, Qt::black, 0.15));
    QLinearGradient depth(inner.topLeft(), inner.bottomLeft());
    depth.setColorAt(0, Mix(colour, Qt::black, 0.55));
    depth.setColorAt(1, Mix(colour, Qt::white, 0.3));
    painter.fillPath(ArchPath(inner), depth);
    // One wall thickness high, so the keystone reaches exactly from the top of the arch to the top
    // of the opening.
    const QRectF key(outer.center().x() - wall / 2, outer.top(), wall, wall);
    painter.fillRect(key, Mix(colour, Qt::white, 0.5));
}

void DrawValues(QPainter& painter, const QRectF& box, int euros, QColor colour) {
    const QString value = QString::number(euros);
    const qreal h = box.height();
    const QColor ink = Mix(colour, Qt::black, 0.55);
    // Three-digit values are set smaller to limit their width: a 41-high note gets a 5 at 20.5, a
    // 53-high one gets 500 at about 22.
    const qreal big = h * (euros >= 100 ? 0.42 : 0.5);
    const QPointF bigAt(box.left() + box.width() * 0.29, box.top() + h * 0.62);
    // The white copy must come first; the ink then leaves just a thin highlight at the lower
    // right.
    FillText(painter, value, big, bigAt + QPointF(0.6, 0.6), Qt::white);
    FillText(painter, value, big, bigAt, ink);
    const QPointF smallAt(box.left() + box.width() * 0.84, box.top() + h * 0.11);
    FillText(painter, value, h * 0.2, smallAt, ink);
    const QPointF wordAt(box.left() + box.width() * 0.34, box.top() + h * 0.13);
    FillText(painter, "EURO", h * 0.14, wordAt, ink);
}

} // namespace

// The order matters: the body fills the whole box and would hide anything drawn earlier, and the
// edge goes last so nothing covers it. Saving and restoring keeps the clip, pen and brush from
// reaching the caller's next drawing.
void DrawEuroNote(QPainter& painter, const QRectF& box, int euros) {
    painter.save();
    painter.setClipRect(box);
    const QColor colour = NoteColour(euros);
    DrawBody(painter, box, colour);
    DrawSmallFlag(painter, box);
    DrawGateway(painter, box, colour);
    DrawValues(painter, box, euros, colour);
    DrawEdge(painter, box, colour);
    painter.restore();
}

} // namespace trumbel::art
