// Every way the window's code is entered from Qt's event loop has a guard
// of its own that reports an error and returns normally. The application's
// backstop in notify() catches only what has already unwound through Qt's
// frames, which Qt does not support: it must stay a net that nothing
// reaches. Each case raises an error inside one kind of entry point and
// checks that the guards' reporter got exactly that error and the backstop
// nothing (it would have shown a box and counted a hit).
#include <QClipboard>
#include <QInputMethodEvent>
#include <QRadioButton>
#include <QWindow>

#include <ostream>
#include <string>
#include <vector>

#include "../window/window_fixture.h"
#include "backstop_count.h"
#include "box_capture.h"

namespace trumbel::testing_support {
namespace {

using enum CurrencyField;

// Makes a field's event raise an error with `message`.
void Fail(CurrencyFieldModel::NotifyEvent& event, const std::string& message) {
    event = [message](CurrencyFieldModel&) { throw Exception(message); };
}
void Fail(CurrencyFieldModel::KeyPressEvent& event, const std::string& message) {
    event = [message](CurrencyFieldModel&, char&) { throw Exception(message); };
}

class EntryPointGuardTest;

struct EntryPoint {
    const char* name;
    // Puts the window in the state for the error (errors reported meanwhile
    // are not counted), then sends the one event whose handling raises it;
    // what the event loop has queued runs after that.
    void (EntryPointGuardTest::*arrange)();
    void (EntryPointGuardTest::*act)();
    // The message of the one error the event must report.
    const char* reported;
};

void PrintTo(const EntryPoint& entry, std::ostream* out) {
    *out << entry.name;
}

// A change the breakdown cannot count (more than 2^31 - 1 whole euros).
constexpr const char* kTooLarge = "3000000000";
constexpr const char* kTooLargeError = "'3000000000' is not a valid integer value";

class EntryPointGuardTest : public WindowTest, public ::testing::WithParamInterface<EntryPoint> {
  public:
    void NoState() {}

    void PriceFailsOnKey() {
        Focus(CurrencyEdit3);
        Fail(Model(CurrencyEdit3).OnKeyPress, "key");
    }
    void TypeOne() { Type("1"); }

    void PriceFailsOnInputMethod() {
        Focus(CurrencyEdit3);
        Fail(Model(CurrencyEdit3).OnKeyPress, "input method");
    }
    void CommitOne() {
        QInputMethodEvent event;
        event.setCommitString("1");
        QCoreApplication::sendEvent(Field(CurrencyEdit3), &event);
    }

    void PriceFailsOnPaste() {
        Focus(CurrencyEdit3);
        QGuiApplication::clipboard()->setText("5");
        Fail(Model(CurrencyEdit3).OnChange, "paste");
    }
    void PasteKey() { Key(Qt::Key_V, Qt::ControlModifier); }

    void PriceFailsOnLeavingByPress() {
        Focus(CurrencyEdit3);
        Fail(Model(CurrencyEdit3).OnExit, "mouse press");
    }
    void PressOnAmount() { PressInWindow(Field(CurrencyEdit4)); }

    void PriceFailsOnClick() { Fail(Model(CurrencyEdit3).OnClick, "mouse release"); }
    void ClickOnPrice() { ClickInWindow(Field(CurrencyEdit3)); }

    void AmountFailsOnArrival() {
        Focus(CurrencyEdit3);
        Fail(Model(CurrencyEdit4).OnEnter, "focus in");
    }
    void TabToAmount() { Field(CurrencyEdit4)->setFocus(Qt::TabFocusReason); }

    void PriceFailsOnFocusOut() {
        Focus(CurrencyEdit3);
        Fail(Model(CurrencyEdit3).OnExit, "focus out");
    }
    void AmountTakesTheFocus() { Field(CurrencyEdit4)->setFocus(Qt::OtherFocusReason); }

    void ChangeTooLarge() {
        Focus(CurrencyEdit4);
        Type(kTooLarge);
    }
    void ClickCoinsOnly() { ClickInWindow(Window().VueltaItem(0)); }

    // The price is left unreadable ("+"): when the amount takes the focus
    // itself, the price refuses to let it go, from inside the amount's
    // focus event, and keeps it; the amount never arrives, so its own
    // departure never runs.
    void PriceUnreadableAmountFailsOnLeaving() {
        Focus(CurrencyEdit3);
        Type("5");
        Key(Qt::Key_Home);
        Type("+");
        Key(Qt::Key_End);
        Key(Qt::Key_Backspace);
        ASSERT_EQ(Model(CurrencyEdit3).Text(), "+");
        Fail(Model(CurrencyEdit4).OnExit, "the amount departed");
    }
    void AmountTakesTheFocusFromTheUnreadablePrice() {
        Field(CurrencyEdit4)->setFocus(Qt::OtherFocusReason);
        EXPECT_TRUE(Field(CurrencyEdit3)->hasFocus());
    }

  private:
    CurrencyFieldModel& Model(CurrencyField field) { return Window().Form().Field(field); }
    void Focus(CurrencyField field) {
        Field(field)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Model(field).Focused());
    }
    // Mouse input arrives at the window, as the platform delivers it, so the
    // window-wide focus handling on a press runs as it does for a user.
    QPoint InWindow(QWidget* widget) { return widget->mapTo(&Window(), QPoint(5, 5)); }
    void PressInWindow(QWidget* widget) {
        QTest::mousePress(Window().windowHandle(), Qt::LeftButton, {}, InWindow(widget));
    }
    void ClickInWindow(QWidget* widget) {
        QTest::mouseClick(Window().windowHandle(), Qt::LeftButton, {}, InWindow(widget));
    }
};

TEST_P(EntryPointGuardTest, ReportsItsOwnErrorWithoutTheBackstop) {
    const EntryPoint& entry = GetParam();
    BoxCapture backstopBoxes;
    (this->*entry.arrange)();
    CapturedErrors().clear();
    const int hitsBefore = backstopHits;

    (this->*entry.act)();
    QCoreApplication::processEvents();

    EXPECT_EQ(CapturedErrors(), std::vector<std::string>{entry.reported});
    EXPECT_EQ(backstopHits, hitsBefore) << "the backstop caught an error of the " << entry.name;
    EXPECT_TRUE(backstopBoxes.boxes.empty());
}

using T = EntryPointGuardTest;
const EntryPoint kEntryPoints[] = {
    {"key", &T::PriceFailsOnKey, &T::TypeOne, "key"},
    {"input method", &T::PriceFailsOnInputMethod, &T::CommitOne, "input method"},
    {"paste", &T::PriceFailsOnPaste, &T::PasteKey, "paste"},
    {"mouse press", &T::PriceFailsOnLeavingByPress, &T::PressOnAmount, "mouse press"},
    {"mouse release", &T::PriceFailsOnClick, &T::ClickOnPrice, "mouse release"},
    {"focus in", &T::AmountFailsOnArrival, &T::TabToAmount, "focus in"},
    {"focus out", &T::PriceFailsOnFocusOut, &T::AmountTakesTheFocus, "focus out"},
    {"radio click", &T::ChangeTooLarge, &T::ClickCoinsOnly, kTooLargeError},
    {"focus in refused", &T::PriceUnreadableAmountFailsOnLeaving,
     &T::AmountTakesTheFocusFromTheUnreadablePrice, "'+' is not a valid floating point value"},
};

INSTANTIATE_TEST_SUITE_P(EntryPoints, EntryPointGuardTest, ::testing::ValuesIn(kEntryPoints),
                         [](const ::testing::TestParamInfo<EntryPoint>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace trumbel::testing_support
