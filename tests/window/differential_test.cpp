// Seeded random sequences of what a pupil does (typing, keys, word moves
// and selections, clicks, double clicks and drags at positions in the
// fields, right clicks, pastes, copies and cuts, radio buttons, pauses,
// error boxes), given to the desktop window through real key and mouse
// events and to the web page's host of the window's session (its
// commands, one line of text an action, as the page's module takes them,
// built natively): after every step both must agree on each field's text, caret and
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
#include "tests/qt/beep_counter.h"
#include "web/page_commands.h"
#include "window_fixture.h"

namespace trumbel::testing_support {
namespace {

using namespace std::chrono_literals;

long EnvOr(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The JSON string literal at `at` (its opening quote) in the page's
// answer, read back to UTF-8.
std::string JsonStringAt(const std::string& json, std::size_t at) {
    std::string out;
    for (std::size_t i = at + 1; i < json.size() && json[i] != '"'; ++i) {
        if (json[i] != '\\') {
            out += json[i];
            continue;
        }
        const char escape = json[++i];
        if (escape != 'u') {
            const std::string_view from = "bfnrt", to = "\b\f\n\r\t";
            const std::size_t named = from.find(escape);
            out += named == std::string_view::npos ? escape : to[named];
            continue;
        }
        const auto code = static_cast<char32_t>(std::stoul(json.substr(i + 1, 4), nullptr, 16));
        out += QString::fromUcs4(&code, 1).toStdString();
        i += 4;
    }
    return out;
}

// A string member of the page's answer; "" when it has none.
std::string JsonField(const std::string& json, const std::string& name) {
    const std::string key = "\"" + name + "\":\"";
    const std::size_t at = json.find(key);
    return at == std::string::npos ? "" : JsonStringAt(json, at + key.size() - 1);
}

struct NamedKey {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* chord; // what the page sends for it
};

const std::vector<NamedKey>& Keys() {
    static const std::vector<NamedKey> keys{
        {Qt::Key_Tab, Qt::NoModifier, "Tab"},
        {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
        {Qt::Key_Left, Qt::NoModifier, "Left"},
        {Qt::Key_Right, Qt::NoModifier, "Right"},
        {Qt::Key_Up, Qt::NoModifier, "Up"},
        {Qt::Key_Down, Qt::NoModifier, "Down"},
        {Qt::Key_Left, Qt::ShiftModifier, "Shift+Left"},
        {Qt::Key_Right, Qt::ShiftModifier, "Shift+Right"},
        {Qt::Key_Left, Qt::ControlModifier, "Ctrl+Left"},
        {Qt::Key_Right, Qt::ControlModifier, "Ctrl+Right"},
        {Qt::Key_Left, Qt::ControlModifier | Qt::ShiftModifier, "Shift+Ctrl+Left"},
        {Qt::Key_Right, Qt::ControlModifier | Qt::ShiftModifier, "Shift+Ctrl+Right"},
        {Qt::Key_Home, Qt::NoModifier, "Home"},
        {Qt::Key_End, Qt::NoModifier, "End"},
        {Qt::Key_Home, Qt::ShiftModifier, "Shift+Home"},
        {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
        {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
        {Qt::Key_Backspace, Qt::ControlModifier, "Ctrl+Backspace"},
        {Qt::Key_Delete, Qt::NoModifier, "Delete"},
        {Qt::Key_Delete, Qt::ControlModifier, "Ctrl+Delete"},
        {Qt::Key_Delete, Qt::ShiftModifier, "Shift+Delete"},
        {Qt::Key_Escape, Qt::NoModifier, "Escape"},
        {Qt::Key_Return, Qt::NoModifier, "Enter"},
        {Qt::Key_F2, Qt::NoModifier, "F2"},
        {Qt::Key_Space, Qt::NoModifier, "Space"},
        {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
        {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        {Qt::Key_K, Qt::ControlModifier, "Ctrl+K"},
        {Qt::Key_U, Qt::ControlModifier, "Ctrl+U"},
        {Qt::Key_E, Qt::ControlModifier, "Ctrl+E"},
        {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
        {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
        {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
        {Qt::Key_Insert, Qt::ShiftModifier, "Shift+Insert"},
    };
    return keys;
}

const char* const kTyped[] = {"0", "1", "2", "5", "9", ",", ".", "-", "+", "e", " ", "x", "ñ"};
// A pasted NUL is one more character, which the field refuses with the rest.
const std::string kPasted[] = {
    "12,5",       "abc",    "1.234,56", "7", "-3", "1e3",  "0,005",
    "3000000000", "12\n34", "",         "ñ", "+",  "1e20", std::string("5\0abc", 5)};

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

    void SetUp() override { previousReporter_ = SetErrorReporter(CaptureError); }
    void TearDown() override { SetErrorReporter(previousReporter_); }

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
            QGuiApplication::clipboard()->setText(
                QString::fromUtf8(s.text.data(), static_cast<qsizetype>(s.text.size())));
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

    // --- The page ------------------------------------------------------------------------------

    // The page's host of the session, given each step as the page's lines
    // of text, on the page's clock; from each answer it takes what the page
    // does: a key's result, the clipboard's text, what was said.
    std::string Send(const std::string& command) {
        const auto ms =
            std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch());
        const std::string answer = page_->Run("@" + std::to_string(ms.count()) + " " + command);
        EXPECT_FALSE(answer.starts_with("{\"refused\"")) << answer;
        const std::size_t said = answer.rfind("\"said\":[");
        for (std::size_t at = answer.find("\"text\":", said);
             said != std::string::npos && at != std::string::npos;
             at = answer.find("\"text\":", at + 1))
            pageSaid_.push_back(JsonStringAt(answer, at + 7));
        return answer;
    }
    std::string Result(const std::string& answer) { return JsonField(answer, "result"); }

    // A text as the last word of a command, as the page writes it.
    static std::string Escaped(const std::string& text) {
        std::string out;
        for (const char c : text)
            out += c == '\n' ? "\\n" : c == '\\' ? "\\\\" : std::string(1, c);
        return out;
    }

    // Where the window's field found the pointer: the page finds it in its
    // own drawing of the same text.
    int PositionIn(const Step& s, int x) {
        auto* edit = qobject_cast<QLineEdit*>(WidgetOf(s.control));
        return edit ? edit->cursorPositionAt(PointIn(s, x)) : 0;
    }

    // The window shows each error box as the action that raised it ends
    // and closes it at once (the capture does): the page's OK does here.
    void CloseErrorBox() {
        const std::optional<std::string>& box = page_->Session().ErrorBox();
        if (!box)
            return;
        pageErrors_.push_back(box->substr(0, box->size() - 1)); // without the full stop
        Send("ok");
    }
    static std::string ButtonName(PointerButton button) {
        return button == PointerButton::Left    ? "left"
               : button == PointerButton::Right ? "right"
                                                : "middle";
    }
    bool Press(std::size_t control, PointerButton button) {
        const bool pressed =
            Result(Send("press " + FocusableControls()[control].name + " " + ButtonName(button))) ==
            "pressed";
        CloseErrorBox();
        return pressed;
    }
    void PressAt(int position, PointerButton button, bool shift, int clicks) {
        Send("pressat " + std::to_string(position) + " " + ButtonName(button) + " " +
             std::to_string(clicks) + (shift ? " shift" : ""));
    }
    void Click(const Step& s, PointerButton button, bool shift, int clicks) {
        if (!Press(s.control, button))
            return;
        if (FocusableControls()[s.control].role == ControlRole::Field)
            PressAt(PositionIn(s, s.x1), button, shift, clicks);
        Send("release " + ButtonName(button) + " in");
        CloseErrorBox();
    }

    void OnPage(const Step& s) {
        switch (s.kind) {
        case Kind::Type:
            Send("type " + Escaped(s.text));
            break;
        case Kind::Key:
            AfterKey(Result(Send(std::string("key ") + Keys()[s.key].chord)));
            break;
        case Kind::Paste:
            clipboard_ = s.text;
            AfterKey(Result(Send("key Ctrl+V")));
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
                PressAt(PositionIn(s, s.x1), PointerButton::Left, false, s.third ? 3 : 1);
                Send("drag " + std::to_string(PositionIn(s, s.x2)));
                Send("release left in");
            }
            break;
        case Kind::RightClick:
            Click(s, PointerButton::Right, false, 1);
            break;
        case Kind::Wait:
            Send("tick");
            break;
        }
        CloseErrorBox();
    }

    // The page puts on the clipboard only a text there is.
    void AfterKey(const std::string& result) {
        if (result == "copy" || result == "cut")
            if (const std::string text = JsonField(Send(result), "clipboard"); !text.empty())
                clipboard_ = text;
        if (result == "paste")
            Send("paste " + Escaped(clipboard_));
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
        out << FormState(window_->Form()) << "\nbeeps " << testing_support::BeepCount()
            << " errors";
        for (const std::string& e : CapturedErrors())
            out << " [" << e << ']';
        out << "\nsaid";
        for (const std::string& s : windowSaid_)
            out << " [" << s << ']';
        out << "\nclipboard [" << QGuiApplication::clipboard()->text().toStdString() << ']';
        return out.str();
    }

    std::string PageState() {
        std::ostringstream out;
        const WindowSession& session = page_->Session();
        out << "focus " << FocusableControls()[session.FocusedControl()].name << '\n';
        for (CurrencyField f : {CurrencyField::CurrencyEdit1, CurrencyField::CurrencyEdit2,
                                CurrencyField::CurrencyEdit3, CurrencyField::CurrencyEdit4}) {
            const CurrencyFieldModel& m = session.Form().Field(f);
            out << Shown({m.Text(), m.SelStart(), m.SelLength(), m.CaretPosition(), m.Focused()})
                << '\n';
        }
        out << FormState(session.Form()) << "\nbeeps " << session.Beeps() << " errors";
        for (const std::string& e : pageErrors_)
            out << " [" << e << ']';
        out << "\nsaid";
        for (const std::string& said : pageSaid_)
            out << " [" << said << ']';
        out << "\nclipboard [" << clipboard_ << ']';
        return out.str();
    }

    // Runs one sequence on a new window and a new page; "" when both
    // agree after every step, else where they first differ.
    std::string Run(std::vector<Step>& steps) {
        now = {};
        sinceDouble_.invalidate();
        testing_support::ResetBeeps();
        CapturedErrors().clear();
        windowSaid_.clear();
        clipboard_.clear();
        QGuiApplication::clipboard()->clear();
        pageErrors_.clear();
        pageSaid_.clear();
        window_ = std::make_unique<TTrumbel>(kSpanish, nullptr, Now);
        SaidRecorder recorder(*window_->Desktop().View(), windowSaid_);
        window_->Desktop().SetView(&recorder);
        window_->show();
        window_->activateWindow();
        if (!QTest::qWaitForWindowActive(window_.get()))
            return "the window did not become active";
        page_ = std::make_unique<PageCommands>();
        std::string done;
        std::string difference;
        for (Step& step : steps) {
            QCoreApplication::processEvents();
            OnWindow(step);
            OnPage(step);
            done += "\n  " + Describe(step);
            const std::string window = WindowState();
            const std::string page = PageState();
            if (window != page) {
                difference = "after" + done + "\nwindow:\n" + window + "\npage:\n" + page;
                break;
            }
        }
        window_->Desktop().SetView(nullptr);
        window_.reset();
        return difference;
    }

    static inline WindowSession::TimePoint now{};
    static constexpr TNumberFormats kSpanish{',', '.'};

    std::unique_ptr<TTrumbel> window_;
    std::vector<std::string> windowSaid_;
    std::unique_ptr<PageCommands> page_;
    std::vector<std::string> pageErrors_;
    std::vector<std::string> pageSaid_;
    std::string clipboard_;
    QElapsedTimer sinceDouble_;
    std::size_t doubleOn_ = 0;
    int doubleAt_ = 0;
    ErrorReporter previousReporter_ = nullptr;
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
