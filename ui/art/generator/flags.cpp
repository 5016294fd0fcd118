// The two flags, each inside a white edge, a light-grey frame and a black line.
#include "art/drawing/canvas.h"
#include "pictures.h"

#include <QtMath>

namespace trumbel::art {

namespace {

const QColor kFieldBlue{0, 51, 255};
const QColor kCentreBlue{0, 0, 255};
const QColor kStarYellow{255, 230, 0};

// The ring of twelve stars, and the euro sign on its darker square.
void DrawEuropeanField(QPainter& painter, const QRectF& field) {
    painter.fillRect(field, kFieldBlue);
    const QPointF c = field.center();
    const qreal ring = field.height() * 0.34;
    for (int i = 0; i < 12; ++i) {
        const qreal a = i * M_PI / 6;
        painter.fillPath(Star(c + QPointF(ring * qSin(a), -ring * qCos(a)), field.height() * 0.07),
                         kStarYellow);
    }
    const qreal side = field.height() * 0.4;
    painter.fillRect(QRectF(c.x() - side / 2, c.y() - side / 2, side, side), kCentreBlue);
    FillText(painter, QString(QChar(0x20AC)), side * 0.9, c, kStarYellow);
}

} // namespace

QImage DrawImage4(int scale) {
    const QSize size(77, 50);
    QImage image = NewPicture(size, scale, Qt::white);
    QPainter painter;
    BeginPainting(painter, image, scale);
    DrawEuropeanField(painter, DrawFrame(painter, size, true));
    return image;
}

// Bands of 10, 21 and 10 rows: red, yellow, red.
QImage DrawImage5(int scale) {
    const QSize size(75, 51);
    QImage image = NewPicture(size, scale, Qt::white);
    QPainter painter;
    BeginPainting(painter, image, scale);
    const QRectF field = DrawFrame(painter, size, true);
    painter.fillRect(field, QColor(255, 0, 0));
    painter.fillRect(QRectF(field.left(), field.top() + 10, field.width(), 21),
                     QColor(255, 255, 0));
    return image;
}

} // namespace trumbel::art
