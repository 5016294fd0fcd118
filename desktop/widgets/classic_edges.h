// The edges of the classic 3-D look, drawn from a palette's light and dark
// roles: Light the highlight, Midlight the light (button face), Dark the
// shadow and Shadow the dark shadow. Every line is one logical pixel wide
// and filled as a rectangle inside the given box, so it covers exactly the
// box's outermost device pixels at any scale; a stroked line would be
// centred on the pixel boundary and drift inwards or outwards when scaled.
#pragma once

#include <QColor>
#include <QRect>

class QPainter;
class QPalette;

namespace trumbel {

// One ring of pixels on the inside of `box`: `topLeft` on the top row and
// left column, `bottomRight` on the bottom row and right column, which
// also take the top-right and bottom-left corner pixels.
void DrawTwoToneRing(QPainter& painter, const QRect& box, const QColor& topLeft,
                     const QColor& bottomRight);

// A 1-pixel raised bevel: highlight top and left, shadow bottom and right.
void DrawRaisedBevel(QPainter& painter, const QRect& box, const QPalette& palette);

// The 2-pixel sunken edge of an edit box: shadow and highlight outside,
// dark shadow and light inside.
constexpr int kSunkenEdgeWidth = 2;
void DrawSunkenEdge(QPainter& painter, const QRect& box, const QPalette& palette);

// An etched rectangle (a group's frame): a shadow line with a highlight
// line one pixel below and to the right of it.
void DrawEtchedFrame(QPainter& painter, const QRect& box, const QPalette& palette);

} // namespace trumbel
