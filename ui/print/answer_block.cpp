/*
 * Lays out one purchase as a block of sheet items: a heading, four amounts on the left, and coins
 * and notes on the right. AddBlock appends everything to the caller's list, with heights measured
 * from `top`, so blocks can be stacked. The form decides what is revealed: an exercise gets empty
 * boxes where the answer key prints results. Both forms share the same coordinates, so an answer
 * lies where its box was.
 */
#include "ui/print/answer_block.h"

#include <algorithm>

#include "core/denominations.h"

namespace trumbel::print {

namespace {

constexpr double kLeft = 15;
constexpr double kLabelWidth = 27;
// The columns follow one another: labels from 15 to 42, values from 43 to 79, pictures from 81 to
// 195, where the closing rule ends too.
constexpr double kValueLeft = kLeft + 28;
constexpr double kValueWidth = 36;
constexpr double kRowHeight = 6;
constexpr double kPicturesLeft = kLeft + 66;
constexpr double kPicturesWidth = 114;

// The notes' row and the coins' row, each drawn to a common baseline with the
// count under it.
constexpr double kNoteSlot = 16.3;
constexpr double kNoteBaseline = 17.2; // from the block's top
// Eight slots of 14.2 take 113.6 of the 114 available.
constexpr double kCoinSlot = 14.2;
constexpr double kCoinBaseline = 37;
constexpr double kCountHeight = 4.6;

// Real sizes in millimetres, drawn at a tenth (notes) and at half (coins)
// so the sizes compare as they do in the hand.
struct Size {
    double width, height;
};

Size NoteSize(int euros) {
    switch (euros) {
    case 5:
        return {120, 62};
    case 10:
        return {127, 67};
    case 20:
        return {133, 72};
    case 50:
        return {140, 77};
    case 100:
        return {147, 82};
    case 200:
        return {153, 82};
    // Values not listed above share this size. At a tenth it is 16 wide, which just fits the note
    // slot of 16.3.
    default:
        return {160, 82};
    }
}

double CoinDiameter(int cents) {
    switch (cents) {
    case 1:
        return 16.25;
    case 2:
        return 18.75;
    case 5:
        return 21.25;
    case 10:
        return 19.75;
    case 20:
        return 22.25;
    case 50:
        return 24.25;
    case 100:
        return 23.25;
    default:
        return 25.75;
    }
}

// A denomination's value as SheetMoney counts it: cents for coins, euros for notes.
int MoneyValue(const Denomination& d) {
    // A 2-euro coin gives 200 and a 5-euro note 5. The number alone is ambiguous, since 5 is also
    // the 5-cent coin, so the note flag has to travel with it.
    const bool note = d.kind == DenominationKind::Note;
    return !note && d.group == DenominationGroup::WholeEuros ? d.valueInGroup * 100
                                                             : d.valueInGroup;
}

// A count as the answer shows it: an empty caption has no coins, and "0"
// is the window's start state, before any breakdown ran.
bool Used(const std::string& caption) {
    return !caption.empty() && caption != "0";
}

void AddText(std::vector<SheetItem>& items, Area area, std::string text, double points,
             bool bold = false, Ink ink = Ink::Black, TextAlign align = TextAlign::Left) {
    items.emplace_back(std::in_place_type<SheetText>,
                       SheetText{area, std::move(text), points, bold, ink, align});
}

// Strips blanks at both ends, so that the currency name added to the amount follows after exactly
// one space.
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

void AddAmounts(std::vector<SheetItem>& items, const PrintedPurchase& purchase, BlockForm form,
                double top) {
    const char* const labels[] = {"Precio", "Entrega", "Te devuelven ...", "que son ..."};
    const std::string handed =
        Trimmed(purchase.handed) +
        (purchase.currency == CurrencyButton::Pesetas ? " pesetas" : " euros");
    // In the order of the labels. The pointers need to last only for the loop, as AddText takes
    // its text by value.
    const std::string* const values[] = {&purchase.price, &handed, &purchase.change,
                                         &purchase.pesetas};
    for (int row = 0; row < 4; ++row) {
        const double y = top + 9 + row * 7;
        AddText(items, {kLeft, y, kLabelWidth, kRowHeight}, labels[row], 9);
        const Area value{kValueLeft, y, kValueWidth, kRowHeight};
        // The first two rows are given in both forms; the change and its peseta value are what the
        // pupil works out.
        const bool answer = row >= 2;
        if (answer && form == BlockForm::Exercise) {
            items.emplace_back(std::in_place_type<SheetBox>, SheetBox{value});
            continue;
        }
        // Only the change itself can turn red, not its value in pesetas.
        const Ink ink = row == 2 && purchase.changeRed ? Ink::Red : Ink::Black;
        AddText(items, value, *values[row], 10, true, ink, TextAlign::Right);
    }
}

void AddDenomination(std::vector<SheetItem>& items, const Denomination& d,
                     const std::string& caption, BlockForm form, double top, int slot) {
    const bool note = d.kind == DenominationKind::Note;
    const int value = MoneyValue(d);
    const double slotWidth = note ? kNoteSlot : kCoinSlot;
    const double slotLeft = kPicturesLeft + slot * slotWidth;
    const double baseline = top + (note ? kNoteBaseline : kCoinBaseline);
    // Both sizes are in the sheet's units after scaling: a 5-euro note becomes 12 x 6.2, a 1-euro
    // coin 11.625 across.
    const Size size = note ? Size{NoteSize(value).width / 10, NoteSize(value).height / 10}
                           : Size{CoinDiameter(value) / 2, CoinDiameter(value) / 2};
    // Centred in its slot with the lower edge on the baseline. The 5-euro note leaves (16.3 - 12)
    // / 2 = 2.15 on either side and starts 17.2 - 6.2 = 11 below the block's top.
    const Area picture{slotLeft + (slotWidth - size.width) / 2, baseline - size.height, size.width,
                       size.height};
    items.emplace_back(std::in_place_type<SheetMoney>, SheetMoney{picture, value, note});
    const Area count{slotLeft, baseline + 0.5, slotWidth, kCountHeight};
    if (form == BlockForm::Exercise)
        items.emplace_back(std::in_place_type<SheetBox>,
                           SheetBox{{count.left + 2, count.top, count.width - 4, count.height}});
    else
        AddText(items, count, caption, 9, true, Ink::Black, TextAlign::Centre);
}

// The notes row, then the coins row, each from the largest down. An
// exercise shows every coin and note the chosen way of paying allows; an
// answer only those the change uses, in the same places.
void AddBreakdown(std::vector<SheetItem>& items, const PrintedPurchase& purchase, BlockForm form,
                  double top) {
    int noteSlot = 0, coinSlot = 0;
    // The test comes before the decrement, so the unsigned index runs from the last entry to 0
    // without wrapping. The order on paper relies on the table rising in value, and `counts` must
    // use the same indices.
    for (std::size_t i = kDenominations.size(); i-- > 0;) {
        const Denomination& d = kDenominations[i];
        const bool note = d.kind == DenominationKind::Note;
        // The slot is taken before the test for showing, so a denomination left out leaves a gap
        // instead of moving the others.
        const int slot = note ? noteSlot++ : coinSlot++;
        const bool shown =
            form == BlockForm::Exercise ? !(note && purchase.coinsOnly) : Used(purchase.counts[i]);
        if (shown)
            AddDenomination(items, d, purchase.counts[i], form, top, slot);
    }
}

} // namespace

void AddBlock(std::vector<SheetItem>& items, const PrintedPurchase& purchase, BlockForm form,
              double top) {
    AddText(items, {kLeft, top + 1, 60, 7}, "Compra " + std::to_string(purchase.number), 12, true);
    AddText(items, {kPicturesLeft, top + 1, kPicturesWidth, 7},
            purchase.coinsOnly ? "La vuelta: Sólo monedas" : "La vuelta: Monedas y billetes", 9,
            false, Ink::Grey);
    AddAmounts(items, purchase, form, top);
    // Missing money takes precedence over an error text, and either replaces the breakdown. An
    // exercise shows neither, as that would give the answer away, and keeps its pictures and
    // boxes.
    if (form == BlockForm::AnswerKey && purchase.falta) {
        AddText(items, {kPicturesLeft, top + 16, kPicturesWidth, 10}, "¡ FALTA DINERO !", 16, true,
                Ink::Red, TextAlign::Centre);
    } else if (form == BlockForm::AnswerKey && purchase.error) {
        const Area box{kPicturesLeft, top + 14, kPicturesWidth, 12};
        items.emplace_back(std::in_place_type<SheetBox>, SheetBox{box});
        AddText(items, {box.left + 3, box.top, box.width - 6, box.height}, *purchase.error, 10);
    } else {
        AddBreakdown(items, purchase, form, top);
    }
    // A line of no height, 1.5 above the end of the block, divides it from the next.
    items.emplace_back(std::in_place_type<SheetRule>,
                       SheetRule{{kLeft, top + kBlockHeight - 1.5, 180, 0}});
}

} // namespace trumbel::print
