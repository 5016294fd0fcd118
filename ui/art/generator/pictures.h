// The pictures of the main window, each drawn at a whole-number scale
// (1 for the ordinary bitmap, 2 for high-density screens).
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>

namespace trumbel::art {

QImage DrawImage1(int scale); // the 1-euro coin, 89 x 89
QImage DrawImage2(int scale); // the 1000-peseta note, 134 x 69
QImage DrawImage3(int scale); // all coins and notes, 667 x 224
QImage DrawImage4(int scale); // the European flag, 77 x 50
QImage DrawImage5(int scale); // the Spanish flag, 75 x 51

// The value side of a euro coin of `cents` (1 ... 200) inside `box`.
void DrawCoin(QPainter& painter, const QRectF& box, int cents);

// The front of a euro note of `euros` (5 ... 500) filling `box`.
void DrawEuroNote(QPainter& painter, const QRectF& box, int euros);

} // namespace trumbel::art
