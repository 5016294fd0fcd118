// Seeded random sequences of what a pupil does (typing, keys, word moves
// and selections, clicks, double clicks and drags at positions in the
// fields, right clicks, pastes, copies and cuts, radio buttons, pauses,
// error boxes), given to the desktop window through real key and mouse
// events and to a session without any toolkit, as the web page drives
// one: after every step both must agree on each field's text, caret and
// selection, the focus, the window's other controls, the beeps, the error
// boxes, the clipboard and what is said. TRUMBEL_DIFFERENTIAL_SEQUENCES
// and TRUMBEL_DIFFERENTIAL_SEED run other sequences by hand.
#define QTEST_QPA_MOUSE_HANDLING
#include <QAbstractButton>
#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMenu>

#include <random>
#include <sstream>

#include "desktop/widgets/qt_text.h"
#include "tests/session/recording_host.h"
#include "window_fixture.h"

namespace trumbel::testing_support {
namespace {

using namespace std::chrono_literals;

long EnvOr(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

struct NamedKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    KeyInput input; // what the page would send for it
};

KeyInput Named(KeyName name, Modifiers modifiers = {}) {
    return {name, 0, {}, modifiers};
}

constexpr Modifiers kShift{.shift = true};
constexpr Modifiers kCtrl{.control = true};
constexpr Modifiers kCtrlShift{.shift = true, .control = true};

const std::vector<NamedKey>& Keys() {
    static const std::vector<NamedKey> keys{
        {Qt::Key_Tab, Qt::NoModifier, Named(KeyName::Tab)},
        {Qt::Key_Backtab, Qt::ShiftModifier, Named(KeyName::Backtab, kShift)},
        {Qt::Key_Left, Qt::NoModifier, Named(KeyName::Left)},
        {Qt::Key_Right, Qt::NoModifier, Named(KeyName::Right)},
        {Qt::Key_Up, Qt::NoModifier, Named(KeyName::Up)},
        {Qt::Key_Down, Qt::NoModifier, Named(KeyName::Down)},
        {Qt::Key_Left, Qt::ShiftModifier, Named(KeyName::Left, kShift)},
        {Qt::Key_Right, Qt::ShiftModifier, Named(KeyName::Right, kShift)},
        {Qt::Key_Left, Qt::ControlModifier, Named(KeyName::Left, kCtrl)},
        {Qt::Key_Right, Qt::ControlModifier, Named(KeyName::Right, kCtrl)},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, Named(KeyName::Left, kCtrlShift)},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, Named(KeyName::Right, kCtrlShift)},
        {Qt::Key_Home, Qt::NoModifier, Named(KeyName::Home)},
        {Qt::Key_End, Qt::NoModifier, Named(KeyName::End)},
        {Qt::Key_Home, Qt::ShiftModifier, Named(KeyName::Home, kShift)},
        {Qt::Key_End, Qt::ShiftModifier, Named(KeyName::End, kShift)},
        {Qt::Key_Backspace, Qt::NoModifier, Named(KeyName::Backspace)},
        {Qt::Key_Backspace, Qt::ControlModifier, Named(KeyName::Backspace, kCtrl)},
        {Qt::Key_Delete, Qt::NoModifier, Named(KeyName::Delete)},
        {Qt::Key_Delete, Qt::ControlModifier, Named(KeyName::Delete, kCtrl)},
        {Qt::Key_Delete, Qt::ShiftModifier, Named(KeyName::Delete, kShift)},
        {Qt::Key_Escape, Qt::NoModifier, Named(KeyName::Escape)},
        {Qt::Key_Return, Qt::NoModifier, Named(KeyName::Enter)},
        {Qt::Key_F2, Qt::NoModifier, Named(KeyName::F2)},
        {Qt::Key_Space, Qt::NoModifier, {KeyName::Space, 0, " ", {}}},
        {Qt::Key_A, Qt::ControlModifier, ControlLetter('A')},
        {Qt::Key_Z, Qt::ControlModifier, ControlLetter('Z')},
        {Qt::Key_K, Qt::ControlModifier, ControlLetter('K')},
        {Qt::Key_U, Qt::ControlModifier, ControlLetter('U')},
        {Qt::Key_E, Qt::ControlModifier, ControlLetter('E')},
        {Qt::Key_C, Qt::ControlModifier, ControlLetter('C')},
        {Qt::Key_X, Qt::ControlModifier, ControlLetter('X')},
        {Qt::Key_V, Qt::ControlModifier, ControlLetter('V')},
        {Qt::Key_Insert, Qt::ShiftModifier, Named(KeyName::Insert, kShift)},
    };
    return keys;
}

const char* const kTyped[] = {"0", "1", "2", "5", "9", ",", ".", "-", "+", "e", " ", "x", "ñ"};
const char* const kPasted[] = {"12,5",  "abc",        "1.234,56", "7", "-3", "1e3",
                               "0,005", "3000000000", "12\n34",   "",  "ñ",  "+"};

enum class Kind { Type, Key, Paste, Click, ShiftClick, DoubleClick, Drag, RightClick, Wait };

struct Step {
    Kind kind;
    std::string text;
    std::size_t key = 0;
    std::size_t control = 0;
    int x1 = 0, x2 = 0;
    std::chrono::milliseconds pause{};
    bool third = false; // the press is the third click after a double click
};

std::string Describe(const Step& s) {
    const std::string& name = FocusableControls()[s.control].name;
    switch (s.kind) {
    case Kind::Type:
        return "type '" + s.text + "'";
    case Kind::Key:
        return "key " +
               QKeySequence(Keys()[s.key].key | Keys()[s.key].modifiers).toString().toStdString();
    case Kind::Paste:
        return "paste '" + s.text + "'";
    case Kind::Click:
        return std::string(s.third ? "third " : "") + "click " + name + " at " +
               std::to_string(s.x1);
    case Kind::ShiftClick:
        return "shift-click " + name + " at " + std::to_string(s.x1);
    case Kind::DoubleClick:
        return "double-click " + name + " at " + std::to_string(s.x1);
    case Kind::Drag:
        return "drag " + name + " " + std::to_string(s.x1) + "-" + std::to_string(s.x2);
    case Kind::RightClick:
        return "right-click " + name;
    case Kind::Wait:
        return "wait " + std::to_string(s.pause.count()) + " ms";
    }
    return "?";
}

// What each side shows, said the same way for both.
struct FieldShown {
    std::string text;
    int selStart, selLength, caret;
    bool focused;
};

class DifferentialTest : public testing::Test {
  protected:
    static WindowSession::TimePoint Now() { return now; }

    void SetUp() override {
        previousReporter_ = SetErrorReporter(CaptureError);
        previousBeep_ = TCurrencyEdit::SetBeepFunction([] { ++beeps; });
    }
    void TearDown() override {
        SetErrorReporter(previousReporter_);
        TCurrencyEdit::SetBeepFunction(previousBeep_);
    }

    // Records what the window says, and passes everything on to it.
    class SaidRecorder : public SessionView {
      public:
        SaidRecorder(SessionView& window, std::vector<std::string>& said)
            : window_(window), said_(said) {}
        void CaptionChanged(BreakdownLabel l) override { window_.CaptionChanged(l); }
        void FaltaVisibleChanged(bool v) override { window_.FaltaVisibleChanged(v); }
        void ChangeColorChanged(ChangeColor c) override { window_.ChangeColorChanged(c); }
        void CurrencyButtonChanged(CurrencyButton b) override { window_.CurrencyButtonChanged(b); }
        void ItemIndexChanged(int i) override { window_.ItemIndexChanged(i); }
        void FieldArriving(CurrencyField f) override { window_.FieldArriving(f); }
        void FocusMovedByKeys(QWidget* w) override { window_.FocusMovedByKeys(w); }
        void Announce(const Announcement& a) override {
            said_.push_back(a.text);
            window_.Announce(a);
        }

      private:
        SessionView& window_;
        std::vector<std::string>& said_;
    };

    std::vector<Step> RandomSteps(std::mt19937& rng) {
        auto pick = [&](std::size_t n) { return static_cast<std::size_t>(rng() % n); };
        const auto controls = FocusableControls();
        std::vector<Step> steps(5 + pick(21));
        for (Step& s : steps) {
            const std::size_t roll = pick(100);
            s.control = pick(controls.size());
            s.x1 = static_cast<int>(pick(static_cast<std::size_t>(controls[s.control].box.width)));
            s.x2 = static_cast<int>(pick(static_cast<std::size_t>(controls[s.control].box.width)));
            if (roll < 38) {
                s.kind = Kind::Type;
                s.text = kTyped[pick(std::size(kTyped))];
            } else if (roll < 70) {
                s.kind = Kind::Key;
                s.key = pick(Keys().size());
            } else if (roll < 75) {
                s.kind = Kind::Paste;
                s.text = kPasted[pick(std::size(kPasted))];
            } else if (roll < 85) {
                s.kind = Kind::Click;
            } else if (roll < 88) {
                s.kind = Kind::ShiftClick;
            } else if (roll < 91) {
                s.kind = Kind::DoubleClick;
            } else if (roll < 94) {
                s.kind = Kind::Drag;
            } else if (roll < 96) {
                s.kind = Kind::RightClick;
            } else {
                s.kind = Kind::Wait;
                s.pause = std::chrono::milliseconds(100 + pick(1500));
            }
            if (s.kind >= Kind::ShiftClick && s.kind <= Kind::Drag &&
                controls[s.control].role != ControlRole::Field)
                s.kind = Kind::Click;
        }
        return steps;
    }

    // --- The desktop window --------------------------------------------------------------

    QWidget* WidgetOf(std::size_t control) { return window_->Desktop().Widget(control); }
    QWidget* Target() {
        QWidget* focused = QApplication::focusWidget();
        return focused ? focused : window_.get();
    }
    // Presses on a radio button go near its mark, where the toolkit takes
    // them as the button's.
    QPoint PointIn(const Step& s, int x) {
        QWidget* widget = WidgetOf(s.control);
        return {FocusableControls()[s.control].role == ControlRole::Field ? x : 8,
                widget->height() / 2};
    }

    // A field's text scrolls once it is wider than its box, and the box
    // finds a pixel with the scroll of its last painting: the mouse goes
    // only to fields whose text fits, where the pixel's place is the same
    // for the whole step. (The pixel on scrolled texts is checked against
    // the desktop's line edit on its own.)
    bool TextFits(std::size_t control) {
        auto* edit = qobject_cast<TCurrencyEdit*>(WidgetOf(control));
        const CurrencyFieldModel& model = edit->Model();
        const std::string text =
            model.Focused() ? model.Text() : model.EditTextOf(model.StoredValue());
        const int widest = edit->fontMetrics().horizontalAdvance(
            QString(static_cast<qsizetype>(text.size() * 4 / 3 + 2), QChar('0')));
        return widest < edit->width() * 3 / 4;
    }

    // The window counts a press soon after a double click, near it, as
    // the third click: the step says so, or keeps out of doubt by pressing
    // further away.
    void MarkThirdClick(Step& s) {
        const int interval = QApplication::doubleClickInterval();
        const bool near = s.control == doubleOn_ &&
                          std::abs(s.x1 - doubleAt_) < QApplication::startDragDistance();
        if (!sinceDouble_.isValid() || !near)
            return;
        const qint64 elapsed = sinceDouble_.elapsed();
        if (elapsed < interval - 250)
            s.third = true;
        else if (elapsed < interval + 250)
            s.x1 = s.x1 >= 12 ? s.x1 - 12 : s.x1 + 12;
    }

    void Prepare(Step& s) {
        const bool field = FocusableControls()[s.control].role == ControlRole::Field;
        const bool mouse = s.kind >= Kind::Click && s.kind <= Kind::RightClick;
        if (field && mouse && !TextFits(s.control)) {
            s.kind = Kind::Key;
            return;
        }
        if (field && mouse && s.kind != Kind::RightClick)
            MarkThirdClick(s);
    }

    void OnWindow(Step& s) {
        Prepare(s);
        QWidget* widget = WidgetOf(s.control);
        switch (s.kind) {
        case Kind::Type:
            QTest::sendKeyEvent(QTest::Click, Target(), Qt::Key_unknown,
                                QString::fromUtf8(s.text.c_str()), Qt::NoModifier);
            break;
        case Kind::Key:
            QTest::keyClick(Target(), Keys()[s.key].key, Keys()[s.key].modifiers);
            break;
        case Kind::Paste:
            QGuiApplication::clipboard()->setText(QString::fromUtf8(s.text.c_str()));
            QTest::keyClick(Target(), Qt::Key_V, Qt::ControlModifier);
            break;
        case Kind::Click:
            QTest::mouseClick(widget, Qt::LeftButton, {}, PointIn(s, s.x1));
            break;
        case Kind::ShiftClick:
            QTest::mouseClick(widget, Qt::LeftButton, Qt::ShiftModifier, PointIn(s, s.x1));
            break;
        case Kind::DoubleClick:
            QTest::mouseDClick(widget, Qt::LeftButton, {}, PointIn(s, s.x1));
            sinceDouble_.start();
            doubleOn_ = s.control;
            doubleAt_ = s.x1;
            break;
        case Kind::Drag:
            QTest::mousePress(widget, Qt::LeftButton, {}, PointIn(s, s.x1));
            QTest::mouseMove(widget, PointIn(s, s.x2));
            QTest::mouseRelease(widget, Qt::LeftButton, {}, PointIn(s, s.x2));
            break;
        case Kind::RightClick:
            QTest::mouseClick(widget, Qt::RightButton, {}, PointIn(s, s.x1));
            if (QWidget* menu = QApplication::activePopupWidget())
                menu->close();
            break;
        case Kind::Wait:
            now += s.pause;
            window_->Desktop().Run([&] { window_->Session().Tick(now); });
            break;
        }
    }

    // --- The session without a toolkit ------------------------------------------------------

    // Where the window's field found the pointer: the page finds it in its
    // own drawing of the same text.
    int PositionIn(const Step& s, int x) {
        auto* edit = qobject_cast<QLineEdit*>(WidgetOf(s.control));
        return edit ? edit->cursorPositionAt(PointIn(s, x)) : 0;
    }

    // The window shows each error box as the action that raised it ends
    // and closes it at once (the capture does): so does the session here.
    void CloseErrorBox() {
        if (!session_->ErrorBox())
            return;
        const std::string& text = *session_->ErrorBox();
        sessionErrors_.push_back(text.substr(0, text.size() - 1)); // without the full stop
        session_->CloseErrorBox(now);
    }
    bool Press(std::size_t control, PointerButton button) {
        const bool pressed = session_->Press(control, button, now);
        CloseErrorBox();
        return pressed;
    }
    void Click(const Step& s, PointerButton button, bool shift, int clicks) {
        if (!Press(s.control, button))
            return;
        if (FocusableControls()[s.control].role == ControlRole::Field)
            session_->PressInField(PositionIn(s, s.x1), button, shift, clicks);
        session_->Release(button, true, now);
        CloseErrorBox();
    }

    void OnSession(const Step& s) {
        switch (s.kind) {
        case Kind::Type:
            session_->Key({KeyName::Text, 0, s.text, {}}, now);
            break;
        case Kind::Key:
            AfterKey(session_->Key(Keys()[s.key].input, now));
            break;
        case Kind::Paste:
            clipboard_ = s.text;
            AfterKey(session_->Key(ControlLetter('V'), now));
            break;
        case Kind::Click:
        case Kind::ShiftClick:
            Click(s, PointerButton::Left, s.kind == Kind::ShiftClick, s.third ? 3 : 1);
            break;
        case Kind::DoubleClick:
            Click(s, PointerButton::Left, false, s.third ? 3 : 1);
            Click(s, PointerButton::Left, false, 2);
            break;
        case Kind::Drag:
            if (Press(s.control, PointerButton::Left)) {
                session_->PressInField(PositionIn(s, s.x1), PointerButton::Left, false,
                                       s.third ? 3 : 1);
                session_->Drag(PositionIn(s, s.x2));
                session_->Release(PointerButton::Left, true, now);
            }
            break;
        case Kind::RightClick:
            Click(s, PointerButton::Right, false, 1);
            break;
        case Kind::Wait:
            session_->Tick(now);
            break;
        }
        CloseErrorBox();
    }

    void AfterKey(KeyResult result) {
        if (result == KeyResult::Copy && !session_->Copy().empty())
            clipboard_ = session_->Copy();
        if (result == KeyResult::Cut)
            if (const std::string cut = session_->Cut(now); !cut.empty())
                clipboard_ = cut;
        if (result == KeyResult::Paste)
            session_->Paste(clipboard_, now);
    }

    // --- Comparing -----------------------------------------------------------------------------

    static std::string Shown(const FieldShown& f) {
        std::ostringstream out;
        out << '"' << f.text << "\" " << f.selStart << '+' << f.selLength << " caret " << f.caret
            << (f.focused ? " focused" : "");
        return out.str();
    }

    static std::string FormState(const TrumbelForm& form) {
        std::ostringstream out;
        out << "falta " << form.FaltaVisible() << " red "
            << (form.CurrencyEdit1Color() == ChangeColor::clRed) << " pesetas "
            << form.Checked(CurrencyButton::Pesetas) << " item " << form.ItemIndex() << " counts";
        for (BreakdownLabel label : kCountLabelOrder)
            out << " [" << form.Caption(label) << ']';
        for (CurrencyField f : {CurrencyField::CurrencyEdit1, CurrencyField::CurrencyEdit2,
                                CurrencyField::CurrencyEdit3, CurrencyField::CurrencyEdit4})
            out << " | " << form.Field(f).FaceText();
        return out.str();
    }

    std::string WindowState() {
        std::ostringstream out;
        const std::optional<std::size_t> focus =
            window_->Desktop().ControlOf(QApplication::focusWidget());
        out << "focus " << (focus ? FocusableControls()[*focus].name : "none") << '\n';
        for (CurrencyField f : {CurrencyField::CurrencyEdit1, CurrencyField::CurrencyEdit2,
                                CurrencyField::CurrencyEdit3, CurrencyField::CurrencyEdit4}) {
            TCurrencyEdit* edit = window_->FieldWidget(f);
            const int start =
                edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
            out << Shown({FieldTextFromQString(edit->text()), start,
                          static_cast<int>(edit->selectedText().size()), edit->cursorPosition(),
                          edit->Model().Focused()})
                << '\n';
        }
        out << FormState(window_->Form()) << "\nbeeps " << beeps << " errors";
        for (const std::string& e : CapturedErrors())
            out << " [" << e << ']';
        out << "\nsaid";
        for (const std::string& s : windowSaid_)
            out << " [" << s << ']';
        out << "\nclipboard [" << QGuiApplication::clipboard()->text().toStdString() << ']';
        return out.str();
    }

    std::string SessionState() {
        std::ostringstream out;
        out << "focus " << FocusableControls()[session_->FocusedControl()].name << '\n';
        for (CurrencyField f : {CurrencyField::CurrencyEdit1, CurrencyField::CurrencyEdit2,
                                CurrencyField::CurrencyEdit3, CurrencyField::CurrencyEdit4}) {
            const CurrencyFieldModel& m = session_->Form().Field(f);
            out << Shown({m.Text(), m.SelStart(), m.SelLength(), m.CaretPosition(), m.Focused()})
                << '\n';
        }
        out << FormState(session_->Form()) << "\nbeeps " << host_.beeps << " errors";
        for (const std::string& e : sessionErrors_)
            out << " [" << e << ']';
        out << "\nsaid";
        for (const Announcement& a : host_.said)
            out << " [" << a.text << ']';
        out << "\nclipboard [" << clipboard_ << ']';
        return out.str();
    }

    // Runs one sequence on a new window and a new session; "" when both
    // agree after every step, else where they first differ.
    std::string Run(std::vector<Step>& steps) {
        now = {};
        sinceDouble_.invalidate();
        beeps = 0;
        CapturedErrors().clear();
        windowSaid_.clear();
        clipboard_.clear();
        QGuiApplication::clipboard()->clear();
        sessionErrors_.clear();
        host_ = RecordingHost();
        window_ = std::make_unique<TTrumbel>(kSpanish, nullptr, Now);
        SaidRecorder recorder(*window_->Desktop().View(), windowSaid_);
        window_->Desktop().SetView(&recorder);
        window_->show();
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_.get()))
            return "the window did not become active";
        session_ = std::make_unique<WindowSession>(kSpanish, host_);
        session_->Start(now);
        std::string done;
        std::string difference;
        for (Step& step : steps) {
            QCoreApplication::processEvents();
            OnWindow(step);
            OnSession(step);
            done += "\n  " + Describe(step);
            const std::string window = WindowState();
            const std::string session = SessionState();
            if (window != session) {
                difference = "after" + done + "\nwindow:\n" + window + "\nsession:\n" + session;
                break;
            }
        }
        window_->Desktop().SetView(nullptr);
        window_.reset();
        return difference;
    }

    static inline WindowSession::TimePoint now{};
    static inline int beeps = 0;
    static constexpr TNumberFormats kSpanish{',', '.'};

    std::unique_ptr<TTrumbel> window_;
    std::vector<std::string> windowSaid_;
    RecordingHost host_;
    std::unique_ptr<WindowSession> session_;
    std::vector<std::string> sessionErrors_;
    std::string clipboard_;
    QElapsedTimer sinceDouble_;
    std::size_t doubleOn_ = 0;
    int doubleAt_ = 0;
    ErrorReporter previousReporter_ = nullptr;
    TCurrencyEdit::BeepFunction previousBeep_ = nullptr;
};

TEST_F(DifferentialTest, WindowAndSessionAgreeAfterEveryStep) {
    const long sequences = EnvOr("TRUMBEL_DIFFERENTIAL_SEQUENCES", 1000);
    std::mt19937 rng(static_cast<std::uint32_t>(EnvOr("TRUMBEL_DIFFERENTIAL_SEED", 20261217)));
    long steps = 0;
    for (long i = 0; i < sequences; ++i) {
        std::vector<Step> sequence = RandomSteps(rng);
        const std::string difference = Run(sequence);
        ASSERT_EQ(difference, "") << "sequence " << i;
        steps += static_cast<long>(sequence.size());
    }
    std::cout << sequences << " sequences, " << steps << " steps, 0 differences\n";
}

} // namespace
} // namespace trumbel::testing_support
