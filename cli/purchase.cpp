#include "cli/purchase.h"

#include <optional>
#include <string>

#include "cli/utf8_text.h"
#include "core/escaped_error.h"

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

// The steps of a purchase on a form in its start state.
PurchaseSnapshot RunOn(TrumbelForm& form, const PurchaseRequest& typed) {
    std::optional<std::string> error;
    form.SetChecked(typed.currency);
    // The item the form starts with raises nothing.
    Step(error, [&] { form.SetItemIndex(ItemOf(typed.vuelta)); });
    Step(error, [&] { ReplaceEditText(form.CurrencyEdit3, typed.price); });
    Step(error, [&] { ReplaceEditText(form.CurrencyEdit4, typed.handed); });

    PurchaseSnapshot snapshot = TakeSnapshot(form);
    if (error)
        snapshot.error = Utf8FromMixedText(*error);
    return snapshot;
}

} // namespace

PurchaseSnapshot RunPurchase(const PurchaseRequest& typed, const TNumberFormats& formats) {
    TrumbelForm form(formats);
    return RunOn(form, typed);
}

PurchaseSnapshot PurchaseDesk::Run(const PurchaseRequest& typed) {
    form_.RestoreStartState();
    return RunOn(form_, typed);
}

} // namespace trumbel::vuelta
