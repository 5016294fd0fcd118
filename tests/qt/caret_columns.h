// How wide a focused, empty field's caret is drawn: the columns holding
// caret-dark pixels inside the field, leaving out `columnsInset` columns
// on the left and right and `rowsInset` rows at the top and bottom (its
// edge and margins), where only the caret is.
#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace trumbel {

inline bool CaretDark(const QColor& c) {
    return c.red() < 60 && c.green() < 60 && c.blue() < 60;
}

inline int CaretColumns(QWidget& field, int columnsInset, int rowsInset) {
    const QImage image = field.grab().toImage();
    int columns = 0;
    for (int x = columnsInset; x < image.width() - columnsInset; ++x)
        for (int y = rowsInset; y < image.height() - rowsInset; ++y) {
            if (CaretDark(image.pixelColor(x, y))) {
                ++columns;
                break;
            }
        }
    return columns;
}

// How tall it is drawn: the rows holding caret-dark pixels, with the same
// insets.
inline int CaretRows(QWidget& field, int columnsInset, int rowsInset) {
    const QImage image = field.grab().toImage();
    int rows = 0;
    for (int y = rowsInset; y < image.height() - rowsInset; ++y)
        for (int x = columnsInset; x < image.width() - columnsInset; ++x) {
            if (CaretDark(image.pixelColor(x, y))) {
                ++rows;
                break;
            }
        }
    return rows;
}

} // namespace trumbel
