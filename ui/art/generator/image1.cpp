// The 1-euro coin on the window's face grey.
#include "art/drawing/canvas.h"
#include "pictures.h"

namespace trumbel::art {

QImage DrawImage1(int scale) {
    QImage image = NewPicture({89, 89}, scale, kFlatGrey);
    QPainter painter;
    BeginPainting(painter, image, scale);
    DrawCoin(painter, QRectF(0, 0, 89, 89), 100);
    return image;
}

} // namespace trumbel::art
