// A printed page as a list of things to draw, in millimetres from the
// page's top left corner: what goes where is decided here, without a
// toolkit; a painter only renders the list.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "form/sheet/text_fit.h"

namespace trumbel::print {

struct Area {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// Red is a dark red, and grey a dark grey: on a monochrome printer both
// still stand out from the paper as clearly as black does.
enum class Ink { Black, Red, Grey };
enum class TextAlign { Left, Centre, Right };

// The smallest size a pupil reads a number or a name at on paper.
constexpr double kSmallestReadablePoints = 7;

// A line of text, vertically centred in its area; a text wider than its
// area is drawn smaller until it fits (see FitText), but never below
// `smallestPoints`: a text still too wide then takes a second line, or with
// Overflow::Cut is cut, ending in "…".
struct SheetText {
    Area area;
    std::string text; // UTF-8
    double points = 10;
    bool bold = false;
    Ink ink = Ink::Black;
    TextAlign align = TextAlign::Left;
    double smallestPoints = kSmallestReadablePoints;
    Overflow overflow = Overflow::Wrap;
};

// An empty box for a pupil to write in, or the frame of a message.
struct SheetBox {
    Area area;
};

// A thin line along the top edge of its area.
struct SheetRule {
    Area area;
};

// A tick mark filling a tick box.
struct SheetTick {
    Area area;
};

// A euro coin (value in cents) or note (value in euros) drawn to fill its area.
struct SheetMoney {
    Area area;
    int value = 0;
    bool note = false;
};

using SheetItem = std::variant<SheetText, SheetBox, SheetRule, SheetTick, SheetMoney>;

struct PageDrawing {
    // A4 portrait.
    double width = 210;
    double height = 297;
    std::vector<SheetItem> items;
};

} // namespace trumbel::print
