/*
 * Plays short purchases on a real window with key presses and clicks, and compares what the
 * fields, the count labels and the FALTA label then show. Each test starts from the fixture's new
 * window, with the focus in the pesetas field, and builds its state step by step, so the order of
 * the clicks and keys matters. Expected amounts follow from the fixed rate of 166,386 pesetas to
 * the euro and the fixture's Spanish separators. Some tests also read the description given to
 * screen readers, and the captured errors.
 */
#include <QAccessible>
#include <QRadioButton>

#include "window_fixture.h"

namespace trumbel::testing_support {
namespace {

using enum CurrencyField;
using BL = BreakdownLabel;

TEST_F(WindowTest, StartState) {
    EXPECT_EQ(Focused(), Field(CurrencyEdit2));
    for (auto label : kCountLabelOrder)
        EXPECT_EQ(Caption(label), "0");
    EXPECT_FALSE(Window().Control("FALTA")->isVisible());
    EXPECT_FALSE(Window().Control("Label1")->isVisible());
    EXPECT_TRUE(static_cast<QRadioButton*>(Window().Control("Euros"))->isChecked());
    EXPECT_TRUE(Window().VueltaItem(1)->isChecked());
    EXPECT_EQ(Face(CurrencyEdit2), "");
    EXPECT_EQ(Face(CurrencyEdit1), "00,00 euros");
    EXPECT_EQ(Face(CurrencyEdit3), "0,00 euros");
    EXPECT_EQ(Face(CurrencyEdit4), "0,00 ");
}

TEST_F(WindowTest, TabOrderFollowsTheSelectedRadioButtons) {
    // Six Tabs go once round the window and end where they began, since a group of radio buttons
    // is a single stop at its checked item. The items of "La vuelta" are listed by their text, to
    // tell which of them took the focus.
    auto cycle = [&] {
        std::vector<std::string> names;
        for (int i = 0; i < 6; ++i) {
            Key(Qt::Key_Tab);
            auto* radio = qobject_cast<QRadioButton*>(Focused());
            names.push_back(radio && radio->objectName().startsWith("RadioGroup")
                                ? radio->text().toStdString()
                                : Focused()->objectName().toStdString());
        }
        return names;
    };
    EXPECT_EQ(cycle(),
              (std::vector<std::string>{"Euros", "CurrencyEdit4", "CurrencyEdit3", "CurrencyEdit1",
                                        "Monedas y billetes", "CurrencyEdit2"}));
    ClickOn(Window().Control("Pesetas"));
    ClickOn(Window().VueltaItem(0));
    // The clicks moved the focus, so it is put back where the first round started.
    Field(CurrencyEdit2)->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(cycle(),
              (std::vector<std::string>{"Pesetas", "CurrencyEdit4", "CurrencyEdit3",
                                        "CurrencyEdit1", "Sólo monedas", "CurrencyEdit2"}));
    Key(Qt::Key_Backtab);
    EXPECT_EQ(static_cast<QRadioButton*>(Focused())->text(), "Sólo monedas");
}

// Euros, a price of 10, and "2" then "0" typed into the amount handed over.
TEST_F(WindowTest, TypingAPurchaseShowsTheChangeAndItsNotes) {
    ClickOn(Field(CurrencyEdit3));
    Type("10");
    ClickOn(Field(CurrencyEdit4));
    Type("2");
    // 2 - 10 is negative, so the half-typed amount already counts as a shortfall; with the 0 it
    // becomes 20 - 10.
    EXPECT_TRUE(Window().Control("FALTA")->isVisible());
    Type("0");
    EXPECT_FALSE(Window().Control("FALTA")->isVisible());
    EXPECT_EQ(Face(CurrencyEdit1), "10,00 euros");
    // 10 x 166,386 = 1663,86, shown without decimals.
    EXPECT_EQ(Face(CurrencyEdit2), "1.664 ptas");
    EXPECT_EQ(Caption(BL::euro10), "1");
    for (auto label : kCountLabelOrder) {
        if (label != BL::euro10) {
            EXPECT_EQ(Caption(label), "") << LabelName(label);
        }
    }
}

TEST_F(WindowTest, ShortfallTurnsTheChangeRedAndRecovers) {
    ClickOn(Field(CurrencyEdit4));
    Type("30");
    ClickOn(Field(CurrencyEdit3));
    // The 4 alone gives 30 - 4 = 26 and a breakdown; the 0 then makes it 30 - 40, which must clear
    // that breakdown.
    Type("40");
    EXPECT_TRUE(Window().Control("FALTA")->isVisible());
    EXPECT_EQ(Field(CurrencyEdit1)->FontColor(), QColor(255, 0, 0));
    EXPECT_EQ(Face(CurrencyEdit2), "00 ptas");
    // Price 4 had a change of 26 euros: none of its coins and notes stays.
    for (auto label : kCountLabelOrder)
        EXPECT_EQ(Caption(label), "") << LabelName(label);
    EXPECT_LT(Window().LabelFor(BL::euro20)->width(), 15); // one blank
    Key(Qt::Key_Backspace);                                // price 4: change 26
    EXPECT_FALSE(Window().Control("FALTA")->isVisible());
    EXPECT_EQ(Field(CurrencyEdit1)->FontColor(), QColor(0, 0, 0));
    EXPECT_EQ(Face(CurrencyEdit1), "26,00 euros");
    // 26 = 20 + 5 + 1.
    EXPECT_EQ(Caption(BL::euro20), "1");
    EXPECT_EQ(Caption(BL::euro5), "1");
    EXPECT_EQ(Caption(BL::euro1), "1");
}

TEST_F(WindowTest, CoinsOnlyRedoesTheBreakdownAndLabelsGrow) {
    ClickOn(Field(CurrencyEdit4));
    // No price is entered, so the change is the whole 40: two notes of 20, or twenty coins of 2
    // when item 0 is chosen.
    Type("40");
    EXPECT_EQ(Caption(BL::euro20), "2");
    ClickOn(Window().VueltaItem(0));
    EXPECT_EQ(Caption(BL::euro20), "");
    EXPECT_EQ(Caption(BL::euro2), "20");
    LabelView* euro2 = Window().LabelFor(BL::euro2);
    // The left edge stays in place while the label widens for its second digit.
    EXPECT_EQ(euro2->x(), 632);
    EXPECT_GT(euro2->width(), 15 + 5); // two digits
    ClickOn(Window().VueltaItem(1));
    EXPECT_EQ(Caption(BL::euro20), "2");
    EXPECT_EQ(Caption(BL::euro2), "");
    EXPECT_LT(euro2->width(), 15); // one blank
}

// The currency of the amount handed over, chosen by the mouse or by keys,
// recomputes at once everything the amount does; the summary F2 says
// follows.
TEST_F(WindowTest, ChoosingTheCurrencyRecomputesAtOnce) {
    // What F2 says, as the change field describes itself.
    auto Summary = [this] {
        return QAccessible::queryAccessibleInterface(Field(CurrencyEdit1))
            ->text(QAccessible::Description);
    };
    ClickOn(Window().Control("Pesetas"));
    ClickOn(Field(CurrencyEdit3));
    Type("7,35");
    ClickOn(Field(CurrencyEdit4));
    Type("20");
    ASSERT_TRUE(Window().Control("FALTA")->isVisible());
    // 20 pesetas are 0,12 euros, and 0,12 - 7,35 = -7,23.
    ASSERT_EQ(Face(CurrencyEdit1), "-007,23 euros");

    Window().Control("Pesetas")->setFocus(Qt::TabFocusReason);
    // In a group of radio buttons the arrow key moves the focus and the choice together, so no
    // click is involved.
    Key(Qt::Key_Down);
    EXPECT_TRUE(static_cast<QRadioButton*>(Window().Control("Euros"))->isChecked());
    EXPECT_FALSE(Window().Control("FALTA")->isVisible());
    EXPECT_EQ(Field(CurrencyEdit1)->FontColor(), QColor(0, 0, 0));
    // The same 20 now counts as euros: 20 - 7,35 = 12,65.
    EXPECT_EQ(Face(CurrencyEdit1), "12,65 euros");
    EXPECT_EQ(Face(CurrencyEdit2), "2.105 ptas");
    EXPECT_EQ(Caption(BL::euro10), "1");
    EXPECT_EQ(Caption(BL::cent5), "1");
    EXPECT_EQ(Summary(),
              "Te devuelven 12,65 euros: 1 billete de 10 euros, 1 moneda de 2 euros, 1 moneda de "
              "50 céntimos, 1 moneda de 10 céntimos, 1 moneda de 5 céntimos");
    // The name read out for the amount field has to change with the currency too.
    EXPECT_EQ(QAccessible::queryAccessibleInterface(Field(CurrencyEdit4))->text(QAccessible::Name),
              "¿Cuanto entregas?, en euros");

    // Going back must give the earlier shortfall again, with nothing left of the breakdown in
    // euros.
    ClickOn(Window().Control("Pesetas"));
    EXPECT_TRUE(Window().Control("FALTA")->isVisible());
    EXPECT_EQ(Face(CurrencyEdit1), "-007,23 euros");
    EXPECT_EQ(Caption(BL::euro10), "");
    EXPECT_EQ(Summary(), "¡ FALTA DINERO !");
}

TEST_F(WindowTest, AnErrorIsReportedAndTypingGoesOn) {
    ClickOn(Field(CurrencyEdit4));
    // 2147483648 is 2^31, one more than a signed 32-bit integer holds. The first nine digits still
    // fit, so the last key alone raises the error.
    Type("2147483648");
    ASSERT_EQ(CapturedErrors().size(), 1u);
    EXPECT_EQ(CapturedErrors()[0], "'2147483648' is not a valid integer value");
    for (auto label : kCountLabelOrder)
        EXPECT_EQ(Caption(label), "") << LabelName(label);
    Key(Qt::Key_Backspace);
    // 214748364 is left, and 214748364 / 500 gives 429496 whole notes. The error count stays at
    // one.
    EXPECT_EQ(Caption(BL::euro500), "429496");
    EXPECT_EQ(CapturedErrors().size(), 1u);
}

TEST_F(WindowTest, EnterInThePesetasFieldConvertsToEuros) {
    // No click is needed, as a new window has the focus in this field.
    Type("500");
    Key(Qt::Key_Return);
    // 500 / 166,386 = 3,005, which becomes 3,00 euros: one coin of 2 and one of 1.
    EXPECT_EQ(Face(CurrencyEdit1), "03,00 euros");
    EXPECT_EQ(Caption(BL::euro2), "1");
    EXPECT_EQ(Caption(BL::euro1), "1");
    // The field's text is worked out again from the rounded euros: 3 x 166,386 = 499,158, kept to
    // one decimal, and not the 500 typed.
    EXPECT_EQ(Field(CurrencyEdit2)->Model().Text(), "499,2");
}

} // namespace
} // namespace trumbel::testing_support
