// The main window described as data: one table of controls per parent, in
// creation order (which is also the paint order of overlapping controls of a
// parent), with every position, size, text, font and colour. What the form
// owns, the currency fields' settings and every start state (the captions
// the breakdown writes, the checked button, the selected item, the hidden
// warning), the table takes from the form (form_wiring.h) rather than
// repeating it. No toolkit types here: the Qt window builds itself from
// these tables and the tests check it against them.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "core/change_view.h"
#include "core/denominations.h"

namespace trumbel {

enum class ControlKind { Label, Picture, Panel, GroupBox, RadioButton, RadioGroup, CurrencyBox };

enum class NamedColor {
    clBlack,
    clMaroon,
    clNavy,
    clTeal,
    clGray,
    clRed,
    clBlue,
    clAqua,
    clWhite,
    clWindowText,
    clWindow,
    clBtnFace,
};

struct Rgb {
    std::uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};

// The colours the window is painted in. The desktop colours are fixed to a
// classic light palette rather than taken from the desktop theme: the
// pictures' flat grey background must blend into the window's button face,
// and a classroom tool should look the same on every machine, dark theme or
// not. Button face (212, 208, 200), window white, window text black.
Rgb ColorOf(NamedColor color);

// The two faces of the layout; the window resolves them to installed fonts.
enum class Face { MSSansSerif, Arial };

struct FontDescription {
    Face face;
    int height; // negative: character height in pixels, without internal leading
    bool bold;
    bool italic;
    NamedColor color;
};

// A rectangle in the parent's client coordinates.
struct Box {
    int left, top, width, height;
    bool operator==(const Box&) const = default;
};

struct ControlDescription {
    std::string_view name;
    ControlKind kind;
    int left, top, width, height;
    std::string_view text = {};               // caption; for a radio group, its caption
    std::optional<FontDescription> font = {}; // none: the parent's font
    bool transparent = false;                 // labels: draw only the text
    bool visible = true;
    int tabOrder = -1;                            // windowed controls
    std::string_view picture = {};                // pictures: the art's file name
    std::optional<CurrencyField> field = {};      // currency fields: their settings are the form's
    std::optional<BreakdownLabel> label = {};     // labels the breakdown writes
    std::optional<CurrencyButton> button = {};    // the currency radio buttons
    bool checked = false;                         // radio buttons
    std::span<const std::string_view> items = {}; // radio group items
    int itemIndex = -1;                           // radio group selection
    std::span<const ControlDescription> children = {};
};

struct WindowDescription {
    std::string_view name;
    std::string_view caption;
    int left, top, width, height; // outer size: frame and title bar included
    int frameWidth, titleHeight;  // the sizeable frame's border, the title bar
    FontDescription font;
    NamedColor color;
    std::span<const ControlDescription> controls;
    std::string_view activeControl; // the control the window gives its first focus to

    // The client area inside the frame and below the title bar.
    constexpr int ClientWidth() const { return width - 2 * frameWidth; }
    constexpr int ClientHeight() const { return height - 2 * frameWidth - titleHeight; }
};

extern const WindowDescription kTrumbelWindow;

// The controls the change calculation shows or reads besides the fields and
// the labels it writes: the shortfall warning and the "La vuelta" choice.
inline constexpr std::string_view kFaltaName = "FALTA";
inline constexpr std::string_view kVueltaName = "RadioGroup1";

// Width and height of the area the window's visible controls reach from
// the client area's top-left corner: below it, the window scrolls.
struct Extent {
    int width, height;
    bool operator==(const Extent&) const = default;
};
Extent ControlsReach(const WindowDescription& window);

// Where a radio group puts its item `index`: one under the other in a
// single column inside its frame, below the caption, all the same height.
Box RadioItemBox(const ControlDescription& group, std::size_t index);

// Depth-first, parents before their children, in creation order.
template <typename Visit>
void ForEachControl(std::span<const ControlDescription> controls, const ControlDescription* parent,
                    Visit&& visit) {
    for (const ControlDescription& c : controls) {
        visit(c, parent);
        ForEachControl(c.children, &c, visit);
    }
}

// The control named `name`, anywhere in the window; null if none.
const ControlDescription* FindControl(std::string_view name);

} // namespace trumbel
