// Every way the window's code is entered from Qt's event loop has a guard
// of its own that reports an error and returns normally. The application's
// backstop in notify() catches only what has already unwound through Qt's
// frames, which Qt does not support: it must stay a net that nothing
// reaches. Each case raises an error inside one kind of entry point and
// checks that exactly that error was reported and the backstop saw nothing.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QRadioButton>
#include <QTest>
#include <QWindow>

#include <memory>
#include <ostream>
#include <string>

#include "backstop_count.h"
#include "box_capture.h"
#include "core/errors.h"
#include "ui/qt/currency_edit.h"
#include "ui/window/trumbel_window.h"

namespace trumbel {
namespace {

using enum CurrencyField;
using testing_support::backstopHits;
using testing_support::BoxCapture;

// Makes a field's event raise an error with `message`.
void Fail(CurrencyFieldModel::NotifyEvent& event, const std::string& message) {
    event = [message](CurrencyFieldModel&) { throw Exception(message); };
}
void Fail(CurrencyFieldModel::KeyPressEvent& event, const std::string& message) {
    event = [message](CurrencyFieldModel&, char&) { throw Exception(message); };
}

class EntryPointGuardTest : public testing::Test {
  public:
    void SetUp() override {
        previousBeep_ = TCurrencyEdit::SetBeepFunction([] {});
        window_ = std::make_unique<TTrumbel>();
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void TearDown() override {
        window_.reset();
        TCurrencyEdit::SetBeepFunction(previousBeep_);
    }

    TCurrencyEdit* Field(CurrencyField field) { return window_->FieldWidget(field); }
    CurrencyFieldModel& Model(CurrencyField field) { return window_->Form().Field(field); }

    void Focus(CurrencyField field) {
        Field(field)->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(Model(field).Focused());
    }
    void Type(const QString& text) {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown,
                                QString(c), Qt::NoModifier);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QTest::keyClick(QApplication::focusWidget(), key, modifiers);
    }
    // Mouse input arrives at the window, as the platform delivers it, so the
    // window-wide focus handling on a press runs as it does for a user.
    QPoint InWindow(QWidget* widget) { return widget->mapTo(window_.get(), QPoint(5, 5)); }
    void Press(QWidget* widget) {
        QTest::mousePress(window_->windowHandle(), Qt::LeftButton, {}, InWindow(widget));
    }
    void Click(QWidget* widget) {
        QTest::mouseClick(window_->windowHandle(), Qt::LeftButton, {}, InWindow(widget));
    }

    TTrumbel& Window() { return *window_; }

  private:
    std::unique_ptr<TTrumbel> window_;
    TCurrencyEdit::BeepFunction previousBeep_ = nullptr;
};

struct EntryPoint {
    const char* name;
    // Puts the window in the state for the error (boxes shown meanwhile are
    // not counted), then sends the one event whose handling raises it; what
    // the event loop has queued runs after that.
    void (*arrange)(EntryPointGuardTest&);
    void (*act)(EntryPointGuardTest&);
    // The message of the one box the event must show.
    const char* reported;
};

void PrintTo(const EntryPoint& entry, std::ostream* out) {
    *out << entry.name;
}

class EntryPointGuardCase : public EntryPointGuardTest,
                            public testing::WithParamInterface<EntryPoint> {};

TEST_P(EntryPointGuardCase, ReportsItsOwnErrorWithoutTheBackstop) {
    const EntryPoint& entry = GetParam();
    BoxCapture capture;
    entry.arrange(*this);
    capture.boxes.clear();
    const int hitsBefore = backstopHits;

    entry.act(*this);
    QCoreApplication::processEvents();

    ASSERT_EQ(capture.boxes.size(), 1u) << entry.name;
    EXPECT_EQ(capture.boxes[0].text, std::string(entry.reported) + ".");
    EXPECT_EQ(backstopHits, hitsBefore) << "the backstop caught the error of the " << entry.name;
}

// A change the breakdown cannot count (more than 2^31 - 1 whole euros).
constexpr const char* kTooLarge = "3000000000";
constexpr const char* kTooLargeError = "'3000000000' is not a valid integer value";

struct Cases {
    using T = EntryPointGuardTest;

    static void NoState(T&) {}

    static void PriceFailsOnKey(T& t) {
        t.Focus(CurrencyEdit3);
        Fail(t.Model(CurrencyEdit3).OnKeyPress, "key");
    }
    static void TypeOne(T& t) { t.Type("1"); }

    static void PriceFailsOnInputMethod(T& t) {
        t.Focus(CurrencyEdit3);
        Fail(t.Model(CurrencyEdit3).OnKeyPress, "input method");
    }
    static void CommitOne(T& t) {
        QInputMethodEvent event;
        event.setCommitString("1");
        QCoreApplication::sendEvent(t.Field(CurrencyEdit3), &event);
    }

    static void PriceFailsOnPaste(T& t) {
        t.Focus(CurrencyEdit3);
        QGuiApplication::clipboard()->setText("5");
        Fail(t.Model(CurrencyEdit3).OnChange, "paste");
    }
    static void PasteKey(T& t) { t.Key(Qt::Key_V, Qt::ControlModifier); }

    static void PriceFailsOnLeaving(T& t, const char* message) {
        t.Focus(CurrencyEdit3);
        Fail(t.Model(CurrencyEdit3).OnExit, message);
    }
    static void PriceFailsOnLeavingByPress(T& t) { PriceFailsOnLeaving(t, "mouse press"); }
    static void PressOnAmount(T& t) { t.Press(t.Field(CurrencyEdit4)); }

    static void AmountFailsOnClick(T& t) { Fail(t.Model(CurrencyEdit4).OnClick, "mouse release"); }
    static void ClickOnAmount(T& t) { t.Click(t.Field(CurrencyEdit4)); }

    static void AmountFailsOnArrival(T& t) {
        t.Focus(CurrencyEdit3);
        Fail(t.Model(CurrencyEdit4).OnEnter, "focus in");
    }
    static void TabToAmount(T& t) { t.Field(CurrencyEdit4)->setFocus(Qt::TabFocusReason); }

    static void PriceFailsOnFocusOut(T& t) { PriceFailsOnLeaving(t, "focus out"); }
    static void AmountTakesTheFocus(T& t) {
        t.Field(CurrencyEdit4)->setFocus(Qt::OtherFocusReason);
    }

    static void ChangeTooLarge(T& t) {
        t.Focus(CurrencyEdit4);
        t.Type(kTooLarge);
    }
    static void ClickCoinsOnly(T& t) { t.Click(t.Window().VueltaItem(0)); }

    // The price is left unreadable ("+") while the amount takes the focus
    // itself: the price refuses to let go (that box is not counted) and
    // takes the focus back later, from the event loop, where the amount
    // departs.
    static void PriceUnreadableAmountFailsOnLeaving(T& t) {
        t.Focus(CurrencyEdit3);
        t.Type("5");
        t.Key(Qt::Key_Home);
        t.Type("+");
        t.Key(Qt::Key_End);
        t.Key(Qt::Key_Backspace);
        ASSERT_EQ(t.Model(CurrencyEdit3).Text(), "+");
        Fail(t.Model(CurrencyEdit4).OnExit, "deferred focus return");
        t.Field(CurrencyEdit4)->setFocus(Qt::OtherFocusReason);
    }
};

const EntryPoint kEntryPoints[] = {
    {"key", Cases::PriceFailsOnKey, Cases::TypeOne, "key"},
    {"input method", Cases::PriceFailsOnInputMethod, Cases::CommitOne, "input method"},
    {"paste", Cases::PriceFailsOnPaste, Cases::PasteKey, "paste"},
    {"mouse press", Cases::PriceFailsOnLeavingByPress, Cases::PressOnAmount, "mouse press"},
    {"mouse release", Cases::AmountFailsOnClick, Cases::ClickOnAmount, "mouse release"},
    {"focus in", Cases::AmountFailsOnArrival, Cases::TabToAmount, "focus in"},
    {"focus out", Cases::PriceFailsOnFocusOut, Cases::AmountTakesTheFocus, "focus out"},
    {"radio click", Cases::ChangeTooLarge, Cases::ClickCoinsOnly, kTooLargeError},
    // The window's one deferred call (queued to the event loop like a timer).
    {"timer", Cases::PriceUnreadableAmountFailsOnLeaving, Cases::NoState, "deferred focus return"},
};

INSTANTIATE_TEST_SUITE_P(EntryPoints, EntryPointGuardCase, testing::ValuesIn(kEntryPoints),
                         [](const testing::TestParamInfo<EntryPoint>& info) {
                             std::string name = info.param.name;
                             for (char& c : name)
                                 if (c == ' ')
                                     c = '_';
                             return name;
                         });

} // namespace
} // namespace trumbel
