// One purchase as the form shows it, taken once and read by every front
// end: vuelta's text and JSON reports, the printed sheets, the window's
// Ctrl+P and the change field's spoken summary. Texts are UTF-8; the counts
// are numbers, and whether a count stands for any coin or note is decided
// here only.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/change_view.h"
#include "form/model/trumbel_form.h"

namespace trumbel {

// A field's text split by its display format: the number (its sign
// included) and the words the format writes after it ("euros", "ptas"),
// which a text being typed, the general notation of huge values and the
// handed-over field do not have.
struct ShownAmount {
    std::string text;   // the whole text, as the box shows it
    std::string number; // without blanks around it
    std::string unit;   // empty when the text has none
};

// A count label under a coin or note. The breakdown writes the count, or
// leaves the label blank when the change has none of it; before any
// breakdown ran the window shows "0". Blank and 0 both count nothing.
class ShownCount {
  public:
    ShownCount() = default;
    explicit ShownCount(int count) : count_(count) {}

    // What a count label holds: blank, or a whole number as the breakdown
    // writes it. Anything else is read as blank.
    static ShownCount FromCaption(std::string_view caption);

    bool CountsNothing() const { return !count_ || *count_ == 0; }
    int Count() const { return count_.value_or(0); }
    // As the label shows it: "" when blank, else the number.
    std::string Caption() const;

    bool operator==(const ShownCount&) const = default;

  private:
    std::optional<int> count_; // none: blank
};

struct PurchaseSnapshot {
    ShownAmount price;   // CurrencyEdit3
    ShownAmount handed;  // CurrencyEdit4
    ShownAmount change;  // CurrencyEdit1, euros
    ShownAmount pesetas; // CurrencyEdit2
    CurrencyButton handedIn = CurrencyButton::Euros;
    VueltaMode vuelta = VueltaMode::CoinsAndNotes;
    bool moneyShort = false; // "¡ FALTA DINERO !" shown
    ChangeColor changeColor = ChangeColor::clWindowText;
    // In the order of kDenominations.
    std::array<ShownCount, 15> counts;
    // The text of the last error box the purchase raised (UTF-8).
    std::optional<std::string> error;
};

// Which text of each field the snapshot takes.
enum class FieldText {
    Face,    // what each box shows now: the edit text of the field with the focus
    Display, // every stored value laid out by its display format
};

PurchaseSnapshot TakeSnapshot(const TrumbelForm& form, FieldText which = FieldText::Face);

} // namespace trumbel
