/*
 * Builds the Spanish phrases a screen reader speaks, choosing gender from coin or note and number
 * from the caption, and names the currency fields.
 */
#include "ui/window/accessible_text.h"

namespace trumbel {

namespace {

std::string ValueWords(const Denomination& d) {
    const bool cents = d.group == DenominationGroup::Cents;
    // The unit follows the denomination's value, not the count: three one-euro coins give "3
    // monedas de 1 euro".
    const bool one = d.valueInGroup == 1;
    return std::to_string(d.valueInGroup) +
           (cents ? (one ? " céntimo" : " céntimos") : (one ? " euro" : " euros"));
}

} // namespace

std::string AccessibleCountText(const Denomination& d, const std::string& caption) {
    const bool coin = d.kind == DenominationKind::Coin;
    const std::string of = " de " + ValueWords(d);
    // An empty caption counts as zero, so a blank label still says that there are none.
    if (caption.empty() || caption == "0")
        return (coin ? "ninguna moneda" : "ningún billete") + of;
    const bool single = caption == "1";
    const std::string noun =
        coin ? (single ? "moneda" : "monedas") : (single ? "billete" : "billetes");
    return caption + " " + noun + of;
}

std::string AccessibleFieldName(CurrencyField field) {
    switch (field) {
    case CurrencyField::CurrencyEdit1:
        return "Te devuelven, en euros";
    case CurrencyField::CurrencyEdit2:
        return "Que son, en pesetas";
    case CurrencyField::CurrencyEdit3:
        return "¿Cuanto cuesta tu compra?, en euros";
    case CurrencyField::CurrencyEdit4:
        return "¿Cuanto entregas?";
    }
    // Reached only by a value outside the enumerators.
    return {};
}

} // namespace trumbel
