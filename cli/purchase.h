// One purchase run on a fresh form, as a user would enter it in the window,
// and what the window shows afterwards.
#pragma once

#include "cli/purchase_line.h"
#include "core/number_formats.h"
#include "form/model/purchase_snapshot.h"
#include "form/model/trumbel_form.h"

namespace trumbel::vuelta {

// `typed` holds the edit texts FieldTypist built from the arguments: the
// price becomes the edit text of CurrencyEdit3, the amount handed over that
// of CurrencyEdit4. Starts from the window's start state, then: the
// currency radio button (no handler), the item of "La vuelta" asked for
// (CurrencyEdit1Change once when it is not the start's), the price as one
// edit of CurrencyEdit3, the amount as one edit of CurrencyEdit4. An error
// escaping a step ends that step only, as the frame's error box would; the
// next step runs.
PurchaseSnapshot RunPurchase(const PurchaseRequest& typed, const TNumberFormats& formats);

// The same purchases on one form brought back to its start state before
// each, instead of a new form each time: what a file of many purchases
// runs on. RunPurchase is its reference.
class PurchaseDesk {
  public:
    explicit PurchaseDesk(const TNumberFormats& formats) : form_(formats) {}
    PurchaseSnapshot Run(const PurchaseRequest& typed);

  private:
    TrumbelForm form_;
};

} // namespace trumbel::vuelta
