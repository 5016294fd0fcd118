// The 15 euro coins and notes and the labels that show their counts. The
// change is broken down in two groups: whole euros, and cents.
#pragma once

#include <array>
#include <string_view>

namespace trumbel {

// The labels the change calculation writes: the two hidden labels of the
// text round trip, then the count labels in the order they are cleared.
enum class BreakdownLabel {
    Label1,
    Label2,
    euro1,
    euro2,
    euro5,
    euro10,
    euro20,
    euro50,
    euro100,
    euro200,
    euro500,
    cent1,
    cent2,
    cent5,
    cent10,
    cent20,
    cent50,
};

enum class DenominationGroup { Cents, WholeEuros };
enum class DenominationKind { Coin, Note };

struct Denomination {
    BreakdownLabel label;
    std::string_view name; // the count label's name, "cent1" … "euro500"
    DenominationGroup group;
    int valueInGroup; // in cents or in euros, as the group counts
    DenominationKind kind;
};

// Smallest first, cents then whole euros.
extern const std::array<Denomination, 15> kDenominations;

// The order in which a breakdown clears and tidies the count labels.
extern const std::array<BreakdownLabel, 15> kCountLabelOrder;

std::string_view LabelName(BreakdownLabel label);

} // namespace trumbel
