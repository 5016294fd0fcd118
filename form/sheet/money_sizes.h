// The euro coins and notes at one scale on a printed sheet: their real sizes
// in millimetres, reduced alike, so a 5-euro note stands well above a 2-euro
// coin as it does in the hand. The scale is the largest at which the seven
// notes fit side by side across a block.
#pragma once

#include <array>

namespace trumbel::print {

struct Size {
    double width, height;
};

// Millimetres on paper for a millimetre in the hand.
constexpr double kMoneyScale = 0.17;

// The notes' values in euros, largest first, as a block's row shows them.
constexpr std::array<int, 7> kNoteValuesLargestFirst = {500, 200, 100, 50, 20, 10, 5};

// The real size of the note of `euros` (the 500 of the first series, the
// others of the series in circulation).
constexpr Size NoteSize(int euros) {
    switch (euros) {
    case 5:
        return {120, 62};
    case 10:
        return {127, 67};
    case 20:
        return {133, 72};
    case 50:
        return {140, 77};
    case 100:
        return {147, 77};
    case 200:
        return {153, 77};
    default:
        return {160, 82};
    }
}

// The real diameter of the coin of `cents`.
constexpr double CoinDiameter(int cents) {
    switch (cents) {
    case 1:
        return 16.25;
    case 2:
        return 18.75;
    case 5:
        return 21.25;
    case 10:
        return 19.75;
    case 20:
        return 22.25;
    case 50:
        return 24.25;
    case 100:
        return 23.25;
    default:
        return 25.75;
    }
}

constexpr Size NoteSizeAtScale(int euros) {
    return {NoteSize(euros).width * kMoneyScale, NoteSize(euros).height * kMoneyScale};
}

constexpr Size CoinSizeAtScale(int cents) {
    return {CoinDiameter(cents) * kMoneyScale, CoinDiameter(cents) * kMoneyScale};
}

// The seven notes side by side, without gaps.
constexpr double NotesWidthAtScale() {
    double width = 0;
    for (int euros : kNoteValuesLargestFirst)
        width += NoteSizeAtScale(euros).width;
    return width;
}
constexpr double kNotesWidthAtScale = NotesWidthAtScale();

} // namespace trumbel::print
