#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/errors.h"
#include "core/rate.h"
#include "form/model/purchase_snapshot.h"
#include "form/model/trumbel_form.h"

namespace trumbel {
namespace {

using enum CurrencyField;
using Counts = std::map<std::string, std::string>;

struct RecordingObserver : FormObserver {
    void CaptionChanged(BreakdownLabel) override { ++captions; }
    void FaltaVisibleChanged(bool) override { ++falta; }
    void ChangeColorChanged(ChangeColor) override { ++colour; }
    void CurrencyButtonChanged(CurrencyButton) override { ++currency; }
    void ItemIndexChanged(int) override { ++itemIndex; }
    int captions = 0, falta = 0, colour = 0, currency = 0, itemIndex = 0;
};

// The window at start, with the Spanish separators, driven as the user
// would: focus moves, typed characters, clicks.
class FormTest : public ::testing::Test {
  protected:
    FormTest() {
        form.SetObserver(&observer);
        form.FocusField(CurrencyField::CurrencyEdit2); // the window's first focus
    }

    // Focus `field`, select its text and type over it.
    void Enter(CurrencyField field, const std::string& text) {
        form.FocusField(field);
        form.Field(field).SelectAll();
        for (char c : text)
            form.Field(field).KeyPress(c);
    }

    // The count labels that show something.
    Counts ShownCounts() const {
        Counts shown;
        for (const Denomination& d : kDenominations)
            if (!form.Caption(d.label).empty())
                shown[std::string(d.name)] = form.Caption(d.label);
        return shown;
    }

    static constexpr TNumberFormats kSpanish{',', '.'};
    TrumbelForm form{kSpanish};
    RecordingObserver observer;
};

TEST_F(FormTest, StartState) {
    EXPECT_TRUE(form.Checked(CurrencyButton::Euros));
    EXPECT_FALSE(form.Checked(CurrencyButton::Pesetas));
    EXPECT_EQ(form.ItemIndex(), 1);
    EXPECT_FALSE(form.FaltaVisible());
    EXPECT_EQ(form.CurrencyEdit1Color(), ChangeColor::clWindowText);
    EXPECT_EQ(ShownCounts().size(), 15u);
    EXPECT_EQ(form.Caption(BreakdownLabel::cent1), "0");
    EXPECT_EQ(form.Caption(BreakdownLabel::Label1), "Label1");
    EXPECT_EQ(form.Caption(BreakdownLabel::Label2), "Label2");
    EXPECT_EQ(form.FocusedField(), CurrencyEdit2);
    EXPECT_EQ(form.CurrencyEdit2.FaceText(), "");
    EXPECT_EQ(form.CurrencyEdit1.FaceText(), "00,00 euros");
    EXPECT_EQ(form.CurrencyEdit3.FaceText(), "0,00 euros");
    EXPECT_EQ(form.CurrencyEdit4.FaceText(), "0,00 ");
    form.FocusOtherControl();
    EXPECT_EQ(form.CurrencyEdit2.FaceText(), "00 ptas");
    EXPECT_EQ(ShownCounts().size(), 15u); // leaving wrote 0 over 0: nothing ran
}

TEST_F(FormTest, TypingZeroAfterTwoInTheAmountField) {
    Enter(CurrencyEdit3, "10");
    Enter(CurrencyEdit4, "2");
    ASSERT_TRUE(form.FaltaVisible());
    ASSERT_EQ(form.CurrencyEdit1.StoredValue(), -8);
    observer = {};

    form.CurrencyEdit4.KeyPress('0');
    EXPECT_EQ(form.CurrencyEdit4.Text(), "20");
    EXPECT_EQ(form.CurrencyEdit1.StoredValue(), 10);
    EXPECT_FALSE(form.FaltaVisible());
    EXPECT_EQ(form.CurrencyEdit1Color(), ChangeColor::clWindowText);
    EXPECT_EQ(form.CurrencyEdit2.StoredValue(), Multiply(10, PesetasPorEuro));
    EXPECT_EQ(form.Caption(BreakdownLabel::Label1), "10");
    EXPECT_EQ(form.Caption(BreakdownLabel::Label2), "0");
    EXPECT_EQ(ShownCounts(), (Counts{{"euro10", "1"}}));
    EXPECT_EQ(form.CurrencyEdit1.DisplayText(), "10,00 euros");
    EXPECT_EQ(form.CurrencyEdit2.DisplayText(), "1.664 ptas");
    EXPECT_EQ(observer.falta, 1);
    EXPECT_EQ(observer.colour, 1);
    EXPECT_GT(observer.captions, 0);
}

// While the money is short no count offers a coin: the counts of the
// change before go, as a change of zero leaves them, and come back with the
// next change that is not short.
TEST_F(FormTest, ShortfallClearsTheCountsUntilTheChangeIsBack) {
    Enter(CurrencyEdit3, "10");
    Enter(CurrencyEdit4, "20");
    EXPECT_EQ(ShownCounts(), (Counts{{"euro10", "1"}}));

    Enter(CurrencyEdit4, "5");
    EXPECT_EQ(form.CurrencyEdit1.StoredValue(), -5);
    EXPECT_TRUE(form.FaltaVisible());
    EXPECT_EQ(form.CurrencyEdit1Color(), ChangeColor::clRed);
    EXPECT_EQ(form.CurrencyEdit2.StoredValue(), 0);
    EXPECT_TRUE(ShownCounts().empty());

    Enter(CurrencyEdit4, "30");
    EXPECT_FALSE(form.FaltaVisible());
    EXPECT_EQ(form.CurrencyEdit1Color(), ChangeColor::clWindowText);
    EXPECT_EQ(form.CurrencyEdit2.StoredValue(), Multiply(20, PesetasPorEuro));
    EXPECT_EQ(ShownCounts(), (Counts{{"euro20", "1"}}));
}

// A second purchase short of money, after one with change: none of the
// first purchase's coins stays under the pictures. A first purchase short
// of money leaves the 0s of a new window, which offer no coin either.
TEST_F(FormTest, ASecondPurchaseShortOfMoneyShowsNoCoinOfTheFirst) {
    Enter(CurrencyEdit3, "20");
    Enter(CurrencyEdit4, "10");
    EXPECT_TRUE(form.FaltaVisible());
    EXPECT_EQ(ShownCounts().size(), 15u);
    for (const Denomination& d : kDenominations)
        EXPECT_EQ(form.Caption(d.label), "0") << d.name;

    Enter(CurrencyEdit4, "50");
    ASSERT_EQ(ShownCounts(), (Counts{{"euro20", "1"}, {"euro10", "1"}}));
    observer = {};
    Enter(CurrencyEdit3, "66,33");
    Enter(CurrencyEdit4, "25");
    EXPECT_TRUE(form.FaltaVisible());
    EXPECT_TRUE(ShownCounts().empty());
    // Typing on while still short changes no count again.
    const int captions = observer.captions;
    form.CurrencyEdit4.KeyPress('\b');
    EXPECT_EQ(observer.captions, captions);
}

TEST_F(FormTest, PesetasHandedOverRoundToAZeroChangeOrAShortfall) {
    form.SetChecked(CurrencyButton::Pesetas);
    Enter(CurrencyEdit3, "6,01");
    Enter(CurrencyEdit4, "1000");
    EXPECT_EQ(form.CurrencyEdit1.Text(), "0");
    EXPECT_FALSE(form.FaltaVisible());
    EXPECT_EQ(form.CurrencyEdit2.StoredValue(), 0);
    EXPECT_EQ(form.Caption(BreakdownLabel::Label1), "0");
    EXPECT_TRUE(ShownCounts().empty());

    Enter(CurrencyEdit3, "6,02");
    EXPECT_EQ(form.CurrencyEdit1.Text(), "-0,01");
    EXPECT_TRUE(form.FaltaVisible());
    EXPECT_EQ(form.CurrencyEdit1Color(), ChangeColor::clRed);
}

TEST_F(FormTest, EnterInThePesetasFieldThenClickBackIntoThePrice) {
    Enter(CurrencyEdit3, "10");
    Enter(CurrencyEdit4, "20");
    Enter(CurrencyEdit2, "500");
    form.CurrencyEdit2.KeyPress('\r');
    EXPECT_EQ(form.CurrencyEdit1.Text(), "3");
    EXPECT_EQ(form.CurrencyEdit2.Text(), "499,2");
    EXPECT_EQ(form.CurrencyEdit2.StoredValue(), Multiply(3, PesetasPorEuro));
    EXPECT_EQ(ShownCounts(), (Counts{{"euro2", "1"}, {"euro1", "1"}}));

    // Leaving converts 499.2 pesetas: the change keeps its text, nothing runs,
    // then the click at the release recomputes amount minus price.
    observer = {};
    form.FocusField(CurrencyEdit3, true);
    EXPECT_EQ(form.CurrencyEdit1.Text(), "3");
    EXPECT_EQ(observer.captions, 0);
    form.CurrencyEdit3.Click();
    EXPECT_EQ(form.CurrencyEdit1.StoredValue(), 10);
    EXPECT_EQ(ShownCounts(), (Counts{{"euro10", "1"}}));
}

TEST_F(FormTest, BreakdownOfChangesTypedIntoTheAmount) {
    struct Row {
        const char* amount;
        int itemIndex;
        Counts shown;
    };
    const Row rows[] = {
        {"0,29", 1, {{"cent20", "1"}, {"cent5", "1"}, {"cent2", "2"}}},
        {"388,88",
         1,
         {{"euro1", "1"},
          {"euro2", "1"},
          {"euro5", "1"},
          {"euro10", "1"},
          {"euro20", "1"},
          {"euro50", "1"},
          {"euro100", "1"},
          {"euro200", "1"},
          {"cent1", "1"},
          {"cent2", "1"},
          {"cent5", "1"},
          {"cent10", "1"},
          {"cent20", "1"},
          {"cent50", "1"}}},
        {"388,88",
         0,
         {{"euro2", "194"},
          {"cent1", "1"},
          {"cent2", "1"},
          {"cent5", "1"},
          {"cent10", "1"},
          {"cent20", "1"},
          {"cent50", "1"}}},
        {"2147483647,99",
         1,
         {{"euro500", "4294967"},
          {"euro100", "1"},
          {"euro20", "2"},
          {"euro5", "1"},
          {"euro2", "1"},
          {"cent50", "1"},
          {"cent20", "2"},
          {"cent5", "1"},
          {"cent2", "2"}}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.amount);
        form.SetItemIndex(r.itemIndex);
        Enter(CurrencyEdit4, r.amount);
        EXPECT_EQ(ShownCounts(), r.shown);
    }
}

TEST_F(FormTest, SwitchingLaVueltaRedoesTheBreakdownOnlyOnAChange) {
    Enter(CurrencyEdit4, "388,88");
    observer = {};
    form.SetItemIndex(1);
    EXPECT_EQ(observer.captions, 0);
    EXPECT_EQ(observer.itemIndex, 0);

    form.SetItemIndex(0);
    EXPECT_EQ(form.Caption(BreakdownLabel::euro2), "194");
    EXPECT_EQ(form.Caption(BreakdownLabel::euro1), "");
    form.SetItemIndex(1);
    EXPECT_EQ(form.Caption(BreakdownLabel::euro2), "1");
    EXPECT_EQ(form.Caption(BreakdownLabel::euro200), "1");
}

// A group with no item selected, or an index naming no item, breaks
// nothing down: the counts keep the last breakdown while the change moves.
TEST_F(FormTest, NoModeSelectedBreaksNothingDown) {
    Enter(CurrencyEdit4, "388,88");
    for (const int item : {-1, 2}) {
        SCOPED_TRACE(item);
        observer = {};
        form.SetItemIndex(item);
        EXPECT_EQ(observer.captions, 0);
        Enter(CurrencyEdit4, "7");
        EXPECT_EQ(form.CurrencyEdit1.StoredValue(), 7);
        EXPECT_EQ(form.Caption(BreakdownLabel::euro200), "1");
        EXPECT_EQ(form.Caption(BreakdownLabel::euro5), "1");
        EXPECT_EQ(TakeSnapshot(form).vuelta, VueltaMode::CoinsAndNotes);
        form.SetItemIndex(ItemOf(VueltaMode::CoinsAndNotes));
        Enter(CurrencyEdit4, "388,88");
    }
}

// The currency chosen for the amount handed over recomputes the change,
// the pesetas, the counts and the warning at once, as a change of the
// amount does; choosing the one selected changes nothing.
TEST_F(FormTest, ChoosingTheCurrencyRecomputesAtOnce) {
    form.SetChecked(CurrencyButton::Pesetas);
    Enter(CurrencyEdit3, "7,35");
    Enter(CurrencyEdit4, "20");
    form.FocusOtherControl();
    ASSERT_TRUE(form.FaltaVisible());
    ASSERT_EQ(form.CurrencyEdit1.DisplayText(), "-007,23 euros");

    observer = {};
    form.SetChecked(CurrencyButton::Euros);
    EXPECT_EQ(form.CurrencyEdit1.DisplayText(), "12,65 euros");
    EXPECT_EQ(form.CurrencyEdit2.DisplayText(), "2.105 ptas");
    EXPECT_FALSE(form.FaltaVisible());
    EXPECT_EQ(form.CurrencyEdit1Color(), ChangeColor::clWindowText);
    EXPECT_EQ(
        ShownCounts(),
        (Counts{
            {"euro10", "1"}, {"euro2", "1"}, {"cent50", "1"}, {"cent10", "1"}, {"cent5", "1"}}));
    EXPECT_EQ(observer.currency, 1);
    EXPECT_EQ(observer.falta, 1);

    observer = {};
    form.SetChecked(CurrencyButton::Euros);
    EXPECT_EQ(observer.currency + observer.captions + observer.falta, 0);

    form.SetChecked(CurrencyButton::Pesetas);
    EXPECT_EQ(form.CurrencyEdit1.DisplayText(), "-007,23 euros");
    EXPECT_TRUE(form.FaltaVisible());
    EXPECT_TRUE(ShownCounts().empty());
}

TEST_F(FormTest, ChangeTooLargeToBreakDown) {
    try {
        Enter(CurrencyEdit4, "2147483648");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'2147483648' is not a valid integer value");
    }
    EXPECT_EQ(form.CurrencyEdit4.Text(), "2.147.483.648");
    EXPECT_FALSE(form.FaltaVisible());
    EXPECT_EQ(form.CurrencyEdit2.StoredValue(), Multiply(2147483648.0L, PesetasPorEuro));
    EXPECT_EQ(form.Caption(BreakdownLabel::Label1), "2147483648");
    EXPECT_TRUE(ShownCounts().empty());
}

TEST_F(FormTest, PastingAFractionOfACentIntoTheChange) {
    form.FocusField(CurrencyEdit1);
    try {
        form.CurrencyEdit1.Paste("1,234");
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'23,4' is not a valid integer value");
    }
    EXPECT_EQ(form.Caption(BreakdownLabel::Label1), "1");
    EXPECT_EQ(form.Caption(BreakdownLabel::Label2), "23,4");
    EXPECT_TRUE(ShownCounts().empty());
}

TEST_F(FormTest, UnreadablePesetasKeepTheFocusAndSkipTheConversion) {
    form.CurrencyEdit2.EditText("+", 1);
    EXPECT_THROW(form.FocusField(CurrencyEdit3), EConvertError);
    EXPECT_EQ(form.FocusedField(), CurrencyEdit2);
    EXPECT_TRUE(form.CurrencyEdit2.Focused());
    EXPECT_FALSE(form.CurrencyEdit3.Focused());
    EXPECT_EQ(ShownCounts().size(), 15u);
}

} // namespace
} // namespace trumbel

namespace trumbel {
namespace {

// New separators reach every field at once, the text being typed included
// (its caret kept), and the next breakdown; the values and counts stay.
TEST_F(FormTest, NewSeparatorsAreShownAtOnce) {
    Enter(CurrencyEdit3, "1234,5");
    Enter(CurrencyEdit4, "2000");
    form.FocusField(CurrencyEdit3);
    form.CurrencyEdit3.SetSelection(2, 0);
    const Counts counts = ShownCounts();
    const std::string before = form.CurrencyEdit3.Text();
    ASSERT_EQ(form.CurrencyEdit1.FaceText(), "765,50 euros");
    ASSERT_EQ(form.CurrencyEdit4.FaceText(), "2.000,00 ");

    int changes = 0;
    form.CurrencyEdit1.OnChange = [&](CurrencyFieldModel&) { ++changes; };
    form.SetFormats({'.', '\xA0'});
    EXPECT_EQ(form.Formats().DecimalSep, '.');
    EXPECT_EQ(form.CurrencyEdit3.Text(), "1\xA0"
                                         "234.5");
    EXPECT_EQ(form.CurrencyEdit3.SelStart(), 2);
    EXPECT_EQ(form.CurrencyEdit1.FaceText(), "765.50 euros");
    EXPECT_EQ(form.CurrencyEdit4.FaceText(), "2\xA0"
                                             "000.00 ");
    EXPECT_EQ(form.CurrencyEdit4.Text(), "2000");
    EXPECT_EQ(ShownCounts(), counts);
    EXPECT_EQ(changes, 0);
    EXPECT_NE(before, form.CurrencyEdit3.Text());
}

} // namespace
} // namespace trumbel

namespace trumbel {
namespace {

// What the focus controller (the one the window's fields ask) told its
// listener, and what the arriving field showed at that moment.
struct ArrivalRecorder : FocusListener {
    void FocusArriving(CurrencyFieldModel& field) override {
        arrivals.push_back({&field, field.Focused(), field.Text()});
    }
    struct Arrival {
        CurrencyFieldModel* field;
        bool focusedYet;
        std::string text;
    };
    std::vector<Arrival> arrivals;
};

// The arrival is told before the field's processing rewrites its text, so a
// front end can announce the focus first and the text after it.
TEST_F(FormTest, ListenerHearsOfTheArrivalBeforeTheTextIsRewritten) {
    ArrivalRecorder recorder;
    form.Focus().SetListener(&recorder);
    Enter(CurrencyEdit3, "1234,5");
    form.FocusField(CurrencyEdit4);
    form.FocusField(CurrencyEdit3);
    ASSERT_EQ(recorder.arrivals.size(), 3u);
    const ArrivalRecorder::Arrival& back = recorder.arrivals.back();
    EXPECT_EQ(back.field, &form.CurrencyEdit3);
    EXPECT_FALSE(back.focusedYet);
    EXPECT_EQ(back.text, "1234,5"); // the departure's text, not yet regrouped
    EXPECT_EQ(form.CurrencyEdit3.Text(), "1.234,5");
    form.Focus().SetListener(nullptr);
}

// The sequences the window runs through the controller: the focus coming
// back to the field that has it (another window was active) runs nothing;
// a field that refuses to let the focus go keeps it, and the next field's
// arrival does not run; asking a field that has no focus to depart does
// nothing.
TEST_F(FormTest, ControllerRunsEachArrivalAndDepartureOnce) {
    int enters = 0, exits = 0;
    form.CurrencyEdit3.OnEnter = [&](CurrencyFieldModel&) { ++enters; };
    form.CurrencyEdit2.OnExit = [&](CurrencyFieldModel&) { ++exits; };
    FocusController& focus = form.Focus();
    ASSERT_EQ(focus.FocusedField(), &form.CurrencyEdit2);

    focus.Arrive(form.CurrencyEdit2, false);
    focus.Depart(form.CurrencyEdit3);
    EXPECT_EQ(form.FocusedField(), CurrencyEdit2);
    EXPECT_EQ(exits, 0);

    form.CurrencyEdit2.EditText("+", 1);
    EXPECT_THROW(focus.Depart(form.CurrencyEdit2), EConvertError);
    EXPECT_EQ(focus.FocusedField(), &form.CurrencyEdit2);
    EXPECT_THROW(focus.MoveTo(form.CurrencyEdit3, false), EConvertError);
    EXPECT_EQ(enters, 0);
    EXPECT_EQ(form.CurrencyEdit2.SelLength(), 1); // the text selected for mending

    form.CurrencyEdit2.EditText("5", 1);
    focus.MoveTo(form.CurrencyEdit3, true);
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(enters, 1);
    EXPECT_EQ(form.FocusedField(), CurrencyEdit3);
    focus.Arrive(form.CurrencyEdit3, false);
    EXPECT_EQ(enters, 1);
}

} // namespace
} // namespace trumbel
