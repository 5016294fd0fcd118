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

void ExpectSame(const PurchaseOutcome& a, const PurchaseOutcome& b, const Purchase& p) {
    const std::string what = p.priceText + " " + p.handedText;
    EXPECT_EQ(a.price, b.price) << what;
    EXPECT_EQ(a.handed, b.handed) << what;
    EXPECT_EQ(a.change, b.change) << what;
    EXPECT_EQ(a.pesetas, b.pesetas) << what;
    EXPECT_EQ(a.faltaVisible, b.faltaVisible) << what;
    EXPECT_EQ(a.changeColor, b.changeColor) << what;
    EXPECT_EQ(a.captions, b.captions) << what;
    EXPECT_EQ(a.error, b.error) << what;
}

TEST(PurchaseDesk, EachPurchaseAsOnANewForm) {
    const std::vector<Purchase> purchases = {
        {"10", "20", Euros, false},
        {"20", "10", Euros, false},           // shortfall
        {"0", "2.147.483.648", Euros, false}, // error box in the breakdown
        {"3,45", "1.000", Pesetas, true},
        {"0", "388,88", Euros, true},
        {"-5", "", Euros, false},
        {"", "", Euros, false},    // the start state itself
        {"-", "1E", Euros, false}, // unreadable texts
        {"0", "2.147.483.647,99", Euros, true},
        {"-2.147.483.648", "0", Euros, false}, // error in the price's own step
        {"6,01", "1.000", Pesetas, false},
        {"1E300", "1E301", Euros, true},
        {"10", "20", Euros, false},
    };
    const TNumberFormats spanish{',', '.'};
    PurchaseDesk desk(spanish);
    for (int round = 0; round < 2; ++round)
        for (const Purchase& p : purchases)
            ExpectSame(desk.Run(p), RunPurchase(p, spanish), p);
}

} // namespace
} // namespace trumbel::vuelta
