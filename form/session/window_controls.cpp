/*
 * Flattens the window's nested table of controls into one list of those that take the focus, with
 * boxes moved from parent to window coordinates. Visit walks the table and AddControl appends what
 * each entry contributes. The list is built on the first call of FocusableControls and does not
 * change afterwards, so its indexes can be kept; the lookups scan it.
 */
#include "form/session/window_controls.h"

#include <algorithm>
#include <vector>

namespace trumbel {

namespace {

Box Offset(Box box, int left, int top) {
    return {box.left + left, box.top + top, box.width, box.height};
}

void AddControl(const ControlDescription& c, int left, int top, std::string_view group,
                std::vector<FocusableControl>& out) {
    // The box in the table is relative to the parent, whose corner in the window is left, top.
    const Box box = Offset({c.left, c.top, c.width, c.height}, left, top);
    if (c.kind == ControlKind::CurrencyBox)
        out.push_back({std::string(c.name), ControlRole::Field, c.field, {}, -1, box, {}});
    if (c.kind == ControlKind::RadioButton)
        out.push_back(
            {std::string(c.name), ControlRole::CurrencyButton, {}, c.button, -1, box, group});
    // A radio group adds its items, not itself. Their boxes are relative to the group: with the
    // group at 120 in the window, an item at 8 lies at 128.
    if (c.kind == ControlKind::RadioGroup)
        for (std::size_t i = 0; i < c.items.size(); ++i)
            out.push_back({VueltaItemName(static_cast<int>(i)),
                           ControlRole::VueltaItem,
                           {},
                           {},
                           static_cast<int>(i),
                           Offset(RadioItemBox(c, i), box.left, box.top),
                           c.name});
}

void Visit(std::span<const ControlDescription> controls, int left, int top, std::string_view parent,
           std::vector<FocusableControl>& out) {
    // A control with a negative TabOrder is left out together with its children. The stable sort
    // keeps table order between equal values.
    std::vector<const ControlDescription*> ordered;
    for (const ControlDescription& c : controls)
        if (c.tabOrder >= 0)
            ordered.push_back(&c);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
    for (const ControlDescription* c : ordered) {
        AddControl(*c, left, top, parent, out);
        Visit(c->children, left + c->left, top + c->top, c->name, out);
    }
}

std::vector<FocusableControl> ReadControls() {
    std::vector<FocusableControl> controls;
    Visit(kTrumbelWindow.controls, 0, 0, {}, controls);
    return controls;
}

} // namespace

std::span<const FocusableControl> FocusableControls() {
    // Initialised once, even with several threads calling, and kept until the program ends, so the
    // spans returned stay valid.
    static const std::vector<FocusableControl> controls = ReadControls();
    return controls;
}

std::optional<std::size_t> FocusableIndex(std::string_view name) {
    const auto controls = FocusableControls();
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].name == name)
            return i;
    return std::nullopt;
}

std::size_t FieldIndex(CurrencyField field) {
    const auto controls = FocusableControls();
    // A control that is no field holds an empty optional, which equals no CurrencyField.
    for (std::size_t i = 0; i < controls.size(); ++i)
        if (controls[i].field == field)
            return i;
    return 0;
}

// AddControl names the items with this too, so FocusableIndex finds an item by the string returned
// here.
std::string VueltaItemName(int index) {
    return std::string(kVueltaName) + "." + std::to_string(index);
}

} // namespace trumbel
