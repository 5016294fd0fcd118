// The euro coins and notes as the program draws them, at any size: the
// window's pictures and the printed sheets use these same drawings.
#pragma once

#include <QPainter>
#include <QRectF>

namespace trumbel::art {

// The value side of a euro coin of `cents` (1 ... 200) inside `box`.
void DrawCoin(QPainter& painter, const QRectF& box, int cents);

// The front of a euro note of `euros` (5 ... 500) filling `box`.
void DrawEuroNote(QPainter& painter, const QRectF& box, int euros);

} // namespace trumbel::art
