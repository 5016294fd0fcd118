/*
 * Draws the edges of classic controls as rings one pixel thick in the palette's colours. They all
 * end in DrawTwoToneRing: one ring for a raised bevel, two nested ones for a sunken edge, two
 * shifted by a pixel for an etched frame.
 */
#include "desktop/widgets/classic_edges.h"

#include <QPainter>
#include <QPalette>

namespace trumbel {

namespace {

void DrawRing(QPainter& painter, const QRect& box, const QColor& color) {
    DrawTwoToneRing(painter, box, color, color);
}

} // namespace

void DrawTwoToneRing(QPainter& painter, const QRect& box, const QColor& topLeft,
                     const QColor& bottomRight) {
    if (box.isEmpty())
        return;
    // The top and left strips stop a pixel short, so the top right and bottom left corners take
    // the bottomRight colour: in a box 10 wide the top has 9 pixels.
    painter.fillRect(QRect(box.left(), box.top(), box.width() - 1, 1), topLeft);
    painter.fillRect(QRect(box.left(), box.top(), 1, box.height() - 1), topLeft);
    painter.fillRect(QRect(box.left(), box.bottom(), box.width(), 1), bottomRight);
    painter.fillRect(QRect(box.right(), box.top(), 1, box.height()), bottomRight);
}

void DrawRaisedBevel(QPainter& painter, const QRect& box, const QPalette& palette) {
    DrawTwoToneRing(painter, box, palette.color(QPalette::Light), palette.color(QPalette::Dark));
}

void DrawSunkenEdge(QPainter& painter, const QRect& box, const QPalette& palette) {
    DrawTwoToneRing(painter, box, palette.color(QPalette::Dark), palette.color(QPalette::Light));
    DrawTwoToneRing(painter, box.adjusted(1, 1, -1, -1), palette.color(QPalette::Shadow),
                    palette.color(QPalette::Midlight));
}

void DrawEtchedFrame(QPainter& painter, const QRect& box, const QPalette& palette) {
    // Light goes first, so the dark ring wins where the two cross.
    DrawRing(painter, box.adjusted(1, 1, 0, 0), palette.color(QPalette::Light));
    DrawRing(painter, box.adjusted(0, 0, -1, -1), palette.color(QPalette::Dark));
}

} // namespace trumbel
