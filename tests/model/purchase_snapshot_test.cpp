#include <gtest/gtest.h>

#include <string>

#include "form/model/purchase_snapshot.h"

namespace trumbel {
namespace {

using enum CurrencyField;

// A purchase typed into a form as a pupil would, with `formats`.
class SnapshotTest : public ::testing::Test {
  protected:
    void Use(TNumberFormats formats) { form.SetFormats(formats); }

    void Enter(CurrencyField field, const std::string& text) {
        form.FocusField(field);
        form.Field(field).SelectAll();
        for (char c : text)
            form.Field(field).KeyPress(c);
    }

    TrumbelForm form{TNumberFormats{',', '.'}};
};

// The number and the words after it come from the field's display format,
// whatever the separators are: a blank that groups thousands is part of
// the number, and the no-break space becomes its UTF-8 spelling.
TEST_F(SnapshotTest, NumberAndUnitAsTheFormatWritesThem) {
    const struct {
        TNumberFormats formats;
        const char* change;  // CurrencyEdit1's text
        const char* number;  // and its number
        const char* pesetas; // CurrencyEdit2's number
    } cases[] = {
        {{',', '.'}, "3.766,00 euros", "3.766,00", "626.625"},
        {{',', ' '}, "3 766,00 euros", "3 766,00", "626 625"},
        {{',', '\xA0'}, "3\u00A0766,00 euros", "3\u00A0766,00", "626\u00A0625"},
        {{'.', ','}, "3,766.00 euros", "3,766.00", "626,625"},
    };
    for (const auto& c : cases) {
        form.RestoreStartState();
        Use(c.formats);
        form.FocusField(CurrencyField::CurrencyEdit2); // the window's first focus
        Enter(CurrencyEdit3, "1234");
        Enter(CurrencyEdit4, "5000");
        const PurchaseSnapshot shown = TakeSnapshot(form, FieldText::Display);
        EXPECT_EQ(shown.change.text, c.change);
        EXPECT_EQ(shown.change.number, c.number);
        EXPECT_EQ(shown.change.unit, "euros");
        EXPECT_EQ(shown.price.unit, "euros");
        EXPECT_EQ(shown.pesetas.number, c.pesetas);
        EXPECT_EQ(shown.pesetas.unit, "ptas");
        // The amount handed over has no words of its own: its currency is the button's.
        EXPECT_EQ(shown.handed.unit, "");
        EXPECT_EQ(shown.handed.text, shown.handed.number + " ");
    }
}

// Ctrl+P prints what the boxes show, the focused one with the digits being
// typed; the spoken summary reads the laid-out values.
TEST_F(SnapshotTest, TheFocusedFieldShowsItsEditText) {
    form.FocusField(CurrencyField::CurrencyEdit2); // the window's first focus
    Enter(CurrencyEdit3, "3,45");
    Enter(CurrencyEdit4, "2");
    const PurchaseSnapshot face = TakeSnapshot(form, FieldText::Face);
    EXPECT_EQ(face.handed.text, "2");
    EXPECT_EQ(face.handed.number, "2");
    EXPECT_EQ(face.price.text, "3,45 euros");
    const PurchaseSnapshot display = TakeSnapshot(form, FieldText::Display);
    EXPECT_EQ(display.handed.text, "2,00 ");
    EXPECT_EQ(display.handed.number, "2,00");
    EXPECT_TRUE(display.moneyShort);
    EXPECT_EQ(display.changeColor, ChangeColor::clRed);
}

TEST_F(SnapshotTest, CountsAndChoices) {
    PurchaseSnapshot start = TakeSnapshot(form);
    for (const ShownCount& count : start.counts) {
        EXPECT_TRUE(count.CountsNothing());
        EXPECT_EQ(count.Caption(), "0"); // the window's start state
    }
    EXPECT_EQ(start.vuelta, VueltaMode::CoinsAndNotes);
    EXPECT_EQ(start.handedIn, CurrencyButton::Euros);

    form.SetChecked(CurrencyButton::Pesetas);
    form.SetItemIndex(ItemOf(VueltaMode::CoinsOnly));
    form.FocusField(CurrencyField::CurrencyEdit2); // the window's first focus
    Enter(CurrencyEdit3, "3,45");
    Enter(CurrencyEdit4, "2000"); // pesetas: 12,02 euros, 8,57 back
    const PurchaseSnapshot shown = TakeSnapshot(form);
    EXPECT_EQ(shown.vuelta, VueltaMode::CoinsOnly);
    EXPECT_EQ(shown.handedIn, CurrencyButton::Pesetas);
    for (std::size_t i = 0; i < kDenominations.size(); ++i) {
        const ShownCount& count = shown.counts[i];
        EXPECT_EQ(count.Caption(), form.Caption(kDenominations[i].label));
        EXPECT_EQ(count.CountsNothing(), count.Count() == 0);
    }
}

TEST(ShownCountTest, CaptionsReadBack) {
    const struct {
        const char* caption;
        bool nothing;
        const char* shownAgain;
    } cases[] = {
        {"", true, ""},
        {"0", true, "0"},
        {"1", false, "1"},
        {"17", false, "17"},
        {"2147483647", false, "2147483647"},
        {"-3", false, "-3"},
        {"x", true, ""},
        {"1 ", true, ""},
    };
    for (const auto& c : cases) {
        const ShownCount count = ShownCount::FromCaption(c.caption);
        EXPECT_EQ(count.CountsNothing(), c.nothing) << c.caption;
        EXPECT_EQ(count.Caption(), c.shownAgain) << c.caption;
    }
}

} // namespace
} // namespace trumbel
