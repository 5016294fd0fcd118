// The main window described as data: one table of controls per parent, in
// creation order (which is also the paint order of overlapping controls of a
// parent), with every position, size, text, font, colour and setting. No
// toolkit types here: the Qt window builds itself from these tables and the
// tests check it against them.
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

struct FontSpec {
    Face face;
    int height; // negative: character height in pixels, without internal leading
    bool bold;
    bool italic;
    NamedColor color;
};

struct ControlSpec {
    std::string_view name;
    ControlKind kind;
    int left, top, width, height;
    std::string_view text = {};        // caption; for a radio group, its caption
    std::optional<FontSpec> font = {}; // none: the parent's font
    bool transparent = false;          // labels: draw only the text
    bool visible = true;
    int tabOrder = -1;                            // windowed controls
    std::string_view picture = {};                // pictures: the art's file name
    std::optional<CurrencyField> field = {};      // currency fields
    std::optional<BreakdownLabel> label = {};     // labels the breakdown writes
    bool checked = false;                         // radio buttons
    std::span<const std::string_view> items = {}; // radio group items
    int itemIndex = -1;                           // radio group selection
    std::span<const ControlSpec> children = {};
};

struct WindowSpec {
    std::string_view name;
    std::string_view caption;
    int left, top, width, height;  // outer size: frame and title bar included
    int clientWidth, clientHeight; // the area the controls reach
    FontSpec font;
    NamedColor color;
    std::span<const ControlSpec> controls;
};

extern const WindowSpec kTrumbelWindow;

// Depth-first, parents before their children, in creation order.
template <typename Visit>
void ForEachControl(std::span<const ControlSpec> controls, const ControlSpec* parent,
                    Visit&& visit) {
    for (const ControlSpec& c : controls) {
        visit(c, parent);
        ForEachControl(c.children, &c, visit);
    }
}

// The control named `name`, anywhere in the window; null if none.
const ControlSpec* FindControl(std::string_view name);

} // namespace trumbel
