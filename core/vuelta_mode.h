// "La vuelta": the ways the change can be paid, and one table of all that
// names or follows from each: its item in the window's radio group, its
// words, how vuelta asks for it, and whether it pays notes. A way added to
// the enum stops the build at RowOf (-Werror=switch) until it has a case,
// then at the check below until it has its row, and at every other switch
// on the mode until each handles it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace trumbel {

enum class VueltaMode { CoinsOnly, CoinsAndNotes };

struct VueltaModeFacts {
    VueltaMode mode;
    std::string_view words;    // the item's caption, which the sheets repeat
    std::string_view flag;     // vuelta's option choosing it; none for the one it starts with
    std::string_view fileWord; // its word on a line of purchases
    bool paysNotes;            // notes as well as coins
};

// In the order of the group's items: a mode's row is its item index.
inline constexpr std::array<VueltaModeFacts, 2> kVueltaModes{{
    {VueltaMode::CoinsOnly, "Sólo monedas", "--solo-monedas", "monedas", false},
    {VueltaMode::CoinsAndNotes, "Monedas y billetes", "", "billetes", true},
}};

inline constexpr std::size_t kNoVueltaRow = kVueltaModes.size() + 1;

constexpr std::size_t RowOf(VueltaMode mode) {
    switch (mode) {
    case VueltaMode::CoinsOnly:
        return 0;
    case VueltaMode::CoinsAndNotes:
        return 1;
    }
    return kNoVueltaRow;
}

// Each row stands where RowOf puts its mode, and the enum has no value past
// the last row.
constexpr bool VueltaRowsInPlace() {
    for (std::size_t row = 0; row < kVueltaModes.size(); ++row)
        if (RowOf(kVueltaModes[row].mode) != row)
            return false;
    return RowOf(static_cast<VueltaMode>(kVueltaModes.size())) == kNoVueltaRow;
}
static_assert(VueltaRowsInPlace(), "every mode of La vuelta needs its row in kVueltaModes");

constexpr const VueltaModeFacts& FactsOf(VueltaMode mode) {
    return kVueltaModes[RowOf(mode)];
}

// The mode's item in the "La vuelta" group.
constexpr int ItemOf(VueltaMode mode) {
    return static_cast<int>(RowOf(mode));
}

// The one way from the group's ItemIndex to a mode: none when no item is
// selected (-1).
constexpr std::optional<VueltaMode> VueltaModeAtItem(int itemIndex) {
    if (itemIndex < 0 || static_cast<std::size_t>(itemIndex) >= kVueltaModes.size())
        return std::nullopt;
    return kVueltaModes[static_cast<std::size_t>(itemIndex)].mode;
}

} // namespace trumbel
