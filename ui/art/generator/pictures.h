// The pictures of the main window, each drawn at a whole-number scale
// (1 for the ordinary bitmap, 2 for high-density screens).
#pragma once

#include <QImage>

#include "art/drawing/money.h"

namespace trumbel::art {

QImage DrawImage1(int scale); // the 1-euro coin, 89 x 89
QImage DrawImage2(int scale); // the 1000-peseta note, 134 x 69
QImage DrawImage3(int scale); // all coins and notes, 667 x 224
QImage DrawImage4(int scale); // the European flag, 77 x 50
QImage DrawImage5(int scale); // the Spanish flag, 75 x 51

} // namespace trumbel::art
