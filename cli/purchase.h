// One purchase run on a fresh form, as a user would enter it in the window,
// and what the window shows afterwards.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "core/change_view.h"
#include "core/denominations.h"
#include "core/number_formats.h"
#include "form/model/trumbel_form.h"

namespace trumbel::vuelta {

// The edit texts are those FieldTypist built from the arguments.
struct Purchase {
    std::string priceText;  // becomes the edit text of CurrencyEdit3
    std::string handedText; // becomes the edit text of CurrencyEdit4
    CurrencyButton currency = CurrencyButton::Euros;
    bool coinsOnly = false;
};

struct PurchaseOutcome {
    std::string price;   // display text of CurrencyEdit3
    std::string handed;  // display text of CurrencyEdit4
    std::string change;  // display text of CurrencyEdit1
    std::string pesetas; // display text of CurrencyEdit2
    bool faltaVisible = false;
    ChangeColor changeColor = ChangeColor::clWindowText;
    // The count labels' captions in kCountLabelOrder (euro1 … euro500, cent1 … cent50).
    std::array<std::string, 15> captions;
    // The text of the last error box the purchase raised.
    std::optional<std::string> error;
};

// The caption of one count label.
const std::string& CaptionOf(const PurchaseOutcome& outcome, BreakdownLabel label);

// Starts from the window's start state, then: the currency radio button
// (no handler), "Sólo monedas" when asked (CurrencyEdit1Change once), the
// price as one edit of CurrencyEdit3, the amount as one edit of
// CurrencyEdit4. An error escaping a step ends that step only, as the
// frame's error box would; the next step runs.
PurchaseOutcome RunPurchase(const Purchase& purchase, const TNumberFormats& formats);

// The same purchases on one form brought back to its start state before
// each, instead of a new form each time: what a file of many purchases
// runs on. RunPurchase is its reference.
class PurchaseDesk {
  public:
    explicit PurchaseDesk(const TNumberFormats& formats) : form_(formats) {}
    PurchaseOutcome Run(const Purchase& purchase);

  private:
    TrumbelForm form_;
};

} // namespace trumbel::vuelta
