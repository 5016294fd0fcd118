// One keystroke in the amount field with the price set: the key filter,
// regrouping, OnChange, the handlers, the write of the change and of its
// pesetas, and the breakdown writing the 15 count labels.
#include <benchmark/benchmark.h>

#include "bench_values.h"
#include "core/key_characters.h"
#include "form/model/trumbel_form.h"

namespace trumbel::bench {
namespace {

void TypeInto(TrumbelForm& form, CurrencyField field, const char* keys) {
    form.FocusField(field);
    for (const char* key = keys; *key != '\0'; ++key)
        form.Field(field).KeyPress(*key);
}

// Price 10, amount "20": typing "5" makes the change 195, Backspace takes
// it back to 10; both run the whole chain, breakdown included.
void KeystrokeInAmountField(benchmark::State& state) {
    TrumbelForm form(kSpanish);
    form.FocusField(CurrencyField::CurrencyEdit2); // the window's first focus
    TypeInto(form, CurrencyField::CurrencyEdit3, "10");
    TypeInto(form, CurrencyField::CurrencyEdit4, "20");
    CurrencyFieldModel& amount = form.CurrencyEdit4;
    bool typed = false;
    for (auto _ : state) {
        amount.KeyPress(typed ? kBackspace : '5');
        typed = !typed;
    }
    if (typed)
        amount.KeyPress(kBackspace);
    if (form.Caption(BreakdownLabel::euro10) != "1" || form.CurrencyEdit1.StoredValue() != 10)
        state.SkipWithError("the keystrokes did not run the chain");
}
BENCHMARK(KeystrokeInAmountField);

} // namespace
} // namespace trumbel::bench
