// The green 1000-peseta note: fine wavy print, the value in three places, a
// red-brown seal in the middle and an engraved bearded portrait on the right.
#include "art/drawing/canvas.h"
#include "pictures.h"

#include <QLinearGradient>
#include <QRadialGradient>
#include <QtMath>

namespace trumbel::art {

namespace {

const QColor kPaper{218, 234, 204};
const QColor kWave{150, 192, 140};
const QColor kInk{28, 84, 48};
const QColor kMidGreen{70, 140, 90};
const QColor kSealRed{150, 62, 40};

// Banknote paper: wavy lines over the whole note, then a double border.
void DrawPaper(QPainter& painter, const QRectF& note) {
    painter.fillRect(note, kPaper);
    painter.setPen(QPen(kWave, 0.5));
    painter.setBrush(Qt::NoBrush);
    for (qreal y = note.top() + 2; y < note.bottom(); y += 2.5) {
        QPainterPath wave(QPointF(note.left(), y));
        for (qreal x = note.left(); x <= note.right(); x += 1)
            wave.lineTo(x, y + 1.2 * qSin((x - note.left()) * 0.35 + y * 0.6));
        painter.drawPath(wave);
    }
    painter.setPen(QPen(kInk, 1.2));
    painter.drawRect(note.adjusted(1.5, 1.5, -1.5, -1.5));
    painter.setPen(QPen(kMidGreen, 0.6));
    painter.drawRect(note.adjusted(3.5, 3.5, -3.5, -3.5));
}

// Positions are centres, because FillText centres the text on its point. Across, they follow the
// note's width; the two upper texts keep a fixed distance from the top.
void DrawWords(QPainter& painter, const QRectF& note) {
    const qreal w = note.width(), h = note.height();
    FillText(painter, "MIL PESETAS", 7.5, note.topLeft() + QPointF(w * 0.37, 10), kInk);
    FillText(painter, "1000", 10, note.topLeft() + QPointF(w * 0.87, 10.5), kInk);
    painter.save();
    // The origin moves to the text's centre before the turn, so the figure rotates about its own
    // middle and reads upwards. The restore undoes both steps for the drawing that follows.
    painter.translate(note.topLeft() + QPointF(w * 0.17, h * 0.6));
    painter.rotate(-90);
    FillText(painter, "1000", 17, QPointF(0, 0), kMidGreen);
    painter.restore();
}

// The point given is the middle of the top edge. The sides fall straight for 0.55 of the height,
// then two mirrored curves meet at the bottom centre.
QPainterPath Shield(QPointF top, qreal w, qreal h) {
    QPainterPath shield(top - QPointF(w / 2, 0));
    shield.lineTo(top + QPointF(w / 2, 0));
    shield.lineTo(top + QPointF(w / 2, h * 0.55));
    shield.quadTo(top + QPointF(w / 2, h), top + QPointF(0, h));
    shield.quadTo(top + QPointF(-w / 2, h), top + QPointF(-w / 2, h * 0.55));
    shield.closeSubpath();
    return shield;
}

// The point given is the middle of the lower edge, and the crown rises from there. Three points
// reach the full height, with two dips between them at 0.55 of it.
QPainterPath Crown(QPointF base, qreal w, qreal h) {
    QPainterPath crown(base - QPointF(w / 2, 0));
    crown.lineTo(base + QPointF(-w / 2, -h));
    crown.lineTo(base + QPointF(-w / 4, -h * 0.55));
    crown.lineTo(base + QPointF(0, -h));
    crown.lineTo(base + QPointF(w / 4, -h * 0.55));
    crown.lineTo(base + QPointF(w / 2, -h));
    crown.lineTo(base + QPointF(w / 2, 0));
    crown.closeSubpath();
    return crown;
}

// The seal: a ring around a crowned, quartered shield.
void DrawSeal(QPainter& painter, QPointF c) {
    painter.setPen(QPen(kSealRed, 1.1));
    painter.setBrush(QColor(236, 206, 190));
    painter.drawEllipse(c, 10, 10);
    painter.setPen(QPen(kSealRed, 0.5));
    painter.drawEllipse(c, 8.2, 8.2);
    // The shield starts 2.5 above the centre and the crown's base sits at 3.3 above, so a gap of
    // 0.8 keeps the two shapes apart.
    painter.fillPath(Shield(c + QPointF(0, -2.5), 8, 9), kSealRed);
    painter.fillPath(Crown(c + QPointF(0, -3.3), 7, 3), kSealRed);
    // Drawn after the shield in the seal's own pale fill colour, so the lines look like cuts
    // through it. They stop just short of the shield's edges.
    painter.setPen(QPen(QColor(236, 206, 190), 0.7)); // the shield quartered
    painter.drawLine(c + QPointF(0, -2.2), c + QPointF(0, 5.8));
    painter.drawLine(c + QPointF(-3.6, 1.6), c + QPointF(3.6, 1.6));
}

// Traces the outer edge from the left cheek under the chin to the right cheek, then comes back
// along the upper edge below the mouth. Only the widths follow faceW; the heights are fixed, so
// another face size needs them adjusted by hand.
QPainterPath Beard(QPointF chin, qreal faceW) {
    const qreal half = faceW / 2;
    QPainterPath beard(chin + QPointF(-half, -13));
    beard.cubicTo(chin + QPointF(-half, -4), chin + QPointF(-half * 0.4, 0), chin + QPointF(0, 2));
    beard.cubicTo(chin + QPointF(half * 0.4, 0), chin + QPointF(half, -4),
                  chin + QPointF(half, -13));
    beard.quadTo(chin + QPointF(half * 0.7, -8), chin + QPointF(half * 0.3, -8));
    beard.quadTo(chin + QPointF(0, -6.5), chin + QPointF(-half * 0.3, -8));
    beard.quadTo(chin + QPointF(-half * 0.7, -8), chin + QPointF(-half, -13));
    beard.closeSubpath();
    return beard;
}

// Hair combed back from a high forehead, falling to the ears.
QPainterPath Hair(QPointF crown) {
    QPainterPath hair(crown + QPointF(-7.2, 7));
    hair.cubicTo(crown + QPointF(-8, -1), crown + QPointF(8, -1), crown + QPointF(7.2, 7));
    hair.quadTo(crown + QPointF(5.5, 3), crown + QPointF(3, 2.6));
    hair.quadTo(crown + QPointF(0, 2.2), crown + QPointF(-3, 2.6));
    // Ends on the starting point, which closes the outline without a closeSubpath call.
    hair.quadTo(crown + QPointF(-5.5, 3), crown + QPointF(-7.2, 7));
    return hair;
}

// Brows, eyes, nose and moustache in fine engraving lines.
void DrawFeatures(QPainter& painter, QPointF c) {
    const QColor ink(40, 70, 48);
    painter.setPen(QPen(ink, 0.6));
    painter.drawLine(c + QPointF(-4, -7.4), c + QPointF(-1.4, -7.2)); // brows
    painter.drawLine(c + QPointF(1.4, -7.2), c + QPointF(4, -7.4));
    painter.setPen(Qt::NoPen);
    painter.setBrush(ink);
    painter.drawEllipse(c + QPointF(-2.6, -5.6), 0.8, 0.6); // eyes
    painter.drawEllipse(c + QPointF(2.6, -5.6), 0.8, 0.6);
    // The eyes were filled with no pen, so a pen has to be set again before the nose or its line
    // would not appear.
    painter.setPen(QPen(QColor(120, 140, 110), 0.6));
    painter.drawLine(c + QPointF(0, -5), c + QPointF(-0.6, -1.8)); // nose
    painter.setPen(QPen(QColor(60, 96, 66), 1.1, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(c + QPointF(-3, 0.2), c + QPointF(-0.2, -0.8)); // moustache
    painter.drawLine(c + QPointF(0.2, -0.8), c + QPointF(3, 0.2));
}

// Head and shoulders in green engraving tones inside an oval medallion.
void DrawPortrait(QPainter& painter, const QRectF& oval) {
    // The radius is half the oval's height, so the darker edge colour is fully reached only at the
    // top and bottom. In a 34 x 42 oval the sides get to 17 of 21, about four fifths of the way.
    QRadialGradient glow(oval.center(), oval.height() / 2);
    glow.setColorAt(0, QColor(240, 246, 230));
    glow.setColorAt(1, QColor(170, 206, 160));
    painter.setPen(QPen(kInk, 1));
    painter.setBrush(glow);
    painter.drawEllipse(oval);
    painter.save();
    QPainterPath clip;
    // The inset of half a unit matches the inner half of the outline, so the figure cannot paint
    // over the line. The coat needs this clip: it reaches 35 below the centre, while a 42-high
    // oval ends at 21.
    clip.addEllipse(oval.adjusted(0.5, 0.5, -0.5, -0.5));
    painter.setClipPath(clip, Qt::IntersectClip);
    const QPointF c = oval.center();
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(40, 88, 54));
    painter.drawEllipse(QRectF(c.x() - 16, c.y() + 9, 32, 26)); // coat
    painter.setBrush(QColor(236, 242, 226));
    painter.drawEllipse(QRectF(c.x() - 7.5, c.y() + 7.5, 15, 5)); // collar
    painter.setBrush(QColor(226, 232, 206));
    painter.drawEllipse(QRectF(c.x() - 6, c.y() - 13, 12, 16));  // face
    painter.drawEllipse(QRectF(c.x() - 7.4, c.y() - 7, 2.5, 4)); // ears
    painter.drawEllipse(QRectF(c.x() + 4.9, c.y() - 7, 2.5, 4));
    // Painted from back to front: hair goes over the face and the tops of the ears, the beard over
    // the lower face and collar, and the features last.
    painter.fillPath(Hair(c + QPointF(0, -13.5)), QColor(52, 84, 56));
    painter.fillPath(Beard(c + QPointF(0, 9), 12.5), QColor(84, 120, 88));
    DrawFeatures(painter, c);
    painter.restore();
}

} // namespace

QImage DrawImage2(int scale) {
    const QSize size(134, 69);
    QImage image = NewPicture(size, scale, Qt::white);
    QPainter painter;
    BeginPainting(painter, image, scale);
    // Without the outline the frame takes 4 units a side, which leaves a note of 126 x 61 starting
    // at (4, 4).
    const QRectF note = DrawFrame(painter, size, false);
    painter.setClipRect(note); // the wavy print runs up to the edges, not over the frame
    // The paper fills the whole note, so it has to come before the words, the seal and the
    // portrait.
    DrawPaper(painter, note);
    DrawWords(painter, note);
    // The centre falls near x = 62 and the seal's radius is 10, so it ends near 72, clear of the
    // portrait's oval, which starts near 82.
    DrawSeal(painter, note.topLeft() + QPointF(note.width() * 0.46, note.height() * 0.6));
    DrawPortrait(painter, QRectF(note.left() + note.width() * 0.62, note.top() + 15, 34, 42));
    return image;
}

} // namespace trumbel::art
