// The desk runs every purchase of a file on one form brought back to its
// start state; each outcome must be what a new form gives (RunPurchase),
// whatever the purchase before it left behind: a shortfall, an error box
// in the middle of a step, coins only, pesetas, unreadable texts.
#include <gtest/gtest.h>

#include <vector>

#include "cli/purchase.h"

namespace trumbel::vuelta {
namespace {

using enum CurrencyButton;
constexpr auto Notes = VueltaMode::CoinsAndNotes;
constexpr auto Coins = VueltaMode::CoinsOnly;

void ExpectSame(const ShownAmount& a, const ShownAmount& b, const std::string& what) {
    EXPECT_EQ(a.text, b.text) << what;
    EXPECT_EQ(a.number, b.number) << what;
    EXPECT_EQ(a.unit, b.unit) << what;
}

void ExpectSame(const PurchaseSnapshot& a, const PurchaseSnapshot& b, const PurchaseRequest& p) {
    const std::string what = p.price + " " + p.handed;
    ExpectSame(a.price, b.price, what);
    ExpectSame(a.handed, b.handed, what);
    ExpectSame(a.change, b.change, what);
    ExpectSame(a.pesetas, b.pesetas, what);
    EXPECT_EQ(a.handedIn, b.handedIn) << what;
    EXPECT_EQ(a.vuelta, b.vuelta) << what;
    EXPECT_EQ(a.moneyShort, b.moneyShort) << what;
    EXPECT_EQ(a.changeColor, b.changeColor) << what;
    EXPECT_EQ(a.counts, b.counts) << what;
    EXPECT_EQ(a.error, b.error) << what;
}

TEST(PurchaseDesk, EachPurchaseAsOnANewForm) {
    const std::vector<PurchaseRequest> purchases = {
        {"10", "20", Euros, Notes},
        {"20", "10", Euros, Notes},           // shortfall
        {"0", "2.147.483.648", Euros, Notes}, // error box in the breakdown
        {"3,45", "1.000", Pesetas, Coins},
        {"0", "388,88", Euros, Coins},
        {"-5", "", Euros, Notes},
        {"", "", Euros, Notes},    // the start state itself
        {"-", "1E", Euros, Notes}, // unreadable texts
        {"0", "2.147.483.647,99", Euros, Coins},
        {"-2.147.483.648", "0", Euros, Notes}, // error in the price's own step
        {"6,01", "1.000", Pesetas, Notes},
        {"1E300", "1E301", Euros, Coins},
        {"10", "20", Euros, Notes},
    };
    const TNumberFormats spanish{',', '.'};
    PurchaseDesk desk(spanish);
    for (int round = 0; round < 2; ++round)
        for (const PurchaseRequest& p : purchases)
            ExpectSame(desk.Run(p), RunPurchase(p, spanish), p);
}

} // namespace
} // namespace trumbel::vuelta
