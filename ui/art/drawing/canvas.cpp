/*
 * Shared drawing helpers: blank pictures, text turned into filled outlines, a picture frame, a
 * star and colour blending. LoadFonts has to run before text is drawn, because it fills the two
 * family names that TextPath reads. A picture begins with NewPicture and then BeginPainting with
 * the same scale; after that, callers draw in logical units whatever the pixel size is.
 */
#include "art/drawing/canvas.h"

#include <QFontDatabase>
#include <QStringList>
#include <QtMath>

#include <stdexcept>

namespace trumbel::art {

namespace {

const char* const kFontDir = "/usr/share/fonts/truetype/liberation2/";

QString g_regularFamily;
QString g_boldFamily;

QString AddFont(const QString& file) {
    const QString path = QString::fromLatin1(kFontDir) + file;
    const int id = QFontDatabase::addApplicationFont(path);
    const QStringList families = QFontDatabase::applicationFontFamilies(id);
    if (id < 0 || families.isEmpty())
        throw std::runtime_error("cannot load font " + path.toStdString() +
                                 " (install fonts-liberation2)");
    return families.first();
}

} // namespace

void LoadFonts() {
    g_regularFamily = AddFont("LiberationSans-Regular.ttf");
    g_boldFamily = AddFont("LiberationSans-Bold.ttf");
}

QImage NewPicture(QSize logical, int scale, QColor fill) {
    QImage image(logical * scale, QImage::Format_RGB32);
    image.fill(fill);
    return image;
}

void BeginPainting(QPainter& painter, QImage& image, int scale) {
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.scale(scale, scale);
}

QPainterPath TextPath(const QString& text, qreal pixelSize, bool bold) {
    QFont font(bold ? g_boldFamily : g_regularFamily);
    font.setBold(bold);
    font.setPixelSize(1000); // outlines at a large size, then scaled: no rounding
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setKerning(true);
    QPainterPath path;
    path.addText(0, 0, font, text);
    return QTransform::fromScale(pixelSize / 1000, pixelSize / 1000).map(path);
}

// Centres the outline's own bounding box, not the font's line height, so a figure without
// descenders sits in the true middle. The path's earlier position does not matter.
QPainterPath CentredOn(const QPainterPath& path, QPointF centre) {
    return path.translated(centre - path.boundingRect().center());
}

void FillText(QPainter& painter, const QString& text, qreal pixelSize, QPointF centre,
              const QBrush& brush, bool bold) {
    painter.fillPath(CentredOn(TextPath(text, pixelSize, bold), centre), brush);
}

void EmbossText(QPainter& painter, const QString& text, qreal pixelSize, QPointF centre,
                QColor dark, QColor light) {
    const QPainterPath path = CentredOn(TextPath(text, pixelSize), centre);
    // The shift grows with the text: 1 unit at size 30, and never under 0.4, which takes over
    // below size 12. The light copy goes first so that the dark letters cover all but its lower
    // right edge.
    const qreal step = std::max<qreal>(0.4, pixelSize / 30);
    painter.fillPath(path.translated(step, step), light);
    painter.fillPath(path, dark);
}

// Returns the area left for the picture. Each side loses 1 + 3 units, and 1 more with the outline:
// 77 x 50 outlined leaves 67 x 40.
QRectF DrawFrame(QPainter& painter, QSize logical, bool outline) {
    QRectF area(QPointF(0, 0), logical);
    painter.fillRect(area, Qt::white);
    area.adjust(1, 1, -1, -1);
    painter.fillRect(area, kFrameGrey);
    area.adjust(3, 3, -3, -3);
    if (outline) {
        painter.fillRect(area, Qt::black);
        area.adjust(1, 1, -1, -1);
    }
    return area;
}

QPainterPath Star(QPointF centre, qreal outer) {
    const qreal inner = outer * 0.382; // the regular five-pointed star
    QPainterPath star;
    for (int i = 0; i < 10; ++i) {
        const qreal r = i % 2 ? inner : outer;
        // Starts at the top and turns 36 degrees a step, even steps on the outer radius and odd
        // ones on the inner.
        const qreal a = -M_PI / 2 + i * M_PI / 5;
        const QPointF p = centre + QPointF(r * qCos(a), r * qSin(a));
        i == 0 ? star.moveTo(p) : star.lineTo(p);
    }
    star.closeSubpath();
    return star;
}

// Gives a at t = 0 and b at t = 1. Alpha is not carried over, so the result is opaque.
QColor Mix(QColor a, QColor b, qreal t) {
    return QColor::fromRgbF(a.redF() + (b.redF() - a.redF()) * t,
                            a.greenF() + (b.greenF() - a.greenF()) * t,
                            a.blueF() + (b.blueF() - a.blueF()) * t);
}

} // namespace trumbel::art
