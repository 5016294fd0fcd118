#include "cli/purchase.h"

#include <algorithm>

#include "core/denominations.h"
#include "core/escaped_error.h"
#include "form/model/trumbel_form.h"

namespace trumbel::vuelta {

namespace {

// One user action: an error that escapes it is what the frame would show in
// its error box, and the purchase goes on with the next action.
template <typename Action> void Step(std::optional<std::string>& error, Action&& action) {
    try {
        action();
    } catch (...) {
        error = ReportErrorText(DescribeCurrentException().message);
    }
}

// One edit of the box that replaces its whole text, the caret at the end.
void ReplaceEditText(CurrencyFieldModel& field, const std::string& text) {
    field.EditText(text, static_cast<int>(text.size()));
}

PurchaseOutcome Outcome(const TrumbelForm& form) {
    PurchaseOutcome outcome;
    outcome.price = form.CurrencyEdit3.DisplayText();
    outcome.handed = form.CurrencyEdit4.DisplayText();
    outcome.change = form.CurrencyEdit1.DisplayText();
    outcome.pesetas = form.CurrencyEdit2.DisplayText();
    outcome.faltaVisible = form.FaltaVisible();
    outcome.changeColor = form.CurrencyEdit1Color();
    for (std::size_t i = 0; i < kCountLabelOrder.size(); ++i)
        outcome.captions[i] = form.Caption(kCountLabelOrder[i]);
    return outcome;
}

// The steps of a purchase on a form in its start state.
PurchaseOutcome RunOn(TrumbelForm& form, const Purchase& purchase) {
    std::optional<std::string> error;
    form.SetChecked(purchase.currency);
    if (purchase.coinsOnly)
        Step(error, [&] { form.SetItemIndex(kCoinsOnlyItem); });
    Step(error, [&] { ReplaceEditText(form.CurrencyEdit3, purchase.priceText); });
    Step(error, [&] { ReplaceEditText(form.CurrencyEdit4, purchase.handedText); });

    PurchaseOutcome outcome = Outcome(form);
    outcome.error = std::move(error);
    return outcome;
}

} // namespace

const std::string& CaptionOf(const PurchaseOutcome& outcome, BreakdownLabel label) {
    const auto at = std::find(kCountLabelOrder.begin(), kCountLabelOrder.end(), label);
    return outcome.captions[static_cast<std::size_t>(at - kCountLabelOrder.begin())];
}

PurchaseOutcome RunPurchase(const Purchase& purchase, const TNumberFormats& formats) {
    TrumbelForm form(formats);
    return RunOn(form, purchase);
}

PurchaseOutcome PurchaseDesk::Run(const Purchase& purchase) {
    form_.RestoreStartState();
    return RunOn(form_, purchase);
}

} // namespace trumbel::vuelta
