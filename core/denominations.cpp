/*
 * Holds the fixed table of coins and notes, the order in which their labels are cleared, and the
 * lookup from a label to its name.
 */
#include "denominations.h"

namespace trumbel {

namespace {
using enum BreakdownLabel;
using enum DenominationGroup;
using enum DenominationKind;
} // namespace

// Values must ascend within each group: DivisionsFor walks the table backwards and takes the
// following entry as the threshold.
const std::array<Denomination, 15> kDenominations{{
    {cent1, "cent1", Cents, 1, Coin},
    {cent2, "cent2", Cents, 2, Coin},
    {cent5, "cent5", Cents, 5, Coin},
    {cent10, "cent10", Cents, 10, Coin},
    {cent20, "cent20", Cents, 20, Coin},
    {cent50, "cent50", Cents, 50, Coin},
    {euro1, "euro1", WholeEuros, 1, Coin},
    {euro2, "euro2", WholeEuros, 2, Coin},
    {euro5, "euro5", WholeEuros, 5, Note},
    {euro10, "euro10", WholeEuros, 10, Note},
    {euro20, "euro20", WholeEuros, 20, Note},
    {euro50, "euro50", WholeEuros, 50, Note},
    {euro100, "euro100", WholeEuros, 100, Note},
    {euro200, "euro200", WholeEuros, 200, Note},
    {euro500, "euro500", WholeEuros, 500, Note},
}};

const std::array<BreakdownLabel, 15> kCountLabelOrder{
    euro1,   euro2, euro5, euro10, euro20, euro50, euro100, euro200,
    euro500, cent1, cent2, cent5,  cent10, cent20, cent50,
};

std::string_view LabelName(BreakdownLabel label) {
    // The hidden labels have no row in the table, so they are answered first; a label found
    // nowhere gives an empty view.
    if (label == Label1)
        return "Label1";
    if (label == Label2)
        return "Label2";
    for (const auto& d : kDenominations)
        if (d.label == label)
            return d.name;
    return {};
}

} // namespace trumbel
