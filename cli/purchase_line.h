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
#include "form/model/form_wiring.h"

namespace trumbel::vuelta {

// A purchase as written, or once typed: the two amounts as texts, the
// currency they are handed over in and how the change is paid, unless
// told otherwise as the window starts.
struct PurchaseRequest {
    std::string price;
    std::string handed;
    CurrencyButton currency = kFormStart.checked;
    VueltaMode vuelta = kFormStart.vuelta;
};

struct NoPurchase {};
struct BadLine {
    std::string reason; // Spanish, UTF-8, the input in it quoted for the terminal
};

using ParsedLine = std::variant<NoPurchase, PurchaseRequest, BadLine>;

ParsedLine ParsePurchaseLine(std::string_view line);

} // namespace trumbel::vuelta
