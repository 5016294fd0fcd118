/*
 * Produces the same icon in three forms: a smooth RGB image, a 16-colour indexed image and SVG
 * text. All three take their shapes from kRings and EuroMark, whose measures are fractions of the
 * icon's size, so a change there shows in every form. DrawPaletteIcon reduces the result of
 * DrawIcon pixel by pixel, while IconSvg writes the same circles and outline as text without going
 * through an image.
 */
#include "icon.h"

#include "art/drawing/canvas.h"

#include <QPainterPathStroker>
#include <QVector>

namespace trumbel::art {

namespace {

// Every colour of the icon comes from the VGA palette so that the
// sixteen-colour reduction only has to settle antialiased edges.
const QColor kBack{128, 128, 128};
const QColor kRed{255, 0, 0};
const QColor kYellow{255, 255, 0};
const QColor kCentre{192, 192, 192};
const QColor kMark{0, 0, 0};

struct Ring {
    qreal radius; // as a fraction of the icon's size
    QColor colour;
};

// Discs from the outside in: red rim, yellow ring, red line, grey centre.
const Ring kRings[] = {{0.48, kRed}, {0.43, kYellow}, {0.33, kRed}, {0.295, kCentre}};

// The euro sign built from an arc and two bars rather than taken from a font:
// at 16-32 pixels a font's thin bars melt into the curve.
QPainterPath EuroMark(qreal size) {
    // The centre lies a little right of the middle because the bars stick out to the left of the
    // arc.
    const QPointF c(size * 0.535, size * 0.5);
    const qreal r = size * 0.15;
    const QRectF circle(c.x() - r, c.y() - r, 2 * r, 2 * r);
    QPainterPath arc;
    arc.arcMoveTo(circle, 45);
    // Runs 270 degrees counter-clockwise from the upper right, leaving a quarter open on the right
    // side.
    arc.arcTo(circle, 45, 270);
    QPainterPathStroker stroker;
    stroker.setWidth(size * 0.065);
    stroker.setCapStyle(Qt::FlatCap);
    QPainterPath mark = stroker.createStroke(arc);
    for (qreal dy : {-0.06, 0.06}) {
        QPainterPath bar;
        bar.addRect(
            QRectF(c.x() - r - size * 0.08, c.y() + (dy - 0.02) * size, size * 0.22, size * 0.04));
        mark = mark.united(bar);
    }
    return mark.simplified();
}

// The position in this list is the pixel value stored in the indexed image, so Nearest and the
// colour table must use the same list.
QVector<QRgb> VgaPalette() {
    return {qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
            qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
            qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
            qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};
}

int Nearest(const QVector<QRgb>& palette, QRgb colour) {
    int best = 0, bestDistance = INT_MAX;
    for (int i = 0; i < palette.size(); ++i) {
        const int dr = qRed(palette[i]) - qRed(colour);
        const int dg = qGreen(palette[i]) - qGreen(colour);
        const int db = qBlue(palette[i]) - qBlue(colour);
        const int distance = dr * dr + dg * dg + db * db;
        // A strict comparison, so the lower index wins a tie: (64, 64, 64) is equally far from
        // black and from mid grey, and becomes black.
        if (distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return best;
}

QString Number(qreal v) {
    return QString::number(v, 'f', 2);
}

// A curve is stored as three elements, and only the first is a CurveTo; the other two add bare
// coordinates after its C. Each later MoveTo first closes the subpath before it, and the final Z
// closes the last one.
QString SvgPath(const QPainterPath& path) {
    QString d;
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        const char* command = e.isMoveTo()    ? (i ? "ZM" : "M")
                              : e.isLineTo()  ? "L"
                              : e.isCurveTo() ? "C"
                                              : " ";
        d += QString("%1%2 %3").arg(command, Number(e.x), Number(e.y));
    }
    return d + "Z";
}

} // namespace

QImage DrawIcon(int size) {
    QImage image = NewPicture({size, size}, 1, kBack);
    QPainter painter;
    BeginPainting(painter, image, 1);
    painter.setPen(Qt::NoPen);
    const QPointF c(size / 2.0, size / 2.0);
    // Each disc covers the middle of the one before, so the array must run from large to small.
    // The red rim that stays visible is 0.05 of the size, or 1.6 pixels at 32.
    for (const Ring& ring : kRings) {
        painter.setBrush(ring.colour);
        painter.drawEllipse(c, ring.radius * size, ring.radius * size);
    }
    painter.fillPath(EuroMark(size), kMark);
    return image;
}

QImage DrawPaletteIcon(int size) {
    const QImage smooth = DrawIcon(size);
    const QVector<QRgb> palette = VgaPalette();
    QImage indexed(smooth.size(), QImage::Format_Indexed8);
    indexed.setColorTable(palette);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            indexed.setPixel(x, y, Nearest(palette, smooth.pixel(x, y)));
    return indexed;
}

QString IconSvg() {
    // Must agree with the 256 in the header and the centre of 128 written into the circles.
    const qreal size = 256;
    QString svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"256\" height=\"256\" "
                  "viewBox=\"0 0 256 256\">\n";
    svg += QString("  <rect width=\"256\" height=\"256\" fill=\"%1\"/>\n").arg(kBack.name());
    for (const Ring& ring : kRings)
        svg += QString("  <circle cx=\"128\" cy=\"128\" r=\"%1\" fill=\"%2\"/>\n")
                   .arg(Number(ring.radius * size), ring.colour.name());
    const QPainterPath mark = EuroMark(size);
    // The rule is taken from the path itself, so that the SVG fills the same regions as fillPath
    // does in DrawIcon.
    const char* rule = mark.fillRule() == Qt::OddEvenFill ? "evenodd" : "nonzero";
    svg += QString("  <path fill=\"%1\" fill-rule=\"%2\" d=\"%3\"/>\n")
               .arg(kMark.name(), rule, SvgPath(mark));
    return svg + "</svg>\n";
}

} // namespace trumbel::art
