// Euro coins: a metal disc with a raised rim, shaded by a radial gradient lit
// from the top left, with the value and the currency stamped into it.
#include "art/drawing/canvas.h"
#include "art/drawing/money.h"

#include <QRadialGradient>
#include <QtMath>

namespace trumbel::art {

namespace {

struct Metal {
    QColor light, base, dark;
};

const Metal kCopper{{250, 196, 160}, {200, 114, 66}, {112, 52, 26}};
const Metal kGold{{255, 240, 170}, {218, 178, 72}, {128, 92, 24}};
const Metal kSilver{{255, 255, 255}, {200, 202, 208}, {112, 114, 122}};

QRectF SquareIn(const QRectF& box) {
    const qreal side = std::min(box.width(), box.height());
    QRectF square(0, 0, side, side);
    square.moveCenter(box.center());
    return square;
}

QRadialGradient MetalShade(const QRectF& disc, const Metal& metal) {
    const qreal r = disc.width() / 2;
    const QPointF light = disc.center() - QPointF(r * 0.35, r * 0.4);
    QRadialGradient shade(disc.center(), r * 1.05, light);
    shade.setColorAt(0.0, metal.light);
    shade.setColorAt(0.55, metal.base);
    shade.setColorAt(1.0, metal.dark);
    return shade;
}

// A shaded disc with a thin groove inside its edge, which reads as a rim.
void DrawDisc(QPainter& painter, const QRectF& disc, const Metal& metal) {
    painter.setPen(Qt::NoPen);
    painter.setBrush(MetalShade(disc, metal));
    painter.drawEllipse(disc);
    const qreal inset = disc.width() * 0.07;
    QColor groove = metal.dark;
    groove.setAlphaF(0.55);
    painter.setPen(QPen(groove, std::max<qreal>(0.6, disc.width() * 0.018)));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(disc.adjusted(inset, inset, -inset, -inset));
}

const Metal& OuterMetal(int cents) {
    if (cents <= 5)
        return kCopper;
    return cents == 100 ? kGold : cents == 200 ? kSilver : kGold;
}

// The one- and two-euro coins carry a centre of the other metal.
const Metal* InnerMetal(int cents) {
    if (cents == 100)
        return &kSilver;
    if (cents == 200)
        return &kGold;
    return nullptr;
}

// Stamped letters read darker than the metal's own shadow.
QColor Ink(const Metal& metal) {
    return Mix(metal.dark, Qt::black, 0.3);
}

void StampCentValue(QPainter& painter, const QRectF& disc, int cents, const Metal& metal) {
    const qreal d = disc.width();
    const QPointF c = disc.center();
    const QColor light = metal.light;
    EmbossText(painter, "EURO", d * 0.15, c - QPointF(0, d * 0.26), Ink(metal), light);
    EmbossText(painter, QString::number(cents), d * 0.42, c + QPointF(0, d * 0.01), Ink(metal),
               light);
    EmbossText(painter, "CENT", d * 0.15, c + QPointF(0, d * 0.27), Ink(metal), light);
}

void StampEuroValue(QPainter& painter, const QRectF& centre, int euros, const Metal& metal) {
    const qreal d = centre.width();
    const QPointF c = centre.center();
    EmbossText(painter, QString::number(euros), d * 0.62, c - QPointF(0, d * 0.09), Ink(metal),
               metal.light);
    EmbossText(painter, "EURO", d * 0.19, c + QPointF(0, d * 0.31), Ink(metal), metal.light);
}

// Twelve stars stamped around the ring of the one- and two-euro coins.
void StampStars(QPainter& painter, const QRectF& disc, const QRectF& centre, const Metal& metal) {
    const qreal ring = (disc.width() * 0.93 + centre.width()) / 4;
    const qreal size = (disc.width() * 0.93 - centre.width()) * 0.15;
    const qreal step = std::max<qreal>(0.4, size / 6);
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        const QPointF at = disc.center() + QPointF(ring * qSin(a), -ring * qCos(a));
        painter.fillPath(Star(at + QPointF(step, step), size), metal.light);
        painter.fillPath(Star(at, size), Ink(metal));
    }
}

} // namespace

void DrawCoin(QPainter& painter, const QRectF& box, int cents) {
    painter.save();
    painter.setClipRect(box);
    const QRectF disc = SquareIn(box);
    DrawDisc(painter, disc, OuterMetal(cents));
    if (const Metal* inner = InnerMetal(cents)) {
        const qreal inset = disc.width() * 0.2;
        const QRectF centre = disc.adjusted(inset, inset, -inset, -inset);
        StampStars(painter, disc, centre, OuterMetal(cents));
        DrawDisc(painter, centre, *inner);
        StampEuroValue(painter, centre, cents / 100, *inner);
    } else {
        StampCentValue(painter, disc, cents, OuterMetal(cents));
    }
    painter.restore();
}

} // namespace trumbel::art
