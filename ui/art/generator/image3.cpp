// The coins-and-notes picture. Every coin and note keeps to its box, and the
// count label under it in the window stands on flat grey only: the window lays
// the labels at fixed places over this picture.
#include "art/drawing/canvas.h"
#include "pictures.h"

#include <QRect>

#include <algorithm>
#include <array>

namespace trumbel::art {

namespace {

struct Item {
    int value; // cents for coins, euros for notes
    bool note;
    QRect box;   // in the picture's pixels, inclusive edges
    QRect label; // where the window puts the count label
};

constexpr QRect Box(int left, int right, int top, int bottom) {
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The label's window position less the picture's own position (24, 56).
constexpr QRect Label(int left, int top) {
    return QRect(left - 24, top - 56, 15, 29);
}

const std::array<Item, 15> kItems{{
    {1, false, Box(11, 55, 43, 87), Label(47, 152)},
    {2, false, Box(66, 122, 35, 90), Label(112, 152)},
    {5, false, Box(131, 195, 27, 91), Label(184, 152)},
    {10, false, Box(211, 279, 27, 95), Label(264, 152)},
    {20, false, Box(299, 371, 19, 91), Label(352, 152)},
    {50, false, Box(387, 460, 19, 92), Label(440, 152)},
    {100, false, Box(475, 555, 11, 89), Label(536, 152)},
    {200, false, Box(571, 659, 3, 92), Label(632, 152)},
    {5, true, Box(11, 83, 139, 179), Label(64, 248)},
    {10, true, Box(91, 171, 139, 182), Label(144, 248)},
    {20, true, Box(179, 259, 139, 184), Label(240, 248)},
    {50, true, Box(267, 355, 139, 187), Label(328, 248)},
    {100, true, Box(363, 451, 139, 189), Label(424, 248)},
    {200, true, Box(459, 547, 139, 191), Label(520, 248)},
    {500, true, Box(555, 659, 139, 192), Label(624, 248)},
}};

// The 500 note's box reaches the first row of its label; the note stops one
// row short so the label's digit never lands on the note's edge.
QRectF DrawingArea(const Item& item) {
    QRect area = item.box;
    area.setBottom(std::min(area.bottom(), item.label.top() - 1));
    return QRectF(area.topLeft(), area.size());
}

} // namespace

QImage DrawImage3(int scale) {
    QImage image = NewPicture({667, 224}, scale, kFlatGrey);
    QPainter painter;
    BeginPainting(painter, image, scale);
    for (const Item& item : kItems) {
        if (item.note)
            DrawEuroNote(painter, DrawingArea(item), item.value);
        else
            DrawCoin(painter, DrawingArea(item), item.value);
    }
    return image;
}

} // namespace trumbel::art
