// The window's interaction driven without a toolkit: focus and Tab, the
// radio buttons' keys, the mouse at character positions, the clipboard's
// commands, the error box and what is said when.
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "recording_host.h"

namespace trumbel {
namespace {

using namespace std::chrono_literals;
using testing_support::RecordingHost;
using enum CurrencyField;

class SessionTest : public testing::Test {
  protected:
    static constexpr TNumberFormats kSpanish{',', '.'};

    SessionTest() { session.Start(now); }

    std::string Focus() const { return FocusableControls()[session.FocusedControl()].name; }
    std::size_t Control(std::string_view name) { return FocusableIndex(name).value(); }
    const CurrencyFieldModel& Field(CurrencyField f) { return session.Form().Field(f); }

    KeyResult Key(KeyName name, Modifiers modifiers = {}) {
        return session.Key({name, 0, {}, modifiers}, now);
    }
    void Type(std::string_view text) {
        for (char c : text)
            session.Key({KeyName::Text, 0, std::string(1, c), {}}, now);
    }
    // "+" alone, which the key filter lets through only as what is left of "+5".
    void TypeUnreadable() {
        session.Key(ControlLetter('A'), now);
        Key(KeyName::Delete);
        Type("5");
        Key(KeyName::Left);
        Type("+");
        Key(KeyName::Delete);
    }
    void Click(std::string_view name) {
        if (session.Press(Control(name), PointerButton::Left, now))
            session.Release(PointerButton::Left, true, now);
    }
    void Wait(std::chrono::milliseconds pause) {
        now += pause;
        session.Tick(now);
    }
    // A price of 7,35 euros typed, and the focus in the amount handed over
    // in pesetas.
    void PriceThenPesetasHandedOver() {
        Click("Pesetas");
        Click("CurrencyEdit3");
        Type("7,35");
        Click("CurrencyEdit4");
    }
    std::vector<std::string> Said() const {
        std::vector<std::string> texts;
        for (const Announcement& a : host.said)
            texts.push_back(a.text);
        return texts;
    }

    WindowSession::TimePoint now{};
    RecordingHost host;
    WindowSession session{kSpanish, host};
};

TEST_F(SessionTest, TabVisitsFieldsAndTheSelectedRadioButtons) {
    EXPECT_EQ(Focus(), "CurrencyEdit2");
    std::vector<std::string> visited;
    for (int i = 0; i < 6; ++i) {
        Key(KeyName::Tab);
        visited.push_back(Focus());
    }
    EXPECT_EQ(visited,
              (std::vector<std::string>{"Euros", "CurrencyEdit4", "CurrencyEdit3", "CurrencyEdit1",
                                        "RadioGroup1.1", "CurrencyEdit2"}));
    Key(KeyName::Tab, {.shift = true});
    EXPECT_EQ(Focus(), "RadioGroup1.1");
    Key(KeyName::Backtab, {.shift = true});
    EXPECT_EQ(Focus(), "CurrencyEdit1");
    EXPECT_EQ(Key(KeyName::Tab, {.control = true}), KeyResult::NotHandled);
    EXPECT_EQ(Focus(), "CurrencyEdit1");
}

// A click on a radio button cut short by the error box leaves it with the
// focus but not selected: Tab goes on from it, not from the first stop.
TEST_F(SessionTest, TabFromAFocusedButUnselectedRadioButtonGoesOnFromIt) {
    Type("1e20"); // pesetas too many to break down once turned into euros
    EXPECT_FALSE(session.Press(Control("Pesetas"), PointerButton::Left, now));
    ASSERT_TRUE(session.ErrorBox());
    session.CloseErrorBox(now);
    EXPECT_EQ(Focus(), "Pesetas");
    EXPECT_FALSE(session.Form().Checked(CurrencyButton::Pesetas));
    Key(KeyName::Tab);
    EXPECT_EQ(Focus(), "Euros");
    Click("Pesetas");
    Key(KeyName::Tab, {.shift = true});
    EXPECT_EQ(Focus(), "CurrencyEdit2");
}

struct ArrowCase {
    const char* from;
    KeyName arrow;
    const char* to; // nullptr: the key is not the button's
};

void PrintTo(const ArrowCase& c, std::ostream* os) {
    *os << c.from << " arrow " << static_cast<int>(c.arrow);
}

class ArrowTest : public SessionTest, public testing::WithParamInterface<ArrowCase> {};

// The arrows go by where the buttons lie, not by their order: the two
// currency buttons are stacked with the narrower one's centre further left.
TEST_P(ArrowTest, MovesFocusAndSelectionByPosition) {
    const ArrowCase& c = GetParam();
    Click(c.from);
    ASSERT_EQ(Focus(), c.from);
    const KeyResult result = Key(c.arrow);
    if (!c.to) {
        EXPECT_EQ(result, KeyResult::NotHandled);
        EXPECT_EQ(Focus(), c.from);
        return;
    }
    EXPECT_EQ(Focus(), c.to);
    const FocusableControl& to = FocusableControls()[Control(c.to)];
    if (to.button)
        EXPECT_TRUE(session.Form().Checked(*to.button));
    else
        EXPECT_EQ(session.Form().ItemIndex(), to.item);
}

INSTANTIATE_TEST_SUITE_P(Buttons, ArrowTest,
                         testing::Values(ArrowCase{"Pesetas", KeyName::Down, "Euros"},
                                         ArrowCase{"Pesetas", KeyName::Left, "Euros"},
                                         ArrowCase{"Pesetas", KeyName::Up, nullptr},
                                         ArrowCase{"Pesetas", KeyName::Right, nullptr},
                                         ArrowCase{"Euros", KeyName::Up, "Pesetas"},
                                         ArrowCase{"Euros", KeyName::Right, "Pesetas"},
                                         ArrowCase{"Euros", KeyName::Left, nullptr},
                                         ArrowCase{"RadioGroup1.0", KeyName::Down, "RadioGroup1.1"},
                                         ArrowCase{"RadioGroup1.1", KeyName::Up, "RadioGroup1.0"},
                                         ArrowCase{"RadioGroup1.1", KeyName::Left, nullptr},
                                         ArrowCase{"RadioGroup1.0", KeyName::Right, nullptr}));

TEST_F(SessionTest, ArrowsFromAnUnselectedButtonMoveTheFocusOnly) {
    Type("1e20");
    session.Press(Control("Pesetas"), PointerButton::Left, now);
    session.CloseErrorBox(now);
    Key(KeyName::Down);
    EXPECT_EQ(Focus(), "Euros");
    EXPECT_TRUE(session.Form().Checked(CurrencyButton::Euros));
    Key(KeyName::Up);
    EXPECT_EQ(Focus(), "Pesetas");
    EXPECT_TRUE(session.Form().Checked(CurrencyButton::Pesetas));
    EXPECT_EQ(Key(KeyName::Space), KeyResult::Handled);
}

TEST_F(SessionTest, ErrorBoxTakesEveryKeyAndGivesTheFocusBack) {
    TypeUnreadable();
    Key(KeyName::Tab);
    ASSERT_EQ(session.ErrorBox(),
              std::optional<std::string>("'+' is not a valid floating point value."));
    EXPECT_EQ(Focus(), "CurrencyEdit2");
    Type("6");
    Key(KeyName::Tab);
    EXPECT_EQ(Field(CurrencyEdit2).Text(), "+");
    EXPECT_TRUE(session.ErrorBox());
    EXPECT_FALSE(session.Press(Control("CurrencyEdit3"), PointerButton::Left, now));
    Key(KeyName::Escape);
    EXPECT_FALSE(session.ErrorBox());
    EXPECT_EQ(Focus(), "CurrencyEdit2");
    EXPECT_EQ(Field(CurrencyEdit2).SelLength(), 1); // the text the box named, selected
    for (KeyName closing : {KeyName::Enter, KeyName::Space}) {
        Key(KeyName::Tab);
        ASSERT_TRUE(session.ErrorBox());
        Key(closing);
        EXPECT_FALSE(session.ErrorBox());
    }
}

// Any button pressed on another control takes the focus there, as on the
// desktop; only the left one places the caret and clicks.
TEST_F(SessionTest, EveryButtonMovesTheFocus) {
    for (PointerButton button : {PointerButton::Right, PointerButton::Middle}) {
        ASSERT_TRUE(session.Press(Control("CurrencyEdit3"), button, now));
        session.Release(button, true, now);
        EXPECT_EQ(Focus(), "CurrencyEdit3");
        Key(KeyName::Tab);
    }
}

TEST_F(SessionTest, PasteTakesTheFirstLineAndRefusesAZeroCharacter) {
    session.Paste("12\n34", now);
    EXPECT_EQ(Field(CurrencyEdit2).Text(), "12");
    session.Paste(std::string_view("5\0abc", 5), now);
    EXPECT_EQ(Field(CurrencyEdit2).Text(), "12");
    EXPECT_EQ(host.beeps, 1);
}

TEST_F(SessionTest, ShiftDeleteCutsTheSelectionAndNothingElse) {
    Type("1234");
    EXPECT_EQ(Key(KeyName::Delete, {.shift = true}), KeyResult::Cut);
    EXPECT_EQ(session.Cut(now), "");
    EXPECT_EQ(Field(CurrencyEdit2).Text(), "1.234");
    Key(KeyName::Left, {.shift = true});
    Key(KeyName::Left, {.shift = true});
    EXPECT_EQ(session.Cut(now), "34");
    EXPECT_EQ(Field(CurrencyEdit2).Text(), "12");
}

TEST_F(SessionTest, MousePlacesSelectsAndClicks) {
    Type("1234,5");
    ASSERT_EQ(Field(CurrencyEdit2).Text(), "1.234,5");
    session.Press(Control("CurrencyEdit2"), PointerButton::Left, now);
    session.PressInField(2, PointerButton::Left, false, 1);
    session.Drag(5);
    session.Release(PointerButton::Left, true, now);
    EXPECT_EQ(Field(CurrencyEdit2).SelectedText(), "234");
    session.Press(Control("CurrencyEdit2"), PointerButton::Left, now);
    session.PressInField(0, PointerButton::Left, true, 1); // Shift: the anchor stays
    EXPECT_EQ(Field(CurrencyEdit2).SelectedText(), "1.");
    EXPECT_EQ(Field(CurrencyEdit2).CaretPosition(), 0);
    session.PressInField(3, PointerButton::Left, false, 2);
    EXPECT_EQ(Field(CurrencyEdit2).SelectedText(), "234");
    session.PressInField(3, PointerButton::Left, false, 3);
    EXPECT_EQ(Field(CurrencyEdit2).SelectedText(), "1.234,5");
}

TEST_F(SessionTest, OutcomeIsSaidAfterThePauseOnceAndNotWhileTheBoxIsOpen) {
    Click("CurrencyEdit3");
    Type("12,99");
    Wait(500ms);
    EXPECT_TRUE(host.said.empty());
    Wait(500ms);
    EXPECT_EQ(Said(), std::vector<std::string>{"¡ FALTA DINERO !"});
    Click("CurrencyEdit4");
    host.said.clear();
    Type("20");
    Wait(1s);
    EXPECT_EQ(Said(), std::vector<std::string>{"Te devuelven 07,01 euros, que son 1.166 ptas"});
    Key(KeyName::F2);
    EXPECT_EQ(host.said.back().kind, Announcement::Kind::Summary);
    EXPECT_EQ(host.said.back().text,
              "Te devuelven 07,01 euros: 1 billete de 5 euros, 1 moneda de 2 "
              "euros, 1 moneda de 1 céntimo");
    host.said.clear();
    TypeUnreadable();
    Key(KeyName::Tab);
    ASSERT_TRUE(session.ErrorBox());
    Wait(2s);
    EXPECT_TRUE(host.said.empty());
    session.CloseErrorBox(now);
    EXPECT_EQ(host.said.size(), 1u);
}

TEST_F(SessionTest, PesetasTypedCountOnlyOnceSettled) {
    Type("1000");
    Wait(2s);
    EXPECT_TRUE(host.said.empty());
    Key(KeyName::Enter);
    EXPECT_EQ(Said(), std::vector<std::string>{"Te devuelven 06,01 euros, que son 1.000 ptas"});
    Type("5");
    Key(KeyName::Tab);
    EXPECT_EQ(host.said.size(), 2u);
}

// A pupil typing fast and leaving at once hears the outcome the field's
// last key produced, after the focus has moved: the field is left, the
// next control takes the focus, then the outcome is said.
TEST_F(SessionTest, LeavingAFieldSaysItsOutcomeAfterTheFocusMove) {
    PriceThenPesetasHandedOver();
    Wait(2s);
    host.log.clear();
    host.said.clear();
    for (char c : std::string("3000")) {
        Type(std::string(1, c));
        now += 60ms;
    }
    Key(KeyName::Tab);
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"leave CurrencyEdit4", "focus CurrencyEdit3",
                                        "say Te devuelven 10,68 euros, que son 1.777 ptas"}));
    Wait(2s);
    EXPECT_EQ(host.said.size(), 1u) << "said once";
}

// Enter says what the typing left waiting at once, and nothing new when
// nothing was typed since the outcome was last said.
TEST_F(SessionTest, EnterWithNothingTypedSaysNothingNew) {
    Click("CurrencyEdit3");
    Type("2");
    Wait(1s);
    ASSERT_EQ(host.said.size(), 1u);
    Key(KeyName::Enter);
    Wait(2s);
    EXPECT_EQ(host.said.size(), 1u);
    Type("5");
    Key(KeyName::Enter);
    EXPECT_EQ(host.said.size(), 2u);
}

// The currency of the amount handed over, by the mouse or by the arrows,
// recomputes the change at once, and its new outcome is said then, after
// the focus move; while the money is short no count offers a coin.
TEST_F(SessionTest, ChoosingTheCurrencyRecomputesAndSaysTheNewOutcome) {
    PriceThenPesetasHandedOver();
    Type("20");
    Wait(1s);
    ASSERT_EQ(Said().back(), "¡ FALTA DINERO !");
    host.log.clear();
    Click("Euros");
    EXPECT_EQ(Field(CurrencyEdit1).DisplayText(), "12,65 euros");
    EXPECT_EQ(session.Form().Caption(BreakdownLabel::euro10), "1");
    EXPECT_EQ(host.log,
              (std::vector<std::string>{"leave CurrencyEdit4", "focus Euros",
                                        "say Te devuelven 12,65 euros, que son 2.105 ptas"}));
    host.said.clear();
    Key(KeyName::Up);
    EXPECT_EQ(Focus(), "Pesetas");
    EXPECT_EQ(Said(), std::vector<std::string>{"¡ FALTA DINERO !"});
    for (auto label : kCountLabelOrder)
        EXPECT_EQ(session.Form().Caption(label), "") << "short: no count";
    host.said.clear();
    Key(KeyName::Space); // the one selected: nothing changes, nothing is said
    Wait(2s);
    EXPECT_TRUE(host.said.empty());
}

} // namespace
} // namespace trumbel
