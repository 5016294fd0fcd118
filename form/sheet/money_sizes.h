// The euro coins and notes on a printed sheet: the notes in their real
// proportions to each other, the coins in theirs, each row at a scale of its
// own. At the notes' scale a coin would be a dot a few millimetres wide that
// only its caption tells apart; at the coins' scale the notes would not fit.
#pragma once

#include <array>

namespace trumbel::print {

struct Size {
    double width, height;
};

// Millimetres on paper for a millimetre in the hand. The notes' scale is
// about the largest at which the seven notes fit side by side across a
// block; the coins' makes the 1-cent coin 9 mm wide, a coin a pupil
// recognises without its caption, while a 5-euro note is still drawn wider,
// and larger, than a 2-euro coin.
constexpr double kNoteScale = 0.17;
constexpr double kCoinScale = 0.555;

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
    return {NoteSize(euros).width * kNoteScale, NoteSize(euros).height * kNoteScale};
}

// A coin at `scale`: kCoinScale, or larger where the coins have a block to
// themselves.
constexpr Size CoinSizeAtScale(int cents, double scale = kCoinScale) {
    return {CoinDiameter(cents) * scale, CoinDiameter(cents) * scale};
}

// The largest coin and note, which set the heights of their rows.
constexpr double kTallestNote = NoteSize(500).height * kNoteScale;
constexpr double kLargestCoinDiameter = 25.75;

static_assert(CoinDiameter(1) * kCoinScale >= 9, "a 1-cent coin at least 9 mm wide");
static_assert(NoteSizeAtScale(5).width > CoinSizeAtScale(200).width &&
                  NoteSizeAtScale(5).width * NoteSizeAtScale(5).height >
                      CoinSizeAtScale(200).width * CoinSizeAtScale(200).width,
              "a 5-euro note drawn larger than a 2-euro coin");

// The seven notes side by side, without gaps.
constexpr double NotesWidthAtScale() {
    double width = 0;
    for (int euros : kNoteValuesLargestFirst)
        width += NoteSizeAtScale(euros).width;
    return width;
}
constexpr double kNotesWidthAtScale = NotesWidthAtScale();

} // namespace trumbel::print
