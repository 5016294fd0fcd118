/*
 * Checks the Spanish wording made for assistive technology, from single counts up to whole
 * sentences about a purchase. Each test calls the wording functions directly with plain values and
 * compares the exact text, so no window is created. Denominations are picked by their index in
 * kDenominations, and the purchase tests use the same indexes in the snapshot's counts: reordering
 * that table changes what the numbers here mean.
 */
#include <gtest/gtest.h>

#include "form/layout/accessible_text.h"

namespace trumbel {
namespace {

// Gender, number and unit all have to agree: index 7 is still a coin ("ninguna moneda"), index 8
// already a note ("ningún billete"). A blank caption and "0" both read as none, and a large count
// gets no thousands separators.
TEST(AccessibleTextTest, CountsInWords) {
    const struct {
        std::size_t denomination; // index in kDenominations
        const char* caption;
        const char* words;
    } cases[] = {
        {0, "1", "1 moneda de 1 céntimo"},
        {4, "2", "2 monedas de 20 céntimos"},
        {6, "", "ninguna moneda de 1 euro"},
        {7, "0", "ninguna moneda de 2 euros"},
        {14, "1", "1 billete de 500 euros"},
        {8, "", "ningún billete de 5 euros"},
        {9, "4294967", "4294967 billetes de 10 euros"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            AccessibleCountText(kDenominations[c.denomination], ShownCount::FromCaption(c.caption)),
            c.words);
}

} // namespace
} // namespace trumbel

namespace trumbel {
namespace {

TEST(AccessibleTextTest, TheAmountHandedOverIsNamedInItsCurrency) {
    EXPECT_EQ(AccessibleFieldName(CurrencyField::CurrencyEdit4, CurrencyButton::Pesetas),
              "¿Cuanto entregas?, en pesetas");
    EXPECT_EQ(AccessibleFieldName(CurrencyField::CurrencyEdit4, CurrencyButton::Euros),
              "¿Cuanto entregas?, en euros");
    // The question about the price stays in euros even with Pesetas chosen; the button changes the
    // name of CurrencyEdit4 alone.
    EXPECT_EQ(AccessibleFieldName(CurrencyField::CurrencyEdit3, CurrencyButton::Pesetas),
              "¿Cuanto cuesta tu compra?, en euros");
}

// Only the fixed labels that repeat an earlier caption of the same parent are
// decoration; the counts all start as "0" and are not.
TEST(AccessibleTextTest, DecorativeCopies) {
    const struct {
        const char* name;
        bool copy;
    } cases[] = {
        {"Label5", false}, {"Label11", true}, {"Label9", false}, {"Label10", true},
        {"cent1", false},  {"cent2", false},  {"FALTA", false},  {"Image3", false},
    };
    // The result of FindControl is dereferenced at once, so each name in the table must belong to
    // a control of the window.
    for (const auto& c : cases)
        EXPECT_EQ(IsDecorativeCopy(*FindControl(c.name)), c.copy) << c.name;
}

TEST(AccessibleTextTest, EveryPictureOfTheWindowIsDescribed) {
    ForEachControl(kTrumbelWindow.controls, nullptr,
                   [](const ControlDescription& c, const ControlDescription*) {
                       if (c.kind != ControlKind::Picture)
                           return;
                       const auto words = AccessiblePictureWords(c.picture);
                       // ASSERT leaves only this lambda: a picture without words is reported
                       // before the dereferences below, and the walk goes on to the next control.
                       ASSERT_TRUE(words) << c.name;
                       EXPECT_FALSE(words->name.empty());
                       EXPECT_FALSE(words->description.empty());
                   });
    EXPECT_FALSE(AccessiblePictureWords("trumbel.png"));
}

} // namespace
} // namespace trumbel

namespace trumbel {
namespace {

// What the summary reads of a purchase: the change as shown, the counts and
// the shortfall.
PurchaseSnapshot Shown(const char* change, bool moneyShort = false) {
    PurchaseSnapshot purchase;
    purchase.change.text = change;
    purchase.moneyShort = moneyShort;
    return purchase;
}

TEST(AccessibleTextTest, TheChangeSummarySaysEachCoinAndNoteLargestFirst) {
    PurchaseSnapshot purchase = Shown("0,00 euros");
    // With no counts set the sentence ends at the amount, without a colon.
    EXPECT_EQ(AccessibleChangeSummary(purchase), "Te devuelven 0,00 euros");
    purchase = Shown("7,01 euros");
    purchase.counts[0] = ShownCount(1); // 1 céntimo
    // A shown zero is left out of the list just as an unset count is.
    purchase.counts[5] = ShownCount(0); // 50 céntimos, the start's "0"
    purchase.counts[7] = ShownCount(1); // 2 euros
    purchase.counts[8] = ShownCount(1); // 5 euros
    EXPECT_EQ(AccessibleChangeSummary(purchase),
              "Te devuelven 7,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda de 1 "
              "céntimo");
    // The counts set above remain, so the list adds up to the new amount: 3 × 500 + 5 + 2 + 2 ×
    // 0,20 + 0,01 = 1.507,41.
    purchase.change.text = "1.507,41 euros";
    purchase.counts[4] = ShownCount(2);
    purchase.counts[14] = ShownCount(3);
    EXPECT_EQ(
        AccessibleChangeSummary(purchase),
        "Te devuelven 1.507,41 euros: 3 billetes de 500 euros, 1 billete de 5 euros, 1 moneda "
        "de 2 euros, 2 monedas de 20 céntimos, 1 moneda de 1 céntimo");
    // The counts still on the screen belong to the previous change.
    purchase.change.text = "-2,00 euros";
    purchase.moneyShort = true;
    EXPECT_EQ(AccessibleChangeSummary(purchase), "¡ FALTA DINERO !");
}

// Both texts are quoted unchanged, leading zero included; once moneyShort is set the warning
// replaces the whole sentence, though both fields still hold text.
TEST(AccessibleTextTest, TheOutcomeSaysBothFieldsAsShownOrTheShortfall) {
    PurchaseSnapshot purchase;
    purchase.change.text = "07,01 euros";
    purchase.pesetas.text = "1.166 ptas";
    EXPECT_EQ(AccessibleOutcome(purchase), "Te devuelven 07,01 euros, que son 1.166 ptas");
    purchase.change.text = "-2,00 euros";
    purchase.pesetas.text = "-333 ptas";
    purchase.moneyShort = true;
    EXPECT_EQ(AccessibleOutcome(purchase), "¡ FALTA DINERO !");
}

} // namespace
} // namespace trumbel
