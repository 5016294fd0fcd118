/*
 * Turns the window's constant description table into one JSON object, built as strings from the
 * inside out. WindowLayoutJson writes the window's own properties and hands the control tree to
 * AppendControls, which flattens it into a single array where each entry names its parent.
 * ControlJson writes the members that all kinds share and adds the picture or radio item members
 * only for those kinds. No state is kept between calls.
 */
#include "web/page_layout.h"

#include "form/layout/accessible_text.h"
#include "form/layout/layout.h"
#include "form/model/json_text.h"
#include "form/session/window_controls.h"

namespace trumbel {

namespace {

std::string KindName(ControlKind kind) {
    switch (kind) {
    case ControlKind::Label:
        return "Label";
    case ControlKind::Picture:
        return "Picture";
    case ControlKind::Panel:
        return "Panel";
    case ControlKind::GroupBox:
        return "GroupBox";
    case ControlKind::RadioButton:
        return "RadioButton";
    case ControlKind::RadioGroup:
        return "RadioGroup";
    case ControlKind::CurrencyBox:
        return "CurrencyBox";
    }
    // The switch has no default label, so a compiler that checks enum switches can point out a
    // kind added without a name. Such a value ends up here with an empty name.
    return "";
}

std::string ColorJson(NamedColor color) {
    const Rgb rgb = ColorOf(color);
    return "\"rgb(" + std::to_string(rgb.r) + "," + std::to_string(rgb.g) + "," +
           std::to_string(rgb.b) + ")\"";
}

std::string FontJson(const FontDescription& font) {
    // The sign is turned: a height of -11 is written as size 11.
    return "{\"size\":" + std::to_string(-font.height) + ",\"bold\":" + JsonBool(font.bold) +
           ",\"italic\":" + JsonBool(font.italic) + ",\"color\":" + ColorJson(font.color) + "}";
}

std::string BoxJson(int left, int top, int width, int height) {
    return "[" + std::to_string(left) + "," + std::to_string(top) + "," + std::to_string(width) +
           "," + std::to_string(height) + "]";
}

std::string ItemsJson(const ControlDescription& group) {
    std::string out = "[";
    for (std::size_t i = 0; i < group.items.size(); ++i) {
        const Box box = RadioItemBox(group, i);
        if (i > 0)
            out += ',';
        // The name is asked for by index alone, not by group, and the index runs from 0 in the
        // order of the items.
        out += "{\"name\":" + JsonString(VueltaItemName(static_cast<int>(i))) +
               ",\"text\":" + JsonString(group.items[i]) +
               ",\"box\":" + BoxJson(box.left, box.top, box.width, box.height) + "}";
    }
    return out + "]";
}

std::string PictureJson(const ControlDescription& c) {
    std::string out = ",\"picture\":" + JsonString(c.picture);
    // Both members are left out together when the picture has no words, so a reader has to test
    // for them.
    if (const std::optional<PictureWords> words = AccessiblePictureWords(c.picture))
        out += ",\"pictureName\":" + JsonString(words->name) +
               ",\"pictureDescription\":" + JsonString(words->description);
    return out;
}

std::string ControlJson(const ControlDescription& c, const ControlDescription* parent,
                        const FontDescription& font) {
    std::string out = "{\"name\":" + JsonString(c.name);
    out += ",\"parent\":" + (parent ? JsonString(parent->name) : "null");
    out += ",\"kind\":\"" + KindName(c.kind) + "\"";
    out += ",\"box\":" + BoxJson(c.left, c.top, c.width, c.height);
    out += ",\"text\":" + JsonString(c.text);
    out += ",\"font\":" + FontJson(font);
    out += ",\"transparent\":" + JsonBool(c.transparent);
    out += ",\"visible\":" + JsonBool(c.visible);
    out += ",\"tabOrder\":" + std::to_string(c.tabOrder);
    out += ",\"checked\":" + JsonBool(c.checked);
    out += ",\"decorative\":" + JsonBool(IsDecorativeCopy(c));
    out += ",\"shortfall\":" + JsonBool(IsShortfallWarning(c));
    out += ",\"count\":" + JsonBool(IsCountLabel(c));
    if (c.kind == ControlKind::Picture)
        out += PictureJson(c);
    if (c.kind == ControlKind::RadioGroup)
        out += ",\"items\":" + ItemsJson(c) + ",\"itemIndex\":" + std::to_string(c.itemIndex);
    return out + "}";
}

// Each control's font: its own, or the one it inherits from its parents.
void AppendControls(std::span<const ControlDescription> controls, const ControlDescription* parent,
                    const FontDescription& font, std::string& out) {
    for (const ControlDescription& c : controls) {
        // A control's own font replaces the inherited one whole; the two are not merged.
        const FontDescription own = c.font.value_or(font);
        // The string starts as "[", so a size over 1 means an entry is already there. All levels
        // of the recursion append to the same string, so the test holds at any depth.
        if (out.size() > 1)
            out += ',';
        out += ControlJson(c, parent, own);
        // Children follow their parent at once, so a parent is already in the array when a child
        // names it: a panel P holding A, with B beside it, gives P, A, B.
        AppendControls(c.children, &c, own, out);
    }
}

} // namespace

std::string WindowLayoutJson() {
    const WindowDescription& w = kTrumbelWindow;
    std::string controls = "[";
    AppendControls(w.controls, nullptr, w.font, controls);
    controls += "]";
    return "{\"caption\":" + JsonString(w.caption) +
           ",\"clientWidth\":" + std::to_string(w.ClientWidth()) +
           ",\"clientHeight\":" + std::to_string(w.ClientHeight()) +
           ",\"color\":" + ColorJson(w.color) + ",\"font\":" + FontJson(w.font) +
           ",\"controls\":" + controls + "}";
}

} // namespace trumbel
