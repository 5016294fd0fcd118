#include "handlers.h"

#include <optional>

#include "key_characters.h"
#include "rate.h"

namespace trumbel {

using enum CurrencyField;

void ChangeHandlers::CurrencyEdit4Change() {
    // Two separate tests, as exactly one button is checked: one write. The
    // amount handed over is read before the price in both.
    if (view_.Checked(CurrencyButton::Pesetas)) {
        const Amount a = Multiply(view_.Value(CurrencyEdit4), EurosPorPeseta);
        const Amount b = view_.Value(CurrencyEdit3);
        view_.SetValue(CurrencyEdit1, Subtract(a, b));
    }
    if (view_.Checked(CurrencyButton::Euros)) {
        const Amount a = view_.Value(CurrencyEdit4);
        const Amount b = view_.Value(CurrencyEdit3);
        view_.SetValue(CurrencyEdit1, Subtract(a, b));
    }
}

void ChangeHandlers::CurrencyEdit1Change() {
    view_.SetFaltaVisible(false);
    view_.SetChangeColor(ChangeColor::clWindowText);
    if (view_.Value(CurrencyEdit1) < 0) {
        view_.SetFaltaVisible(true);
        view_.SetChangeColor(ChangeColor::clRed);
        view_.SetValue(CurrencyEdit2, 0);
        ClearCounts();
        return;
    }
    view_.SetValue(CurrencyEdit2, Multiply(view_.Value(CurrencyEdit1), PesetasPorEuro));
    // With no item selected there is no breakdown.
    const std::optional<VueltaMode> mode = VueltaModeAtItem(view_.ItemIndex());
    if (!mode)
        return;
    switch (*mode) {
    case VueltaMode::CoinsOnly:
        DesgloseSoloMonedas(view_, remainders_, formats_);
        return;
    case VueltaMode::CoinsAndNotes:
        DesgloseMonedasYBilletes(view_, remainders_, formats_);
        return;
    }
}

// A short change has no coins: the counts of an earlier change go, as a
// change of zero leaves them. The 0s a new window starts with stay, as they
// offer no coin either.
void ChangeHandlers::ClearCounts() {
    for (auto label : kCountLabelOrder)
        if (view_.Caption(label) != kStartCount)
            view_.SetCaption(label, "");
}

void ChangeHandlers::CurrencyEdit2KeyPress(char& key) {
    if (key == kEnter)
        ChangeFromPesetasField();
}

void ChangeHandlers::CurrencyEdit2Exit() {
    ChangeFromPesetasField();
}

void ChangeHandlers::ChangeFromPesetasField() {
    view_.SetValue(CurrencyEdit1, Multiply(view_.Value(CurrencyEdit2), EurosPorPeseta));
}

} // namespace trumbel
