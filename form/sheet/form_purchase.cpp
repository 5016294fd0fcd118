/*
 * Gathers what a form shows into one PrintedPurchase, texts converted to UTF-8, with nothing
 * recalculated.
 */
#include "form/sheet/form_purchase.h"

#include "core/denominations.h"
#include "form/model/text_boundary.h"

namespace trumbel::print {

PrintedPurchase PrintedFromForm(const TrumbelForm& form) {
    PrintedPurchase printed;
    // The edits' numbers do not follow the block's order: 3 is the price, 4 the money handed over,
    // 1 the change, 2 the pesetas.
    printed.price = Utf8FromFieldText(form.CurrencyEdit3.FaceText());
    printed.handed = Utf8FromFieldText(form.CurrencyEdit4.FaceText());
    printed.change = Utf8FromFieldText(form.CurrencyEdit1.FaceText());
    printed.pesetas = Utf8FromFieldText(form.CurrencyEdit2.FaceText());
    // Euros also stands when neither button is checked.
    printed.currency =
        form.Checked(CurrencyButton::Pesetas) ? CurrencyButton::Pesetas : CurrencyButton::Euros;
    printed.coinsOnly = form.ItemIndex() == kCoinsOnlyItem;
    printed.falta = form.FaltaVisible();
    printed.changeRed = form.CurrencyEdit1Color() == ChangeColor::clRed;
    // Index i ties each count to kDenominations[i], so both must keep the same order.
    for (std::size_t i = 0; i < kDenominations.size(); ++i)
        printed.counts[i] = Utf8FromFieldText(form.Caption(kDenominations[i].label));
    return printed;
}

} // namespace trumbel::print
