// The form's own description: each currency field's settings and the state
// a new window starts in. The window's drawing table (form/layout) takes
// what it draws of the start state from here, and the fields' settings stay
// here alone: every front end builds its fields from the form.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/change_view.h"
#include "core/denominations.h"

namespace trumbel {

struct FieldSettings {
    CurrencyField field;
    std::string_view displayFormat;
    unsigned decimalPlaces;
    bool formatOnEditing;
};

inline constexpr std::array<FieldSettings, 4> kFieldSettings{{
    {CurrencyField::CurrencyEdit1, "0,0.00 euros;-0,00.00 euros", 2, true}, // the change
    {CurrencyField::CurrencyEdit2, "0,0. ptas;-0,0. ptas", 1, true},        // pesetas
    {CurrencyField::CurrencyEdit3, ",0.00 euros;-,0.00 euros", 2, true},    // the price
    {CurrencyField::CurrencyEdit4, ",0.00 ;-,0.00 ", 2, true},              // handed over
}};

// The captions the labels the breakdown writes start with, indexed by
// BreakdownLabel: the two hidden labels of the text round trip show their
// own names, every count kStartCount ("0").
inline constexpr std::size_t kBreakdownLabelCount =
    static_cast<std::size_t>(BreakdownLabel::cent50) + 1;
inline constexpr std::array<std::string_view, kBreakdownLabelCount> kStartCaptions{
    "Label1",    "Label2",    kStartCount, kStartCount, kStartCount, kStartCount,
    kStartCount, kStartCount, kStartCount, kStartCount, kStartCount, kStartCount,
    kStartCount, kStartCount, kStartCount, kStartCount, kStartCount};

constexpr std::string_view StartCaption(BreakdownLabel label) {
    return kStartCaptions[static_cast<std::size_t>(label)];
}

// The rest of a new window: euros checked, coins and notes, no shortfall,
// the change in the window's text colour.
struct FormStart {
    CurrencyButton checked;
    VueltaMode vuelta; // its item selected in "La vuelta"
    bool faltaVisible;
    ChangeColor changeColor;
};
inline constexpr FormStart kFormStart{CurrencyButton::Euros, VueltaMode::CoinsAndNotes, false,
                                      ChangeColor::clWindowText};

constexpr bool StartsChecked(CurrencyButton button) {
    return button == kFormStart.checked;
}

} // namespace trumbel
