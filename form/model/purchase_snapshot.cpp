/*
 * Copies what the form shows into a plain value that no longer depends on the form. Each field's
 * text is split into number and unit while still one byte a character, and converted to UTF-8
 * last; each count label is parsed back into a number. The error text is not filled in here.
 */
#include "form/model/purchase_snapshot.h"

#include <charconv>

#include "core/denominations.h"
#include "form/model/text_boundary.h"

namespace trumbel {

namespace {

std::string_view WithoutBlanks(std::string_view text) {
    const auto first = text.find_first_not_of(' ');
    // An all-blank text has no first character to cut from; substr at npos would throw.
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The display text ends with what its format writes after the number; the
// edit text being typed is all number.
ShownAmount Shown(const CurrencyFieldModel& field, FieldText which) {
    const bool typing = which == FieldText::Face && field.Focused();
    const std::string text = typing ? field.Text() : field.DisplayText();
    std::string_view number = text;
    std::string_view unit;
    const std::string_view suffix = typing ? std::string_view() : field.DisplaySuffix();
    // The text must be longer than the suffix, so the cut leaves at least one character. Otherwise
    // the whole text stays the number and the unit is empty.
    if (!suffix.empty() && number.size() > suffix.size() && number.ends_with(suffix)) {
        number.remove_suffix(suffix.size());
        unit = WithoutBlanks(suffix);
    }
    return {Utf8FromFieldText(text), Utf8FromFieldText(WithoutBlanks(number)),
            Utf8FromFieldText(unit)};
}

} // namespace

ShownCount ShownCount::FromCaption(std::string_view caption) {
    int count = 0;
    const char* end = caption.data() + caption.size();
    const auto [stop, error] = std::from_chars(caption.data(), end, count);
    // from_chars stops at the first character it can't use, so "12a" yields 12 with `stop` short
    // of the end and is refused here, as is a number too large for int.
    if (caption.empty() || error != std::errc() || stop != end)
        return {};
    return ShownCount(count);
}

std::string ShownCount::Caption() const {
    return count_ ? std::to_string(*count_) : std::string();
}

PurchaseSnapshot TakeSnapshot(const TrumbelForm& form, FieldText which) {
    PurchaseSnapshot snapshot;
    snapshot.price = Shown(form.CurrencyEdit3, which);
    snapshot.handed = Shown(form.CurrencyEdit4, which);
    snapshot.change = Shown(form.CurrencyEdit1, which);
    snapshot.pesetas = Shown(form.CurrencyEdit2, which);
    snapshot.handedIn =
        form.Checked(CurrencyButton::Pesetas) ? CurrencyButton::Pesetas : CurrencyButton::Euros;
    // A window with no item selected breaks nothing down; it is taken as
    // paying in coins and notes.
    snapshot.vuelta = VueltaModeAtItem(form.ItemIndex()).value_or(VueltaMode::CoinsAndNotes);
    snapshot.moneyShort = form.FaltaVisible();
    snapshot.changeColor = form.CurrencyEdit1Color();
    // Looked up by label, so the counts follow the table's order whatever order the form keeps its
    // captions in.
    for (std::size_t i = 0; i < kDenominations.size(); ++i)
        snapshot.counts[i] = ShownCount::FromCaption(form.Caption(kDenominations[i].label));
    return snapshot;
}

} // namespace trumbel
