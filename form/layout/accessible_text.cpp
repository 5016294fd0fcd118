/*
 * Puts into Spanish words what the window shows by position, picture or bare digit, and sorts the
 * layout's controls by the part they play for a screen reader. The texts about a purchase are
 * built from the snapshot passed in, the sorting from the static layout tables, so no state is
 * kept and no order of calls is needed. Controls are recognised by their layout names, so one
 * renamed in the layout alone loses its part here.
 */
#include "form/layout/accessible_text.h"

#include <array>

namespace trumbel {

namespace {

// The number is in the group's own unit, and only 1 takes the singular: "1 céntimo", "50
// céntimos", "1 euro".
std::string ValueWords(const Denomination& d) {
    const bool cents = d.group == DenominationGroup::Cents;
    const bool one = d.valueInGroup == 1;
    return std::to_string(d.valueInGroup) +
           (cents ? (one ? " céntimo" : " céntimos") : (one ? " euro" : " euros"));
}

struct NamedPicture {
    std::string_view file;
    PictureWords words;
};

// Keyed by the layout's picture file name; for a picture without an entry, PictureAccessible falls
// back to the toolkit's text.
constexpr std::array<NamedPicture, 5> kPictureWords{{
    {"image1.png",
     {"Moneda de 1 euro", "La cara común de la moneda de 1 euro, junto a la vuelta en euros"}},
    {"image2.png",
     {"Billete de 1000 pesetas", "Un billete de 1000 pesetas, junto a la vuelta en pesetas"}},
    {"image3.png",
     {"Monedas y billetes de euro",
      "Las ocho monedas y los siete billetes de euro, de 1 céntimo a 500 euros; bajo cada uno, "
      "cuántos hay en la vuelta"}},
    {"image4.png",
     {"Bandera de la Unión Europea",
      "Doce estrellas doradas en círculo sobre fondo azul, junto a la vuelta en euros"}},
    {"image5.png",
     {"Bandera de España", "Franjas roja, amarilla y roja, junto a la vuelta en pesetas"}},
}};

// The controls created under the same parent as `control`, in creation order.
std::span<const ControlDescription> SiblingsOf(const ControlDescription& control) {
    // The answer for a control without a parent: the top level of the layout.
    std::span<const ControlDescription> siblings = kTrumbelWindow.controls;
    ForEachControl(kTrumbelWindow.controls, nullptr,
                   [&](const ControlDescription& c, const ControlDescription* parent) {
                       // Compared by address, so `control` must be the table's own element; a copy
                       // would get the top level.
                       if (&c == &control && parent)
                           siblings = parent->children;
                   });
    return siblings;
}

} // namespace

// Noun and "ninguna" or "ningún" follow coin or note, the plural follows the count: three 20 euro
// notes give "3 billetes de 20 euros".
std::string AccessibleCountText(const Denomination& d, const ShownCount& count) {
    const bool coin = d.kind == DenominationKind::Coin;
    const std::string of = " de " + ValueWords(d);
    if (count.CountsNothing())
        return (coin ? "ninguna moneda" : "ningún billete") + of;
    const bool single = count.Count() == 1;
    const std::string noun =
        coin ? (single ? "moneda" : "monedas") : (single ? "billete" : "billetes");
    return count.Caption() + " " + noun + of;
}

std::string AccessibleChangeSummary(const PurchaseSnapshot& purchase) {
    if (purchase.moneyShort)
        return std::string(FindControl(kFaltaName)->text);
    std::string summary = "Te devuelven " + purchase.change.text;
    // A colon goes before the first count and commas before the rest; with nothing counted, the
    // text ends at the amount.
    const char* separator = ": ";
    // Runs from the table's last denomination to its first. The test precedes the decrement, so
    // the unsigned index is never used after wrapping. `counts` must keep the order of
    // kDenominations.
    for (std::size_t i = kDenominations.size(); i-- > 0;) {
        if (purchase.counts[i].CountsNothing())
            continue;
        summary += separator + AccessibleCountText(kDenominations[i], purchase.counts[i]);
        separator = ", ";
    }
    return summary;
}

std::string AccessibleOutcome(const PurchaseSnapshot& purchase) {
    if (purchase.moneyShort)
        return std::string(FindControl(kFaltaName)->text);
    return "Te devuelven " + purchase.change.text + ", que son " + purchase.pesetas.text;
}

bool IsCountLabel(const ControlDescription& control) {
    for (const Denomination& d : kDenominations)
        if (d.name == control.name)
            return true;
    return false;
}

std::string AccessibleFieldName(CurrencyField field, CurrencyButton handedOverIn) {
    switch (field) {
    case CurrencyField::CurrencyEdit1:
        return "Te devuelven, en euros";
    case CurrencyField::CurrencyEdit2:
        return "Que son, en pesetas";
    case CurrencyField::CurrencyEdit3:
        return "¿Cuanto cuesta tu compra?, en euros";
    case CurrencyField::CurrencyEdit4:
        return handedOverIn == CurrencyButton::Pesetas ? "¿Cuanto entregas?, en pesetas"
                                                       : "¿Cuanto entregas?, en euros";
    }
    // Reached only by a value without a case; with no default, compilers can warn of an enumerator
    // left out.
    return {};
}

// The numbers in the names need not agree: Label6 captions CurrencyEdit1.
std::optional<CurrencyField> CaptionedField(const ControlDescription& control) {
    struct Captioned {
        std::string_view caption;
        CurrencyField field;
    };
    static constexpr std::array<Captioned, 4> kCaptions{{
        {"Label3", CurrencyField::CurrencyEdit3},
        {"Label4", CurrencyField::CurrencyEdit4},
        {"Label6", CurrencyField::CurrencyEdit1},
        {"Label7", CurrencyField::CurrencyEdit2},
    }};
    for (const Captioned& c : kCaptions)
        if (c.caption == control.name)
            return c.field;
    return std::nullopt;
}

std::optional<PictureWords> AccessiblePictureWords(std::string_view pictureFile) {
    for (const NamedPicture& p : kPictureWords)
        if (p.file == pictureFile)
            return p.words;
    return std::nullopt;
}

bool IsDecorativeCopy(const ControlDescription& control) {
    // Labels the breakdown writes only start out alike.
    if (control.kind != ControlKind::Label || control.label)
        return false;
    // Of siblings with equal text the first is kept: with texts A, B, A, the walk for the first A
    // meets itself and stops, while the third finds an earlier match.
    for (const ControlDescription& earlier : SiblingsOf(control)) {
        if (&earlier == &control)
            return false;
        if (earlier.kind == ControlKind::Label && earlier.text == control.text)
            return true;
    }
    return false;
}

bool IsShortfallWarning(const ControlDescription& control) {
    return control.name == kFaltaName;
}

} // namespace trumbel
