// The controls of the window that take the keyboard focus, read once from
// the window's table: the four currency fields, the two currency buttons
// and the two items of "La vuelta", in the order Tab visits them, each with
// where it lies in the window (the arrow keys move among radio buttons by
// position).
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/change_view.h"
#include "form/layout/layout.h"

namespace trumbel {

enum class ControlRole { Field, CurrencyButton, VueltaItem };

struct FocusableControl {
    std::string name; // as the window names it; "RadioGroup1.0" for an item
    ControlRole role;
    std::optional<CurrencyField> field;
    std::optional<CurrencyButton> button;
    int item = -1;          // the item of "La vuelta"
    Box box;                // in the window's client area
    std::string_view group; // radio buttons with the same group move among each other
};

// Every focusable control, in Tab order: depth first through the window's
// table, each parent's controls by their TabOrder.
std::span<const FocusableControl> FocusableControls();

// The index of the control named `name` in FocusableControls(), or none.
std::optional<std::size_t> FocusableIndex(std::string_view name);
std::size_t FieldIndex(CurrencyField field);

// The name of the item `index` of "La vuelta" ("RadioGroup1.1").
std::string VueltaItemName(int index);

} // namespace trumbel
