/*
 * Splits the change in CurrencyEdit1 into whole euros and cents and counts greedily which coins
 * and notes pay it. Both public functions run Desglose and differ only in the mode, which picks a
 * table of divisions derived from kDenominations. The two amounts pass through the captions of
 * Label1 and Label2, so these are written before they are parsed. The caller's Remainders then
 * shrink as the counts are written.
 */
#include "breakdown.h"

#include <array>
#include <string>
#include <vector>

#include "general_notation.h"
#include "integer_parse.h"

namespace trumbel {

namespace {

constexpr int kWholeEurosDigits = 15;
constexpr int kCentsDigits = 7;

// One step of the greedy breakdown: while the remainder is above the next
// smaller denomination of the mode, count this one.
struct Division {
    DenominationGroup group;
    int threshold;
    int divisor;
    BreakdownLabel label;
};

// Largest first, whole euros before cents; each threshold is the next
// smaller denomination of the same group in the mode, 0 for the smallest.
std::vector<Division> DivisionsFor(VueltaMode mode) {
    const bool withNotes = FactsOf(mode).paysNotes;
    std::vector<Division> divisions;
    for (auto group : {DenominationGroup::WholeEuros, DenominationGroup::Cents}) {
        std::vector<const Denomination*> used;
        for (auto it = kDenominations.rbegin(); it != kDenominations.rend(); ++it)
            if (it->group == group && (withNotes || it->kind == DenominationKind::Coin))
                used.push_back(&*it);
        for (std::size_t i = 0; i < used.size(); ++i) {
            // With coins only, the 2-euro coin comes first with threshold 1, then the 1-euro coin
            // with threshold 0.
            const int threshold = i + 1 < used.size() ? used[i + 1]->valueInGroup : 0;
            divisions.push_back({group, threshold, used[i]->valueInGroup, used[i]->label});
        }
    }
    return divisions;
}

const std::vector<Division>& Divisions(VueltaMode mode) {
    // Built once, on the first call, with one row for each entry of kVueltaModes in the same
    // order.
    static const auto tables = [] {
        std::array<std::vector<Division>, kVueltaModes.size()> divisions;
        for (std::size_t row = 0; row < kVueltaModes.size(); ++row)
            divisions[row] = DivisionsFor(kVueltaModes[row].mode);
        return divisions;
    }();
    return tables[RowOf(mode)];
}

void Desglose(ChangeView& view, Remainders& remainders, VueltaMode mode,
              const TNumberFormats& formats) {
    using enum CurrencyField;
    const Real6 wholePart = ToReal6(WholePart(view.Value(CurrencyEdit1)));
    const Real6 fractionPart = ToReal6(Subtract(view.Value(CurrencyEdit1), FromReal6(wholePart)));

    const char sep = formats.DecimalSep;
    view.SetCaption(BreakdownLabel::Label1,
                    GeneralNotation(FromReal6(wholePart), kWholeEurosDigits, sep));
    view.SetCaption(BreakdownLabel::Label2,
                    GeneralNotation(Multiply(FromReal6(fractionPart), 100), kCentsDigits, sep));

    // Cleared before the parses, so that if one raises, no count from an earlier change stays on
    // show.
    for (auto label : kCountLabelOrder)
        view.SetCaption(label, "");

    remainders.wholeEuros = StrToInt(view.Caption(BreakdownLabel::Label1));
    remainders.cents = StrToInt(view.Caption(BreakdownLabel::Label2));

    for (const Division& d : Divisions(mode)) {
        std::int32_t& r =
            d.group == DenominationGroup::WholeEuros ? remainders.wholeEuros : remainders.cents;
        // The test is against the next smaller value, not the divisor, so a count can be 0: with
        // notes, 150 euros passes 150 > 100 at the 200 note and writes "0", then gives one 100 and
        // one 50.
        if (r > d.threshold) {
            const std::int32_t count = r / d.divisor;
            view.SetCaption(d.label, std::to_string(count));
            r -= count * d.divisor;
        }
    }

    // Blanks the "0" that such a step leaves behind.
    for (auto label : kCountLabelOrder)
        if (view.Caption(label) == "0")
            view.SetCaption(label, "");
}

} // namespace

void DesgloseMonedasYBilletes(ChangeView& view, Remainders& remainders,
                              const TNumberFormats& formats) {
    Desglose(view, remainders, VueltaMode::CoinsAndNotes, formats);
}

void DesgloseSoloMonedas(ChangeView& view, Remainders& remainders, const TNumberFormats& formats) {
    Desglose(view, remainders, VueltaMode::CoinsOnly, formats);
}

} // namespace trumbel
