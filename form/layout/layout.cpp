/*
 * Holds the window as compile-time tables and answers questions about descriptions: a named
 * colour's RGB value, how far the visible controls reach, where a radio item sits and which
 * control bears a name. A parent's entry points to its children's array through a span, so the
 * tables stand innermost first: currency buttons, the two panels, then the window. Start captions,
 * the checked button and the selected item are worked out from the form's wiring while compiling,
 * so nothing is filled in at run time. The functions at the end only read.
 */
#include "form/layout/layout.h"

#include <algorithm>
#include <array>

#include "form/model/form_wiring.h"

namespace trumbel {

// The switch has no default, so a compiler that checks enum switches can point out a colour added
// to NamedColor but not here. A value outside the enumerators falls through to black.
Rgb ColorOf(NamedColor color) {
    switch (color) {
    case NamedColor::clBlack:
        return {0, 0, 0};
    case NamedColor::clMaroon:
        return {128, 0, 0};
    case NamedColor::clNavy:
        return {0, 0, 128};
    case NamedColor::clTeal:
        return {0, 128, 128};
    case NamedColor::clGray:
        return {128, 128, 128};
    case NamedColor::clRed:
        return {255, 0, 0};
    case NamedColor::clBlue:
        return {0, 0, 255};
    case NamedColor::clAqua:
        return {0, 255, 255};
    case NamedColor::clWhite:
        return {255, 255, 255};
    case NamedColor::clWindowText:
        return {0, 0, 0};
    case NamedColor::clWindow:
        return {255, 255, 255};
    case NamedColor::clBtnFace:
        return {212, 208, 200};
    }
    return {0, 0, 0};
}

namespace {

using enum ControlKind;
using enum NamedColor;
using enum Face;
using BL = BreakdownLabel;
using CF = CurrencyField;

// A control without a font takes its parent's, and this one is the root. Changing it also changes
// the controls that inherit it, such as Label1 and Label2.
constexpr FontDescription kWindowFont{MSSansSerif, -11, false, false, clWindowText};
constexpr FontDescription kCountFont{MSSansSerif, -24, true, false, clMaroon};
constexpr FontDescription kQuestionFont{MSSansSerif, -19, true, false, clMaroon};
constexpr FontDescription kHeadlineFont{MSSansSerif, -32, false, false, clGray};
constexpr FontDescription kSchoolFont{MSSansSerif, -13, true, true, clNavy};
constexpr FontDescription kLevelsFont{MSSansSerif, -16, false, false, clWhite};
constexpr FontDescription kLargeFieldFont{Arial, -29, false, false, clWindowText};

// A count label: transparent maroon digits under its coin or note.
constexpr ControlDescription Count(std::string_view name, BL label, int left, int top) {
    // Only name, label and position vary between coins and notes. StartCaption supplies the text,
    // so the labels begin with what the form's start state says rather than with a second copy of
    // it.
    return {.name = name,
            .kind = Label,
            .left = left,
            .top = top,
            .width = 15,
            .height = 29,
            .text = StartCaption(label),
            .font = kCountFont,
            .transparent = true,
            .label = label};
}

// Positions count from the group box's corner, not the panel's. Neither button sets a font, so
// both take the bold teal of the Moneda box.
constexpr std::array<ControlDescription, 2> kMonedaControls{{
    {.name = "Pesetas",
     .kind = RadioButton,
     .left = 8,
     .top = 16,
     .width = 73,
     .height = 25,
     .text = "Pesetas",
     .tabOrder = 0,
     .button = CurrencyButton::Pesetas,
     .checked = StartsChecked(CurrencyButton::Pesetas)},
    {.name = "Euros",
     .kind = RadioButton,
     .left = 8,
     .top = 40,
     .width = 57,
     .height = 17,
     .text = "Euros",
     .tabOrder = 1,
     .button = CurrencyButton::Euros,
     .checked = StartsChecked(CurrencyButton::Euros)},
}};

// Creation order and tab order are separate: tabOrder runs from the Moneda box to CurrencyEdit4 to
// CurrencyEdit3, although CurrencyEdit3 stands highest of the three. Moving an entry changes
// painting, not its tabOrder.
constexpr std::array<ControlDescription, 5> kPanel1Controls{{
    {.name = "Label3",
     .kind = Label,
     .left = 8,
     .top = 8,
     .width = 267,
     .height = 24,
     .text = "¿Cuanto cuesta tu compra..?",
     .font = kQuestionFont},
    {.name = "Label4",
     .kind = Label,
     .left = 104,
     .top = 104,
     .width = 176,
     .height = 24,
     .text = "¿Cuanto entregas?",
     .font = kQuestionFont},
    {.name = "Moneda",
     .kind = GroupBox,
     .left = 8,
     .top = 112,
     .width = 89,
     .height = 65,
     .text = "Moneda",
     .font = FontDescription{MSSansSerif, -11, true, false, clTeal},
     .tabOrder = 0,
     .children = kMonedaControls},
    {.name = "CurrencyEdit4",
     .kind = CurrencyBox,
     .left = 120,
     .top = 136,
     .width = 153,
     .height = 33,
     .font = FontDescription{MSSansSerif, -19, true, false, clBlack},
     .tabOrder = 1,
     .field = CF::CurrencyEdit4},
    {.name = "CurrencyEdit3",
     .kind = CurrencyBox,
     .left = 16,
     .top = 40,
     .width = 257,
     .height = 49,
     .font = FontDescription{Arial, -29, false, false, clBlack},
     .tabOrder = 2,
     .field = CF::CurrencyEdit3},
}};

// Label9 and Label10 make one heading with a shadow. The maroon copy at (14, 41) is created later
// and so painted over the white one at (16, 40), leaving white visible 2 pixels to the right and 1
// above. Label10 must stay second and transparent, or its background would cover the white text.
constexpr std::array<ControlDescription, 4> kPanel2Controls{{
    {.name = "Label8",
     .kind = Label,
     .left = 16,
     .top = 8,
     .width = 244,
     .height = 16,
     .text = "Aula de Informática Colegio Tesmar",
     .font = kSchoolFont},
    {.name = "Label9",
     .kind = Label,
     .left = 16,
     .top = 40,
     .width = 169,
     .height = 20,
     .text = "ESO / BACHILLERATO",
     .font = kLevelsFont},
    {.name = "Label10",
     .kind = Label,
     .left = 14,
     .top = 41,
     .width = 169,
     .height = 20,
     .text = "ESO / BACHILLERATO",
     .font = FontDescription{MSSansSerif, -16, false, false, clMaroon},
     .transparent = true},
    {.name = "Label12",
     .kind = Label,
     .left = 16,
     .top = 24,
     .width = 105,
     .height = 16,
     .text = "Curso 2001/02",
     .font = kSchoolFont,
     .transparent = true},
}};

// The radio group's items are a span, which owns nothing, so the words need an array that outlives
// the table. Item i is mode i of kVueltaModes, and the length follows that list.
constexpr auto kVueltaItems = [] {
    std::array<std::string_view, kVueltaModes.size()> items{};
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i] = kVueltaModes[i].words;
    return items;
}();

// Image3 must stay before the count labels, which are painted on top of it, and Label5 before
// Label11, its transparent aqua copy 2 pixels right and 1 down. The size is written out: a 33rd
// entry would not compile, but removing one without lowering the number leaves a nameless blank
// control at the end.
constexpr std::array<ControlDescription, 32> kWindowControls{{
    {.name = "Image1",
     .kind = Picture,
     .left = 360,
     .top = 320,
     .width = 89,
     .height = 89,
     .picture = "image1.png"},
    {.name = "Image2",
     .kind = Picture,
     .left = 312,
     .top = 432,
     .width = 137,
     .height = 73,
     .picture = "image2.png"},
    {.name = "Image3",
     .kind = Picture,
     .left = 24,
     .top = 56,
     .width = 673,
     .height = 217,
     .picture = "image3.png"},
    Count("cent1", BL::cent1, 47, 152),
    Count("cent2", BL::cent2, 112, 152),
    Count("cent5", BL::cent5, 184, 152),
    Count("cent10", BL::cent10, 264, 152),
    Count("cent20", BL::cent20, 352, 152),
    Count("cent50", BL::cent50, 440, 152),
    Count("euro1", BL::euro1, 536, 152),
    Count("euro2", BL::euro2, 632, 152),
    Count("euro5", BL::euro5, 64, 248),
    Count("euro10", BL::euro10, 144, 248),
    Count("euro20", BL::euro20, 240, 248),
    Count("euro50", BL::euro50, 328, 248),
    Count("euro100", BL::euro100, 424, 248),
    Count("euro200", BL::euro200, 520, 248),
    Count("euro500", BL::euro500, 624, 248),
    {.name = "Label1",
     .kind = Label,
     .left = 312,
     .top = 328,
     .width = 41,
     .height = 25,
     .text = StartCaption(BL::Label1),
     .visible = false,
     .label = BL::Label1},
    {.name = "Label2",
     .kind = Label,
     .left = 312,
     .top = 352,
     .width = 41,
     .height = 25,
     .text = StartCaption(BL::Label2),
     .visible = false,
     .label = BL::Label2},
    {.name = "Label5",
     .kind = Label,
     .left = 300,
     .top = 8,
     .width = 266,
     .height = 37,
     .text = "La vuelta en Euros",
     .font = kHeadlineFont},
    {.name = "Label6",
     .kind = Label,
     .left = 472,
     .top = 312,
     .width = 153,
     .height = 24,
     .text = "Te devuelven ...",
     .font = kQuestionFont},
    {.name = "Label7",
     .kind = Label,
     .left = 480,
     .top = 416,
     .width = 101,
     .height = 24,
     .text = "que son ...",
     .font = kQuestionFont},
    {.name = kFaltaName,
     .kind = Label,
     .left = 223,
     .top = 277,
     .width = 305,
     .height = 37,
     .text = "¡ FALTA DINERO !",
     .font = FontDescription{MSSansSerif, -32, true, true, clRed},
     .visible = kFormStart.faltaVisible},
    {.name = "Label11",
     .kind = Label,
     .left = 302,
     .top = 9,
     .width = 266,
     .height = 37,
     .text = "La vuelta en Euros",
     .font = FontDescription{MSSansSerif, -32, false, false, clAqua},
     .transparent = true},
    {.name = "Image4",
     .kind = Picture,
     .left = 632,
     .top = 296,
     .width = 81,
     .height = 57,
     .picture = "image4.png"},
    {.name = "Image5",
     .kind = Picture,
     .left = 632,
     .top = 400,
     .width = 81,
     .height = 57,
     .picture = "image5.png"},
    {.name = "CurrencyEdit2",
     .kind = CurrencyBox,
     .left = 456,
     .top = 448,
     .width = 257,
     .height = 49,
     .font = kLargeFieldFont,
     .tabOrder = 0,
     .field = CF::CurrencyEdit2},
    {.name = "Panel1",
     .kind = Panel,
     .left = 16,
     .top = 328,
     .width = 289,
     .height = 193,
     .font = kWindowFont,
     .tabOrder = 1,
     .children = kPanel1Controls},
    {.name = "CurrencyEdit1",
     .kind = CurrencyBox,
     .left = 456,
     .top = 344,
     .width = 257,
     .height = 49,
     .font = kLargeFieldFont,
     .tabOrder = 2,
     .field = CF::CurrencyEdit1},
    {.name = "Panel2",
     .kind = Panel,
     .left = 5,
     .top = 8,
     .width = 268,
     .height = 65,
     .font = kWindowFont,
     .tabOrder = 3,
     .children = kPanel2Controls},
    {.name = kVueltaName,
     .kind = RadioGroup,
     .left = 584,
     .top = 0,
     .width = 137,
     .height = 57,
     .text = "La vuelta",
     .font = FontDescription{MSSansSerif, -11, true, false, clBlue},
     .tabOrder = 4,
     .items = kVueltaItems,
     .itemIndex = ItemOf(kFormStart.vuelta)},
}};

} // namespace

// Outer size 732 × 556 with a classic sizeable frame (4 pixels each side)
// and title bar (19 pixels): a client area of 724 × 529.
constexpr WindowDescription kTrumbelWindow{
    .name = "Trumbel",
    .caption = "Trumbel",
    .left = 184,
    .top = 108,
    .width = 732,
    .height = 556,
    .frameWidth = 4,
    .titleHeight = 19,
    .font = kWindowFont,
    .color = clBtnFace,
    .controls = kWindowControls,
    .activeControl = "CurrencyEdit2",
};

// 732 - 2 × 4 = 724 and 556 - 2 × 4 - 19 = 529; a change to the outer size or the frame stops the
// build here.
static_assert(kTrumbelWindow.ClientWidth() == 724 && kTrumbelWindow.ClientHeight() == 529);

// Only top-level controls count, because children's positions are relative to their parent. For
// the Trumbel window the radio group reaches furthest right, 584 + 137 = 721, and Panel1 furthest
// down, 328 + 193 = 521, so both fit the 724 × 529 client area. With no visible control the result
// is 0 × 0.
Extent ControlsReach(const WindowDescription& window) {
    Extent reach{0, 0};
    for (const ControlDescription& c : window.controls)
        if (c.visible) {
            reach.width = std::max(reach.width, c.left + c.width);
            reach.height = std::max(reach.height, c.top + c.height);
        }
    return reach;
}

// The items start below the caption, 8 pixels in from the frame's left
// edge, and keep clear of its right and bottom lines.
Box RadioItemBox(const ControlDescription& group, std::size_t index) {
    constexpr int kItemsLeft = 8;
    constexpr int kItemsTop = 15;
    constexpr int kRightInset = 6;
    constexpr int kBottomInset = 3;
    // A group without items counts as one, which avoids dividing by zero.
    const int count = std::max(1, static_cast<int>(group.items.size()));
    // A group 57 pixels high has 57 - 15 - 3 = 39 left for items. Two items would get 19 each, at
    // tops 15 and 34, with the odd pixel left below the last.
    const int itemHeight = (group.height - kItemsTop - kBottomInset) / count;
    return {kItemsLeft, kItemsTop + static_cast<int>(index) * itemHeight,
            group.width - kItemsLeft - kRightInset, itemHeight};
}

// The walk does not stop at a match, so of two controls with the same name the later in
// depth-first order would win. The pointer leads into the constant tables above and stays valid
// for the whole run.
const ControlDescription* FindControl(std::string_view name) {
    const ControlDescription* found = nullptr;
    ForEachControl(kTrumbelWindow.controls, nullptr,
                   [&](const ControlDescription& c, const ControlDescription*) {
                       if (c.name == name)
                           found = &c;
                   });
    return found;
}

} // namespace trumbel
