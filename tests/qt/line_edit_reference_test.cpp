// The session's caret, word moves and mouse selection against the
// desktop's own line edit on a real X display, where the line edit follows
// the Linux desktop's keys: random number texts as the fields hold them,
// random caret keys and presses, and after each one the same caret and
// selection.
#define QTEST_QPA_MOUSE_HANDLING
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QTest>

#include <iostream>

#include <random>
#include <sstream>

#include "desktop/widgets/qt_text.h"
#include "form/session/window_session.h"
#include "tests/session/recording_host.h"

namespace trumbel {
namespace {

using enum CurrencyField;

struct CaretKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    KeyName name;
};

constexpr CaretKey kCaretKeys[] = {
    {Qt::Key_Left, Qt::NoModifier, KeyName::Left},
    {Qt::Key_Right, Qt::NoModifier, KeyName::Right},
    {Qt::Key_Left, Qt::ShiftModifier, KeyName::Left},
    {Qt::Key_Right, Qt::ShiftModifier, KeyName::Right},
    {Qt::Key_Left, Qt::ControlModifier, KeyName::Left},
    {Qt::Key_Right, Qt::ControlModifier, KeyName::Right},
    {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, KeyName::Left},
    {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, KeyName::Right},
    {Qt::Key_Home, Qt::NoModifier, KeyName::Home},
    {Qt::Key_End, Qt::NoModifier, KeyName::End},
    {Qt::Key_Home, Qt::ShiftModifier, KeyName::Home},
    {Qt::Key_End, Qt::ShiftModifier, KeyName::End},
    {Qt::Key_E, Qt::ControlModifier, KeyName::Letter},
    {Qt::Key_A, Qt::ControlModifier, KeyName::Letter},
};

Modifiers ModifiersOf(Qt::KeyboardModifiers m) {
    return {.shift = m.testFlag(Qt::ShiftModifier), .control = m.testFlag(Qt::ControlModifier)};
}

// A readable number as a pupil might paste it.
std::string RandomNumber(std::mt19937& rng) {
    auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
    std::string text = pick(4) == 0 ? "-" : "";
    for (int i = pick(12) + 1; i > 0; --i)
        text += static_cast<char>('0' + pick(10));
    if (pick(2) == 0) {
        text += ',';
        for (int i = pick(3); i > 0; --i)
            text += static_cast<char>('0' + pick(10));
    }
    if (pick(4) == 0)
        text += std::string(pick(2) ? "e" : "E") + (pick(2) ? "+" : "-") +
                static_cast<char>('1' + pick(9));
    return text;
}

class LineEditReference : public testing::Test {
  protected:
    void SetUp() override {
        if (QGuiApplication::platformName() != "xcb")
            GTEST_SKIP() << "needs an X display for the desktop's keys";
        edit.setAlignment(Qt::AlignRight | Qt::AlignTop);
        edit.resize(180, 30);
        edit.show();
        edit.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
        session.Start({});
        ASSERT_TRUE(session.Press(FieldIndex(CurrencyEdit3), PointerButton::Left, {}));
        session.Release(PointerButton::Left, true, {});
    }

    const CurrencyFieldModel& Field() { return session.Form().CurrencyEdit3; }

    // The same text in both, the caret at the end.
    void Load(const std::string& number) {
        session.Key(ControlLetter('A'), {});
        session.Paste(number, {});
        // A price too large for the breakdown opens the error box; the
        // field keeps its text.
        if (session.ErrorBox())
            session.CloseErrorBox({});
        edit.setText(QStringFromFieldText(Field().Text()));
        edit.setCursorPosition(static_cast<int>(edit.text().size()));
        session.Key({KeyName::End, 0, {}, {}}, {});
    }

    // What differs between the line edit and the field, or "".
    std::string Difference() {
        std::ostringstream out;
        const int start = edit.hasSelectedText() ? edit.selectionStart() : edit.cursorPosition();
        const int length = static_cast<int>(edit.selectedText().size());
        if (start != Field().SelStart() || length != Field().SelLength() ||
            edit.cursorPosition() != Field().CaretPosition())
            out << "line edit " << start << "+" << length << " caret " << edit.cursorPosition()
                << ", field " << Field().SelStart() << "+" << Field().SelLength() << " caret "
                << Field().CaretPosition();
        return out.str();
    }

    static constexpr TNumberFormats kSpanish{',', '.'};
    QLineEdit edit;
    testing_support::RecordingHost host;
    WindowSession session{kSpanish, host};
};

TEST_F(LineEditReference, CaretKeysAndTheMouseSelectAsTheDesktopsLineEdit) {
    std::mt19937 rng(20261217);
    int compared = 0;
    QElapsedTimer sinceDouble;
    QPoint doubleAt;
    for (int round = 0; round < 300; ++round) {
        Load(RandomNumber(rng));
        std::string steps = "text \"" + edit.text().toStdString() + "\"";
        for (int step = 0; step < 12; ++step) {
            const int kind = static_cast<int>(rng() % 4);
            const int length = static_cast<int>(edit.text().size());
            if (kind < 2) {
                const CaretKey& k = kCaretKeys[rng() % std::size(kCaretKeys)];
                QTest::keyClick(&edit, k.key, k.modifiers);
                KeyInput key{k.name, 0, {}, ModifiersOf(k.modifiers)};
                if (k.name == KeyName::Letter)
                    key.letter = static_cast<char>('A' + (k.key - Qt::Key_A));
                session.Key(key, {});
                steps += ", key " + QKeySequence(k.key | k.modifiers).toString().toStdString();
            } else {
                // A press at a pixel: the field takes the position the line
                // edit finds there. Any press soon after a double click, near
                // it, counts as a third click; one close to the end of that
                // time waits it out, so that both sides count the same.
                const QPoint at(static_cast<int>(rng() % 180), 15);
                const bool shift = rng() % 3 == 0;
                const bool doubleClick = kind == 3;
                const int interval = QApplication::doubleClickInterval();
                if (sinceDouble.isValid() && sinceDouble.elapsed() > interval - 150) {
                    QTest::qWait(interval + 10);
                    sinceDouble.invalidate();
                }
                const bool third =
                    !doubleClick && sinceDouble.isValid() &&
                    (at - doubleAt).manhattanLength() < QApplication::startDragDistance();
                const Qt::KeyboardModifiers m = shift ? Qt::ShiftModifier : Qt::NoModifier;
                const int position = edit.cursorPositionAt(at);
                if (doubleClick)
                    QTest::mouseDClick(&edit, Qt::LeftButton, m, at);
                else
                    QTest::mouseClick(&edit, Qt::LeftButton, m, at);
                session.Press(FieldIndex(CurrencyEdit3), PointerButton::Left, {});
                session.PressInField(position, PointerButton::Left, shift, third ? 3 : 1);
                session.Release(PointerButton::Left, true, {});
                if (doubleClick) {
                    session.Press(FieldIndex(CurrencyEdit3), PointerButton::Left, {});
                    session.PressInField(position, PointerButton::Left, shift, 2);
                    session.Release(PointerButton::Left, true, {});
                    sinceDouble.start();
                    doubleAt = at;
                }
                steps += std::string(doubleClick ? ", double"
                                     : third     ? ", third"
                                                 : ", press") +
                         (shift ? " shift" : "") + " at " + std::to_string(position) + "/" +
                         std::to_string(length);
            }
            ++compared;
            const std::string difference = Difference();
            ASSERT_EQ(difference, "") << steps;
        }
    }
    std::cout << compared << " steps compared\n";
}

} // namespace
} // namespace trumbel

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
