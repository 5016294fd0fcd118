/*
 * Copies what the form shows at the moment of the call into a PrintedPurchase, so a sheet repeats
 * the form's own texts and nothing is calculated here.
 */
#include "ui/print/form_purchase.h"

#include "core/denominations.h"

namespace trumbel::print {

namespace {

constexpr int kCoinsOnlyItem = 0;

} // namespace

PrintedPurchase PrintedFromForm(const TrumbelForm& form) {
    PrintedPurchase printed;
    printed.price = form.CurrencyEdit3.FaceText();
    printed.handed = form.CurrencyEdit4.FaceText();
    printed.change = form.CurrencyEdit1.FaceText();
    printed.pesetas = form.CurrencyEdit2.FaceText();
    // Two outcomes only: whatever is not pesetas prints as euros.
    printed.currency =
        form.Checked(CurrencyButton::Pesetas) ? CurrencyButton::Pesetas : CurrencyButton::Euros;
    printed.coinsOnly = form.ItemIndex() == kCoinsOnlyItem;
    printed.falta = form.FaltaVisible();
    printed.changeRed = form.CurrencyEdit1Color() == ChangeColor::clRed;
    // Index i means the same denomination in both arrays.
    for (std::size_t i = 0; i < kDenominations.size(); ++i)
        printed.counts[i] = form.Caption(kDenominations[i].label);
    return printed;
}

} // namespace trumbel::print
