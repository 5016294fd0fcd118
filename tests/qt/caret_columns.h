// How wide a focused, empty field's caret is drawn: the columns holding
// caret-dark pixels inside the field, leaving out `columnsInset` columns
// on the left and right and `rowsInset` rows at the top and bottom (its
// edge and margins), where only the caret is.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace trumbel {

inline int CaretColumns(QWidget& field, int columnsInset, int rowsInset) {
    const QImage image = field.grab().toImage();
    int columns = 0;
    for (int x = columnsInset; x < image.width() - columnsInset; ++x)
        for (int y = rowsInset; y < image.height() - rowsInset; ++y) {
            const QColor c = image.pixelColor(x, y);
            if (c.red() < 60 && c.green() < 60 && c.blue() < 60) {
                ++columns;
                break;
            }
        }
    return columns;
}

} // namespace trumbel
