// One line of a purchases file:
//   PRECIO ENTREGA [euros|pesetas] [billetes|monedas]
// separated by blanks. Blank lines and lines whose first non-blank character
// is "#" hold no purchase.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "core/change_view.h"

namespace trumbel::vuelta {

// A purchase as written, or once typed: the two amounts as texts, the
// currency they are handed over in and how the change is paid.
struct PurchaseRequest {
    std::string price;
    std::string handed;
    CurrencyButton currency = CurrencyButton::Euros;
    VueltaChoice vuelta = VueltaChoice::CoinsAndNotes;
};

struct NoPurchase {};
struct BadLine {
    std::string reason; // Spanish, UTF-8, the input in it quoted for the terminal
};

using ParsedLine = std::variant<NoPurchase, PurchaseRequest, BadLine>;

ParsedLine ParsePurchaseLine(std::string_view line);

} // namespace trumbel::vuelta
