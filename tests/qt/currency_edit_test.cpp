// The currency field widget driven by real key and mouse events on the
// offscreen platform, with the Spanish separators.
#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

#include "core/errors.h"
#include "core/number_formats.h"
#include "field_window.h"

namespace trumbel {
namespace {

using testing_support::BeepCount;
using testing_support::FieldWindow;
using testing_support::Key;
using testing_support::Type;
using Events = std::vector<std::string>;

std::string Text(const TCurrencyEdit& edit) {
    return edit.text().toStdString();
}
std::string Selected(const TCurrencyEdit& edit) {
    return edit.selectedText().toStdString();
}

class CurrencyEditTest : public testing::Test {
  protected:
    // Without a position QTest clicks the centre of the widget.
    void Click(QWidget& widget, QPoint at = {}) {
        QTest::mouseClick(&widget, Qt::LeftButton, {}, at);
    }

    // Built anew for each test, which also sets the beeps, the errors and the clock back.
    FieldWindow w;
};

TEST_F(CurrencyEditTest, StartShowsEmptyFocusedFieldAndDisplayTextsElsewhere) {
    EXPECT_TRUE(w.Edit(2).hasFocus());
    EXPECT_EQ(w.form.CurrencyEdit2.FaceText(), "");
    EXPECT_EQ(w.form.CurrencyEdit1.FaceText(), "00,00 euros");
    EXPECT_EQ(w.form.CurrencyEdit3.FaceText(), "0,00 euros");
    EXPECT_EQ(w.form.CurrencyEdit4.FaceText(), "0,00 ");
    Key(Qt::Key_Tab);
    EXPECT_EQ(w.form.CurrencyEdit2.FaceText(), "00 ptas");
}

struct TypingCase {
    int field;
    const char* typed;
    const char* text; // the box afterwards
    int beeps;
    Amount value;
};

// googletest finds this by argument-dependent lookup, so it stays in the namespace of TypingCase;
// failures then show the field and the keys instead of raw bytes.
void PrintTo(const TypingCase& c, std::ostream* os) {
    *os << "CE" << c.field << " \"" << c.typed << '"';
}

class TypingTest : public CurrencyEditTest, public testing::WithParamInterface<TypingCase> {};

TEST_P(TypingTest, KeyFilterDecides) {
    const TypingCase& c = GetParam();
    Click(w.Edit(c.field));
    ASSERT_TRUE(w.Edit(c.field).hasFocus());
    w.events.clear();
    // One key press for each character, not each byte: "4ñ€" gives three presses, two of them
    // refused, hence 2 beeps and not 5.
    Type(QString::fromUtf8(c.typed));
    EXPECT_EQ(Text(w.Edit(c.field)), c.text);
    EXPECT_EQ(BeepCount(), c.beeps);
    EXPECT_EQ(w.Edit(c.field).Model().Value(), c.value);
}

// A typed dot stands for the decimal comma, so "1.5" becomes 1,5. Some unfinished texts pass
// without a beep: "-" and "," leave the value at 0, and "5e" counts as 5.
INSTANTIATE_TEST_SUITE_P(
    Characters, TypingTest,
    testing::Values(TypingCase{3, "1.5", "1,5", 0, 1.5L}, TypingCase{3, "1,25", "1,25", 0, 1.25L},
                    TypingCase{3, "1,257", "1,25", 1, 1.25L}, // third decimal
                    TypingCase{2, "7,55", "7,5", 1, 7.5L},    // second decimal in pesetas
                    TypingCase{4, "1,2,", "1,2", 1, 1.2L},    // second separator
                    TypingCase{3, "-", "-", 0, 0}, TypingCase{3, "+", "", 1, 0},
                    TypingCase{3, ",", ",", 0, 0}, TypingCase{3, "1e3", "1e3", 0, 1000},
                    TypingCase{3, "5e", "5e", 0, 5},
                    TypingCase{3, "12 ", "12", 0, 12},       // blank at the end vanishes
                    TypingCase{3, "1234", "1.234", 0, 1234}, // regrouped as it is typed
                    TypingCase{3, "4ñ€", "4", 2, 4}));

// The caret stands between 1 and 2. At the end of the text a blank vanishes without a beep, as the
// typing case "12 " shows.
TEST_F(CurrencyEditTest, BlankBetweenDigitsIsRefused) {
    Type("12");
    Key(Qt::Key_Left);
    Type(" ");
    EXPECT_EQ(Text(w.Edit(2)), "12");
    EXPECT_EQ(BeepCount(), 1);
}

TEST_F(CurrencyEditTest, InputMethodCommitGoesThroughTheKeyFilter) {
    // The commit brings four characters at once, without key presses. They are judged one by one:
    // 3 stays, the dot becomes a comma, 5 stays and x is refused with the one beep.
    QInputMethodEvent commit;
    commit.setCommitString("3.5x");
    QCoreApplication::sendEvent(&w.Edit(2), &commit);
    EXPECT_EQ(Text(w.Edit(2)), "3,5");
    EXPECT_EQ(BeepCount(), 1);
}

TEST_F(CurrencyEditTest, EnterIsOfferedToOnKeyPressAndSwallowed) {
    Type("12");
    w.events.clear();
    Key(Qt::Key_Return);
    EXPECT_EQ(Text(w.Edit(2)).find('\r'), std::string::npos);
    ASSERT_FALSE(w.EventsOf({"OnKeyPress 13"}).empty());
    EXPECT_EQ(w.EventsOf({"OnKeyPress 13"}).front(), "CE2.OnKeyPress 13");
}

// The typed 99 is dropped and the stored 1234.5 written again. The handler sees 27, the Escape
// character, before any other event is logged.
TEST_F(CurrencyEditTest, EscapeRewritesFromStoredValueRegroupedAndSelected) {
    w.form.CurrencyEdit2.SetValue(1234.5L);
    Type("99");
    w.events.clear();
    Key(Qt::Key_Escape);
    EXPECT_EQ(w.events.front(), "CE2.OnKeyPress 27");
    EXPECT_EQ(Text(w.Edit(2)), "1.234,5");
    EXPECT_EQ(Selected(w.Edit(2)), "1.234,5");
}

// "+5", then the 5 deleted: deleting is not checked, leaving is.
void LeaveUnreadablePlus(FieldWindow& w) {
    // A plus typed into an empty box is refused, so it goes in front of a digit that is then
    // deleted.
    Type("5");
    Key(Qt::Key_Home);
    Type("+");
    Key(Qt::Key_End);
    Key(Qt::Key_Backspace);
    // A failed ASSERT ends only this helper, not the calling test.
    ASSERT_EQ(Text(w.Edit(2)), "+");
    w.events.clear();
}

TEST_F(CurrencyEditTest, RefusedDepartureByTabKeepsFocusWithAllSelected) {
    LeaveUnreadablePlus(w);
    Key(Qt::Key_Tab);
    EXPECT_EQ(FieldWindow::errors, Events{"'+' is not a valid floating point value"});
    EXPECT_TRUE(w.Edit(2).hasFocus());
    EXPECT_EQ(Selected(w.Edit(2)), "+");
    EXPECT_TRUE(w.EventsOf({"OnExit", "OnEnter"}).empty());
}

TEST_F(CurrencyEditTest, RefusedDepartureByClickSwallowsThePress) {
    LeaveUnreadablePlus(w);
    Click(w.Edit(3));
    EXPECT_EQ(FieldWindow::errors, Events{"'+' is not a valid floating point value"});
    EXPECT_TRUE(w.Edit(2).hasFocus());
    EXPECT_EQ(Selected(w.Edit(2)), "+");
    EXPECT_TRUE(w.EventsOf({"OnExit", "OnEnter", "OnClick"}).empty());
}

// A control taking the focus by itself: the departure runs as the focus
// leaves, and a refusal brings the focus back.
TEST_F(CurrencyEditTest, RefusedDepartureToAProgrammaticFocusMoveTakesTheFocusBack) {
    LeaveUnreadablePlus(w);
    w.Button().setFocus(Qt::OtherFocusReason);
    // Lets queued events run, so that the checks see where the focus settles.
    QCoreApplication::processEvents();
    EXPECT_EQ(FieldWindow::errors, Events{"'+' is not a valid floating point value"});
    EXPECT_TRUE(w.Edit(2).hasFocus());
    EXPECT_EQ(Selected(w.Edit(2)), "+");
    EXPECT_TRUE(w.EventsOf({"OnExit"}).empty());
}

// The "+" that Tab refuses raises no error when the window goes.
TEST_F(CurrencyEditTest, ClosingTheWindowReportsNothing) {
    LeaveUnreadablePlus(w);
    w.Window().close();
    QCoreApplication::processEvents();
    EXPECT_TRUE(FieldWindow::errors.empty());
    EXPECT_TRUE(w.EventsOf({"OnExit"}).empty());
}

TEST_F(CurrencyEditTest, ClickIntoAnotherFieldDepartsArrivesThenClicksAtRelease) {
    Type("3");
    w.events.clear();
    // The press alone moves the focus, the old field's OnExit before the new one's OnEnter;
    // OnClick waits for the release over the field.
    QTest::mousePress(&w.Edit(3), Qt::LeftButton);
    EXPECT_EQ(w.EventsOf({"OnExit", "OnEnter", "OnClick"}), (Events{"CE2.OnExit", "CE3.OnEnter"}));
    QTest::mouseRelease(&w.Edit(3), Qt::LeftButton);
    EXPECT_EQ(w.EventsOf({"OnExit", "OnEnter", "OnClick"}),
              (Events{"CE2.OnExit", "CE3.OnEnter", "CE3.OnClick"}));
    // Arriving swaps the display text for the editing text, which must not count as a change.
    const Events changes = w.EventsOf({"OnChange"});
    EXPECT_EQ(std::count(changes.begin(), changes.end(), "CE3.OnChange"), 0);
}

TEST_F(CurrencyEditTest, DoubleClickRaisesOneClickAndReleaseOutsideNone) {
    Click(w.Edit(3));
    w.events.clear();
    QTest::mouseDClick(&w.Edit(3), Qt::LeftButton);
    EXPECT_EQ(w.EventsOf({"OnClick"}), Events{"CE3.OnClick"});

    // Pressed on the field but released elsewhere in the window, which makes no click.
    w.events.clear();
    QTest::mousePress(&w.Edit(3), Qt::LeftButton);
    QTest::mouseRelease(&w.Window(), Qt::LeftButton, {}, QPoint(700, 500));
    EXPECT_TRUE(w.EventsOf({"OnClick"}).empty());
}

TEST_F(CurrencyEditTest, TabArrivalSelectsAllMouseArrivalLeavesTheCaret) {
    w.form.CurrencyEdit3.SetValue(1234.5L);
    w.TabTo(3);
    ASSERT_TRUE(w.Edit(3).hasFocus());
    EXPECT_EQ(Text(w.Edit(3)), "1.234,5");
    EXPECT_EQ(Selected(w.Edit(3)), "1.234,5");

    // Tab leaves the field so that the click arrives from outside. The text is right-aligned, so a
    // click 4 pixels from the right edge puts the caret after the last of the 7 characters of
    // "1.234,5".
    Key(Qt::Key_Tab);
    Click(w.Edit(3), QPoint(w.Edit(3).width() - 4, 12));
    EXPECT_EQ(Text(w.Edit(3)), "1.234,5");
    EXPECT_EQ(Selected(w.Edit(3)), "");
    EXPECT_EQ(w.Edit(3).cursorPosition(), 7);
}

class PasteTest : public CurrencyEditTest {
  protected:
    // Each test starts with "12" in field 3, the caret at its end and an empty log. The beeps are
    // still at zero, as both digits pass.
    void SetUp() override {
        Click(w.Edit(3));
        Type("12");
        w.events.clear();
    }
    void Clip(const QString& text) { QGuiApplication::clipboard()->setText(text); }
};

TEST_F(PasteTest, UnreadablePasteRestoresSelectsAllBeepsWithTwoChanges) {
    Clip("abc");
    Key(Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(Text(w.Edit(3)), "12");
    EXPECT_EQ(Selected(w.Edit(3)), "12");
    EXPECT_EQ(BeepCount(), 1);
    const Events changes = w.EventsOf({"OnChange"});
    // One change for the pasted text and one for putting "12" back.
    EXPECT_EQ(std::count(changes.begin(), changes.end(), "CE3.OnChange"), 2);
    EXPECT_TRUE(FieldWindow::errors.empty());
}

TEST_F(PasteTest, GroupedPasteIsAcceptedWithoutTheDecimalLimit) {
    Key(Qt::Key_A, Qt::ControlModifier);
    Clip("1.234,56");
    Key(Qt::Key_Insert, Qt::ShiftModifier);
    EXPECT_EQ(w.Edit(3).Model().Value(), 1234.56L);

    Key(Qt::Key_A, Qt::ControlModifier);
    Clip("1,234");
    Key(Qt::Key_V, Qt::ControlModifier);
    // Three decimals stay, though the key filter refuses a third: a paste is checked for being
    // readable, not for its decimals.
    EXPECT_EQ(Text(w.Edit(3)), "1,234");
    EXPECT_EQ(BeepCount(), 0);
}

TEST_F(PasteTest, ContextMenuPasteIsCheckedAndTheMenuMovesNoFocus) {
    Clip("abc");
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(5, 5),
                                w.Edit(3).mapToGlobal(QPoint(5, 5)));
    // This returns while the menu is open, so the field must open it without waiting; a blocking
    // menu would hang the test here.
    QCoreApplication::sendEvent(&w.Edit(3), &menuEvent);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction* paste = nullptr;
    for (QAction* action : menu->actions())
        if (action->objectName() == "edit-paste")
            paste = action;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(Text(w.Edit(3)), "12");
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_TRUE(w.EventsOf({"OnExit", "OnEnter"}).empty());
}

// Qt hands a drop to the widget that accepted the drag's entry.
void DropText(QWidget& widget, const QString& text, QPoint at) {
    QMimeData data;
    data.setText(text);
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &enter);
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &drop);
}

TEST_F(PasteTest, DropIsAPasteAtTheDropPosition) {
    DropText(w.Edit(3), "x", QPoint(w.Edit(3).width() - 4, 12));
    EXPECT_EQ(Text(w.Edit(3)), "12");
    EXPECT_EQ(BeepCount(), 1);

    // A refused paste leaves "12" selected, yet the 3 goes in at the drop position: the value is
    // 123, not 3.
    DropText(w.Edit(3), "3", QPoint(w.Edit(3).width() - 4, 12));
    EXPECT_EQ(w.Edit(3).Model().Value(), 123);
}

TEST_F(PasteTest, CutAndUndoAreNotChecked) {
    Key(Qt::Key_Home);
    Type("+");
    Key(Qt::Key_End);
    // The caret is at the end of "+12", so two steps select "12" and the cut leaves a lone plus. A
    // paste that made the text unreadable would be taken back; the cut stays, with no beep.
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(Text(w.Edit(3)), "+");
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "12");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Text(w.Edit(3)), "+12");
    EXPECT_EQ(BeepCount(), 0);
}

// Caret keys and the mouse select in the model, with the selection's
// direction, and the word deletions are the model's own edits.
TEST_F(CurrencyEditTest, CaretKeysAndTheMouseSelectInTheModel) {
    using namespace std::chrono_literals;
    Click(w.Edit(3));
    Type("12345");
    CurrencyFieldModel& model = w.Edit(3).Model();
    ASSERT_EQ(model.Text(), "12.345");
    const auto outcomeDue = w.Session().NextWake();
    // The clock moves on so that a wait started anew would end later than outcomeDue; with a still
    // clock both would look the same.
    FieldWindow::now += 100ms;
    // In "12.345" the caret goes from 6 to 5 to 4 and back to 5 while the other end stays at 6,
    // which leaves the last "5" selected.
    Key(Qt::Key_End);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier); // the selection shrinks from its caret end
    EXPECT_EQ(model.SelectedText(), "5");
    EXPECT_EQ(model.CaretPosition(), 5);
    EXPECT_EQ(w.Session().NextWake(), outcomeDue); // no edit: the outcome waits as it did

    // With a selection this deletes just the selected 5; the remaining "12.34" is regrouped as
    // "1.234".
    Key(Qt::Key_Backspace, Qt::ControlModifier);
    EXPECT_GT(w.Session().NextWake(), outcomeDue); // an edit, which may change the outcome
    EXPECT_EQ(model.Text(), "1.234");
    EXPECT_EQ(Text(w.Edit(3)), "1.234");
    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(model.Text(), "12.345");

    QTest::mouseDClick(&w.Edit(3), Qt::LeftButton, {}, QPoint(w.Edit(3).width() - 12, 12));
    EXPECT_GT(model.SelLength(), 0);
    EXPECT_EQ(model.SelectedText(), Selected(w.Edit(3)));
    Key(Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(model.SelStart(), 0);
    EXPECT_EQ(model.CaretPosition(), 0);
    EXPECT_EQ(Selected(w.Edit(3)), model.SelectedText());
}

TEST_F(CurrencyEditTest, HandlerErrorIsReportedAndTheNextKeyWorks) {
    int calls = 0;
    // This replaces the whole handler, the logging one included, so field 2's changes are missing
    // from w.events here.
    w.form.CurrencyEdit2.OnChange = [&calls](CurrencyFieldModel&) {
        if (++calls == 1)
            throw EOverflow();
    };
    Type("1");
    EXPECT_EQ(FieldWindow::errors, Events{"Floating point overflow"});
    EXPECT_EQ(Text(w.Edit(2)), "1"); // what was written stays
    Type("2");
    EXPECT_EQ(Text(w.Edit(2)), "12");
    EXPECT_EQ(FieldWindow::errors.size(), 1u);
}

TEST_F(CurrencyEditTest, LosingTheWindowsActivationRunsNeitherDepartureNorArrival) {
    Type("5");
    w.events.clear();
    QWidget other;
    other.show();
    // Another window takes the activation and gives it back. Qt moves its focus with it, but for
    // the model the field has not been left.
    QApplication::setActiveWindow(&other);
    QApplication::setActiveWindow(&w.Window());
    EXPECT_TRUE(w.form.CurrencyEdit2.Focused());
    EXPECT_TRUE(w.EventsOf({"OnExit", "OnEnter"}).empty());
}

} // namespace
} // namespace trumbel

int main(int argc, char** argv) {
    // Set before QApplication is constructed, since Qt chooses its platform there; a platform
    // named by the caller stays.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
