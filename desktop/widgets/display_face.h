// Where a currency field without the focus draws its display text, in the
// coordinates of the box's client area (inside its 2-pixel sunken edge):
// right-aligned with a small gap, so a text wider than the field runs off
// on the left.
#pragma once

namespace trumbel {

// The box's left text margin, as Qt's line edit keeps it, and the border
// width the offsets are counted with: the field's single border, which
// the sunken edge draws outside the client area.
constexpr int kBoxTextMargin = 2;
constexpr int kBorderWidth = 1;

constexpr int DisplayTextLeft(int clientWidth, int textWidth) {
    return clientWidth - textWidth - (kBoxTextMargin + kBorderWidth) - 2;
}

constexpr int DisplayTextTop() {
    return kBorderWidth;
}

} // namespace trumbel
