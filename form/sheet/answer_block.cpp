#include "form/sheet/answer_block.h"

#include <algorithm>
#include <string>

#include "core/denominations.h"
#include "form/sheet/money_sizes.h"

namespace trumbel::print {

namespace {

constexpr double kLeft = 15;
constexpr double kWidth = 180;

// The question on the left (the price and the money handed over), the
// answers on the right (the change in euros and in pesetas), each answer in
// a box tall enough for a child's handwriting with its unit after it.
constexpr double kLabelWidth = 25;
constexpr double kValueWidth = 50;
constexpr double kAnswersLeft = kLeft + 88;
constexpr double kAnswerLabelWidth = 30;
constexpr double kAnswerBoxWidth = 42;
constexpr double kUnitGap = 2;
constexpr double kFirstRowTop = 10;
constexpr double kRowHeight = 9;
constexpr double kRowSpacing = 11;

// The "¡ FALTA DINERO !" tick box, at the right of the block's first line.
constexpr double kTickSize = 8;
constexpr double kTickLabelWidth = 42;
constexpr double kTickLeft = kLeft + kWidth - kTickLabelWidth - kTickSize - 2;

// The notes' row and the coins' row: the pictures standing on a common
// baseline, the value under each, and under that the box for the count;
// together they fill the block from under the answers to its rule.
constexpr double kMoneyTop = 30.5;
constexpr double kCaptionGap = 0.2;
constexpr double kCaptionHeight = 3;
constexpr double kCountHeight = 8.5;
constexpr double kUnderPicture = kCaptionGap + kCaptionHeight + kCaptionGap + kCountHeight;
constexpr double kBetweenRows = 1;
constexpr double kNoteBaseline = kMoneyTop + kTallestNote;
constexpr double kCoinBaseline =
    kNoteBaseline + kUnderPicture + kBetweenRows + kLargestCoinDiameter * kCoinScale;
constexpr double kMoneyBottom = kCoinBaseline + kUnderPicture;
constexpr double kRuleTop = kBlockHeight - 1.25;
static_assert(kMoneyBottom < kRuleTop, "the coins' counts above the block's rule");
constexpr double kCoinCountWidth = 18;
// Between neighbouring notes.
constexpr double kNoteGap = (kWidth - kNotesWidthAtScale) / 6;
constexpr double kCoinSlot = kWidth / 8;
// A block whose change is in coins only has both rows' room for its coins:
// they are drawn as large as their slots allow, the row centred there.
constexpr double kCoinsOnlyScale = (kCoinSlot - 1.5) / kLargestCoinDiameter;
constexpr double kCoinsOnlyBaseline =
    kMoneyTop +
    (kMoneyBottom - kMoneyTop - kLargestCoinDiameter * kCoinsOnlyScale - kUnderPicture) / 2 +
    kLargestCoinDiameter * kCoinsOnlyScale;

// Two lines of the smallest readable size fit every box a number is
// written in, so a number too wide for one line is never cut.
static_assert(2 * LineHeight(kSmallestReadablePoints) <= kCountHeight - 1 &&
                  2 * LineHeight(kSmallestReadablePoints) <= kRowHeight - 1,
              "boxes hold two lines of the smallest size");

// Where a shortfall or an error is said in the answer key: over the notes'
// row, which then holds no breakdown.
constexpr double kMessageTop = kMoneyTop + 2.5;

// Dark enough to stay dark on a monochrome printer.
constexpr Ink kShortfallInk = Ink::Red;

// A denomination's value as SheetMoney counts it: cents for coins, euros for notes.
int MoneyValue(const Denomination& d) {
    const bool note = d.kind == DenominationKind::Note;
    return !note && d.group == DenominationGroup::WholeEuros ? d.valueInGroup * 100
                                                             : d.valueInGroup;
}

// The value written under a picture: "20 €", "50 cént.".
std::string ValueCaption(const Denomination& d) {
    return std::to_string(d.valueInGroup) +
           (d.group == DenominationGroup::WholeEuros ? " €" : " cént.");
}

void AddText(std::vector<SheetItem>& items, Area area, std::string text, double points,
             bool bold = false, Ink ink = Ink::Black, TextAlign align = TextAlign::Left) {
    items.emplace_back(std::in_place_type<SheetText>,
                       SheetText{area, std::move(text), points, bold, ink, align});
}

void AddBox(std::vector<SheetItem>& items, Area area) {
    items.emplace_back(std::in_place_type<SheetBox>, SheetBox{area});
}

void AddQuestion(std::vector<SheetItem>& items, const PurchaseSnapshot& purchase, double top) {
    const std::string handed =
        purchase.handed.number +
        (purchase.handedIn == CurrencyButton::Pesetas ? " pesetas" : " euros");
    const std::pair<const char*, std::string> rows[] = {{"Precio", purchase.price.text},
                                                        {"Entrega", handed}};
    for (int row = 0; row < 2; ++row) {
        const double y = top + kFirstRowTop + row * kRowSpacing;
        AddText(items, {kLeft, y, kLabelWidth, kRowHeight}, rows[row].first, 10);
        AddText(items, {kLeft + kLabelWidth, y, kValueWidth, kRowHeight}, rows[row].second, 11,
                true, Ink::Black, TextAlign::Right);
    }
}

// The change in euros and in pesetas: empty boxes on an exercise, filled in
// on the answer key, "euros" and "ptas" after them on both.
void AddAnswers(std::vector<SheetItem>& items, const PurchaseSnapshot& purchase, BlockForm form,
                double top) {
    const char* const labels[] = {"Te devuelven ...", "que son ..."};
    const char* const units[] = {"euros", "ptas"};
    const ShownAmount* const shown[] = {&purchase.change, &purchase.pesetas};
    for (int row = 0; row < 2; ++row) {
        const double y = top + kFirstRowTop + row * kRowSpacing;
        AddText(items, {kAnswersLeft, y, kAnswerLabelWidth, kRowHeight}, labels[row], 10);
        const Area box{kAnswersLeft + kAnswerLabelWidth, y, kAnswerBoxWidth, kRowHeight};
        AddBox(items, box);
        const Area after{box.left + box.width + kUnitGap, y,
                         kLeft + kWidth - box.left - box.width - kUnitGap, kRowHeight};
        if (form == BlockForm::Exercise) {
            AddText(items, after, units[row], 10);
            continue;
        }
        // The number in the box, its unit after it as on the exercise; a
        // text without its unit (being typed, or huge) is all number.
        const Ink ink =
            row == 0 && purchase.changeColor == ChangeColor::clRed ? kShortfallInk : Ink::Black;
        AddText(items, {box.left + 1.5, box.top, box.width - 3, box.height}, shown[row]->number, 11,
                true, ink, TextAlign::Right);
        if (!shown[row]->unit.empty())
            AddText(items, after, shown[row]->unit, 10);
    }
}

// On every block: the pupil ticks it when the money is short; the answer
// key ticks it where the window shows "¡ FALTA DINERO !".
void AddShortfallTickBox(std::vector<SheetItem>& items, const PurchaseSnapshot& purchase,
                         BlockForm form, double top) {
    const Area box{kTickLeft, top + 0.25, kTickSize, kTickSize};
    AddBox(items, box);
    if (form == BlockForm::AnswerKey && purchase.moneyShort)
        items.emplace_back(std::in_place_type<SheetTick>, SheetTick{box});
    AddText(items, {box.left + box.width + 2, top, kTickLabelWidth, 8.5}, "¡ FALTA DINERO !", 10,
            true);
}

// Where a denomination stands on a block, and how large its picture is.
struct MoneyPlace {
    Area slot; // its width, and the baseline of its row as its top
    Size picture;
};

// The same on every block of the same way of paying: the notes side by
// side at their scale, the coins in equal slots at theirs, larger when the
// change is in coins only.
MoneyPlace PlaceOf(const Denomination& d, int slot, double top, bool coinsOnly) {
    const int value = MoneyValue(d);
    if (d.kind == DenominationKind::Note) {
        double left = kLeft;
        for (int i = 0; i < slot; ++i)
            left += NoteSizeAtScale(kNoteValuesLargestFirst[i]).width + kNoteGap;
        const Size size = NoteSizeAtScale(value);
        return {{left, top + kNoteBaseline, size.width, 0}, size};
    }
    const double baseline = coinsOnly ? kCoinsOnlyBaseline : kCoinBaseline;
    return {{kLeft + slot * kCoinSlot, top + baseline, kCoinSlot, 0},
            CoinSizeAtScale(value, coinsOnly ? kCoinsOnlyScale : kCoinScale)};
}

// The picture of a coin or note with its value under it.
void AddPicture(std::vector<SheetItem>& items, const Denomination& d, const MoneyPlace& place) {
    const Area& slot = place.slot;
    const Size& size = place.picture;
    items.emplace_back(std::in_place_type<SheetMoney>,
                       SheetMoney{{slot.left + (slot.width - size.width) / 2,
                                   slot.top - size.height, size.width, size.height},
                                  MoneyValue(d),
                                  d.kind == DenominationKind::Note});
    AddText(items, {slot.left, slot.top + kCaptionGap, slot.width, kCaptionHeight}, ValueCaption(d),
            9, false, Ink::Black, TextAlign::Centre);
}

// The box under a picture, with the count in it on the answer key.
void AddCount(std::vector<SheetItem>& items, const Denomination& d, const ShownCount& count,
              BlockForm form, const MoneyPlace& place) {
    const Area& slot = place.slot;
    const double boxWidth = d.kind == DenominationKind::Note ? slot.width - 4 : kCoinCountWidth;
    const Area box{slot.left + (slot.width - boxWidth) / 2,
                   slot.top + kCaptionGap + kCaptionHeight + kCaptionGap, boxWidth, kCountHeight};
    AddBox(items, box);
    if (form == BlockForm::AnswerKey)
        AddText(items, box, count.Caption(), 12, true, Ink::Black, TextAlign::Centre);
}

// The notes row, then the coins row, each from the largest down: first the
// pictures with their values, then the boxes of the counts. An exercise
// shows every coin and note the chosen way of paying allows; an answer only
// those the change uses, in the same places.
void AddBreakdown(std::vector<SheetItem>& items, const PurchaseSnapshot& purchase, BlockForm form,
                  double top) {
    for (const DenominationKind row : {DenominationKind::Note, DenominationKind::Coin}) {
        for (const bool counts : {false, true}) {
            int slot = 0;
            for (std::size_t i = kDenominations.size(); i-- > 0;) {
                const Denomination& d = kDenominations[i];
                if (d.kind != row)
                    continue;
                const bool note = d.kind == DenominationKind::Note;
                const bool paysNotes = FactsOf(purchase.vuelta).paysNotes;
                const bool shown = form == BlockForm::Exercise
                                       ? !note || paysNotes
                                       : !purchase.counts[i].CountsNothing();
                const MoneyPlace place = PlaceOf(d, slot++, top, !paysNotes);
                if (shown && counts)
                    AddCount(items, d, purchase.counts[i], form, place);
                else if (shown)
                    AddPicture(items, d, place);
            }
        }
    }
}

// The window shows the shortfall and the error box together; so does the key.
void AddMessages(std::vector<SheetItem>& items, const PurchaseSnapshot& purchase, double top) {
    if (purchase.moneyShort)
        AddText(items, {kLeft, top + kMessageTop, kWidth, 10}, "¡ FALTA DINERO !", 18, true,
                kShortfallInk, TextAlign::Centre);
    if (purchase.error) {
        const Area box{kLeft + 20, top + kMessageTop + (purchase.moneyShort ? 13 : 0), kWidth - 40,
                       12};
        AddBox(items, box);
        AddText(items, {box.left + 3, box.top, box.width - 6, box.height}, *purchase.error, 10);
    }
}

} // namespace

void AddBlock(std::vector<SheetItem>& items, const PurchaseSnapshot& purchase, int number,
              BlockForm form, double top) {
    AddText(items, {kLeft, top, 40, 8.5}, "Compra " + std::to_string(number), 13, true);
    AddText(items, {kLeft + 40, top, kTickLeft - kLeft - 42, 8.5},
            "La vuelta: " + std::string(FactsOf(purchase.vuelta).words), 10);
    AddShortfallTickBox(items, purchase, form, top);
    AddQuestion(items, purchase, top);
    AddAnswers(items, purchase, form, top);
    if (form == BlockForm::AnswerKey && (purchase.moneyShort || purchase.error))
        AddMessages(items, purchase, top);
    else
        AddBreakdown(items, purchase, form, top);
    items.emplace_back(std::in_place_type<SheetRule>,
                       SheetRule{{kLeft, top + kRuleTop, kWidth, 0}});
}

} // namespace trumbel::print
