// A seeded monkey on the offscreen window: random key presses, pastes and
// clicks, with the window's invariants checked after every event. A failure
// names the seed and the events that led to it; TRUMBEL_MONKEY_SEED and
// TRUMBEL_MONKEY_EVENTS run other sequences by hand.
#include <QClipboard>
#include <QGuiApplication>
#include <QRadioButton>

#include <array>
#include <cmath>
#include <cstdlib>
#include <deque>
#include <optional>
#include <random>
#include <regex>
#include <sstream>

#include "form/model/number_text.h"
#include "window_fixture.h"

namespace trumbel::testing_support {
namespace {

using enum CurrencyField;

constexpr std::uint32_t kSeed = 20020101;
constexpr long kEvents = 20000;

// An unset or empty variable gives the fallback. Text that does not start with a number gives 0,
// since strtol reports nothing here: an event count of "abc" runs no events.
long EnvOr(const char* name, long fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::strtol(text, nullptr, 10) : fallback;
}

// The last run of the change handler (the reaction to the change field or
// to "La vuelta"): what it read, and whether it got to the end.
struct ChangeRun {
    bool ran = false;
    // The change field's stored value when the run ended; negative means the customer is short of
    // money.
    Amount read = 0;
    // Stays false when the handler threw. The coin counts may then not match the change, so
    // SumProblem skips them.
    bool completed = false;
};

// Run draws an event, lets Qt deliver what it queued, notes it in the history and asks Problem
// whether the window still agrees with itself. The checks on FALTA and on the sum need to know
// what the window last worked from, so lastRun_ is kept up to date by hooks around the window's
// own reactions, not by working the purchase out again.
class MonkeyTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so the failure has
        // to be asked for here before the hooks are set.
        if (HasFatalFailure())
            return;
        WatchChangeHandler();
    }

    // The change field's OnChange runs the handler; so does choosing the
    // other item of "La vuelta", from the item's click.
    void WatchChangeHandler() {
        CurrencyFieldModel& change = Window().Form().CurrencyEdit1;
        // Copied before OnChange is replaced, because the new function has to call the window's
        // own handler.
        auto handler = change.OnChange;
        change.OnChange = [this, handler](CurrencyFieldModel& sender) {
            try {
                handler(sender);
            } catch (...) {
                // The failed run is recorded before the error travels on, so the window still
                // reports it as it would without the hook.
                lastRun_ = {true, sender.StoredValue(), false};
                throw;
            }
            lastRun_ = {true, sender.StoredValue(), true};
        };
        for (int i = 0; i < 2; ++i) {
            QRadioButton* item = Window().VueltaItem(i);
            // A button emits pressed before clicked, so this still sees the old item and the error
            // count from before the reaction.
            QObject::connect(item, &QRadioButton::pressed, [this] {
                errorsAtPress_ = CapturedErrors().size();
                itemIndexAtPress_ = Window().Form().ItemIndex();
            });
            // Connected after the window's own slot, so it runs after it.
            QObject::connect(item, &QRadioButton::clicked, [this] {
                // A click on the item already chosen leaves the index as it was and starts no new
                // breakdown, so lastRun_ keeps its value. When the item did change, a grown error
                // count is the sign that the reaction broke off.
                if (Window().Form().ItemIndex() != itemIndexAtPress_)
                    lastRun_ = {true, Window().Form().CurrencyEdit1.StoredValue(),
                                CapturedErrors().size() == errorsAtPress_};
            });
        }
    }

    // --- Events ---------------------------------------------------------------

    QWidget* Target() { return Focused() ? Focused() : &Window(); }

    // Two presses in three type a character and one in three is a named key. Half of the
    // characters are plain digits and the rest come from the printable set, which holds the digits
    // again, so about three characters in four are digits.
    std::string PressKey() {
        static const std::string printable = "0123456789,.-+e xqzEa";
        struct Named {
            Qt::Key key;
            Qt::KeyboardModifiers mods;
            const char* name;
        };
        static const std::array<Named, 14> named{{
            {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
            {Qt::Key_Delete, Qt::NoModifier, "Delete"},
            {Qt::Key_Return, Qt::NoModifier, "Enter"},
            {Qt::Key_Escape, Qt::NoModifier, "Escape"},
            {Qt::Key_Left, Qt::NoModifier, "Left"},
            {Qt::Key_Right, Qt::NoModifier, "Right"},
            {Qt::Key_Up, Qt::NoModifier, "Up"},
            {Qt::Key_Down, Qt::NoModifier, "Down"},
            {Qt::Key_Home, Qt::NoModifier, "Home"},
            {Qt::Key_End, Qt::ShiftModifier, "Shift+End"},
            {Qt::Key_Tab, Qt::NoModifier, "Tab"},
            {Qt::Key_Backtab, Qt::ShiftModifier, "Shift+Tab"},
            {Qt::Key_A, Qt::ControlModifier, "Ctrl+A"},
            {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
        }};
        QWidget* target = Target();
        // Named before the press, since Tab and the arrows may move the focus to another widget.
        const std::string where = " in " + Name(target);
        if (Pick(3) != 0) {
            // Mostly digits, so that numbers of every size come about.
            const char c = Pick(2) == 0 ? static_cast<char>('0' + Pick(10))
                                        : printable[Pick(printable.size())];
            QTest::keyClick(target, c);
            return std::string("key '") + c + "'" + where;
        }
        const Named& k = named[Pick(named.size())];
        QTest::keyClick(target, k.key, k.mods);
        return std::string("key ") + k.name + where;
    }

    // Half of the pastes are fixed samples around the edges of number reading: signs, exponents,
    // grouping, blanks, a line break, no text. The others are random strings from the characters a
    // number can hold, plus a blank and an x.
    std::string PasteText() {
        static const std::array<const char*, 16> samples{
            "12",    "0,5",         "1.234,56", "-3",  "+7", "1e3",   "2147483648", "1e400",
            "-1e-3", "99999999999", "0,001",    "abc", "",   "  8  ", "5€",         "1\n2",
        };
        std::string text;
        if (Pick(2) == 0) {
            text = samples[Pick(samples.size())];
        } else {
            static const std::string alphabet = "0123456789,.-+eE x";
            // The length is drawn once, from 0 to 6, so an empty paste can come from here too.
            for (std::size_t n = Pick(7); n > 0; --n)
                text += alphabet[Pick(alphabet.size())];
        }
        QGuiApplication::clipboard()->setText(QString::fromUtf8(text.c_str()));
        QWidget* target = Target();
        QTest::keyClick(target, Qt::Key_V, Qt::ControlModifier);
        return "paste \"" + text + "\" in " + Name(target);
    }

    std::string Click() {
        QWidget* target = nullptr;
        QPoint at;
        switch (Pick(3)) {
        case 0: {
            // Relies on the four fields having the values 0 to 3. The point may be anywhere inside
            // the widget, so the caret lands at different places in the text.
            target = Field(static_cast<CurrencyField>(Pick(4)));
            at = QPoint(static_cast<int>(Pick(target->width())),
                        static_cast<int>(Pick(target->height())));
            break;
        }
        case 1:
            target = Window().Control(Pick(2) == 0 ? "Pesetas" : "Euros");
            // Close to the left edge at half height, because a radio button reacts on its
            // indicator and text and not on its whole rectangle.
            at = QPoint(6, target->height() / 2);
            break;
        default:
            target = Window().VueltaItem(static_cast<int>(Pick(2)));
            at = QPoint(6, target->height() / 2);
            break;
        }
        QTest::mouseClick(target, Qt::LeftButton, {}, at);
        std::ostringstream out;
        out << "click " << Name(target) << " at " << at.x() << "," << at.y();
        return out.str();
    }

    std::string RandomEvent() {
        // Of 20 draws, 0 to 13 press a key (70 %), 14 and 15 paste (10 %) and 16 to 19 click (20
        // %).
        const std::size_t kind = Pick(20);
        if (kind < 14)
            return PressKey();
        if (kind < 16)
            return PasteText();
        return Click();
    }

    // --- Invariants -------------------------------------------------------------

    // Empty when the window is as it must be after any event.
    std::string Problem() {
        // The count labels come first for a reason: once they pass, each is empty or a plain
        // number, and SumProblem can hand them to std::stoll.
        if (std::string p = CountLabelProblem(); !p.empty())
            return p;
        if (std::string p = FaltaProblem(); !p.empty())
            return p;
        if (std::string p = SumProblem(); !p.empty())
            return p;
        return SelectionProblem();
    }

    // Empty, or a positive count without sign or blanks; "0" is the start
    // state alone, all fifteen together until the first breakdown.
    std::string CountLabelProblem() {
        // Matched against the whole caption: "12" passes, while "012", "-1" and " 5" do not.
        static const std::regex count("[1-9][0-9]*");
        bool allStart = true;
        for (auto label : kCountLabelOrder)
            allStart = allStart && Caption(label) == "0";
        // Once set it stays set, so a "0" that comes back after the first breakdown is a problem
        // even if all labels show it.
        startGone_ = startGone_ || !allStart;
        for (auto label : kCountLabelOrder) {
            const std::string shown = Caption(label);
            const std::string name(LabelName(label));
            if (shown != Window().Form().Caption(label))
                return name + " shows \"" + shown + "\", the form holds \"" +
                       Window().Form().Caption(label) + "\"";
            if (shown == "0" && !startGone_)
                continue;
            if (!shown.empty() && !std::regex_match(shown, count))
                return name + " shows \"" + shown + "\"";
        }
        return {};
    }

    std::string FaltaProblem() {
        // isHidden tells whether the label itself was hidden, whatever the state of its parents.
        const bool shown = !Window().Control("FALTA")->isHidden();
        // Before the first run nothing has been read, so the window does not count as short.
        const bool short_ = lastRun_.ran && lastRun_.read < 0;
        const bool red = Field(CurrencyEdit1)->FontColor() == QColor(255, 0, 0);
        faltaSeen_ = faltaSeen_ || shown;
        // The label, the form's flag and the red of the change field must agree with the sign of
        // the last change read.
        if (shown != short_ || Window().Form().FaltaVisible() != shown || red != shown) {
            std::ostringstream out;
            out << "FALTA " << (shown ? "shown" : "hidden") << ", change field "
                << (red ? "red" : "black") << ", the last change read "
                << static_cast<double>(lastRun_.read);
            return out.str();
        }
        // Short of money, no count offers a coin (a new window's 0s offer none).
        for (auto label : kCountLabelOrder)
            if (shown && !Caption(label).empty() && Caption(label) != "0")
                return "FALTA shown beside " + std::string(LabelName(label)) + " = " +
                       Caption(label);
        return {};
    }

    // After a breakdown that ran to its end, the coins and notes shown make
    // up the change to the cent.
    std::string SumProblem() {
        // lastRun_ outlives the event that set it, so the sum is checked again after events that
        // leave the change alone.
        if (!lastRun_.ran || !lastRun_.completed || lastRun_.read < 0)
            return {};
        long long cents = 0;
        for (const Denomination& d : kDenominations) {
            const std::string shown = Caption(d.label);
            if (shown.empty())
                continue;
            // Everything is added in whole cents. For 12,65 euros, one 10 and one 2 give 1000 +
            // 200, and the 50, 10 and 5 cent coins give 65, together 1265.
            const long long unit = d.group == DenominationGroup::Cents ? 1 : 100;
            cents += std::stoll(shown) * d.valueInGroup * unit;
        }
        ++sumsChecked_;
        // Rounded and not cut off, so that a product just under a whole cent still counts as that
        // cent.
        const long long expected = std::llround(static_cast<long double>(lastRun_.read * 100));
        if (cents != expected) {
            std::ostringstream out;
            out << "the coins and notes add up to " << cents << " cents, the change is "
                << expected;
            return out.str();
        }
        return {};
    }

    // The radio buttons show what the form holds.
    std::string SelectionProblem() {
        const int index = Window().Form().ItemIndex();
        // With an index other than 0 or 1, both buttons would have to be unchecked.
        for (int i = 0; i < 2; ++i)
            if (Window().VueltaItem(i)->isChecked() != (i == index))
                return "\"La vuelta\" shows another item than the form's " + std::to_string(index);
        const bool pesetas = static_cast<QRadioButton*>(Window().Control("Pesetas"))->isChecked();
        if (pesetas != Window().Form().Checked(CurrencyButton::Pesetas))
            return "the currency buttons disagree with the form";
        return {};
    }

    // --- Helpers ----------------------------------------------------------------

    std::size_t Pick(std::size_t n) {
        // n must be at least 1, as 0 - 1 wraps round to the largest size. The random choices are
        // drawn here from one generator, so the seed fixes the sequence; the standard leaves the
        // distribution's method open, so another library may give other events for the same seed.
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random_);
    }

    std::string Name(QWidget* w) {
        // A radio button without an object name goes into the report by its text, in quotes.
        if (auto* button = qobject_cast<QRadioButton*>(w); button && w->objectName().isEmpty())
            return "\"" + button->text().toStdString() + "\"";
        return w->objectName().toStdString();
    }

    std::string History() {
        std::string text;
        for (const std::string& e : history_)
            text += "  " + e + "\n";
        return text;
    }

    // Stops at the first problem. FAIL returns from this function alone, so the caller has to ask
    // HasFatalFailure.
    void Run(std::uint32_t seed, long events) {
        random_.seed(seed);
        for (long n = 1; n <= events; ++n) {
            const std::size_t errorsBefore = CapturedErrors().size();
            std::string event;
            try {
                event = RandomEvent();
                QCoreApplication::processEvents();
            } catch (const std::exception& e) {
                // If the event itself threw, its description was never assigned and the entry
                // holds just the error; if processEvents threw, the description comes first.
                event += std::string(" -> escaped: ") + e.what();
                Remember(n, event);
                FAIL() << "an error escaped the event loop\n" << Report(seed, n);
            }
            // An error box is a normal outcome for odd input and no failure. When one event raises
            // several, the last is noted.
            if (CapturedErrors().size() > errorsBefore)
                event += " -> error box \"" + CapturedErrors().back() + "\"";
            // Before the check, so that the failing event is in its own report.
            Remember(n, event);
            if (const std::string problem = Problem(); !problem.empty())
                FAIL() << problem << "\n" << Report(seed, n);
        }
    }

    void Remember(long n, const std::string& event) {
        history_.push_back("#" + std::to_string(n) + " " + event);
        // Keeps the last 40 events; after event 41 the list starts at #2. The numbers count from
        // the start of the run.
        if (history_.size() > 40)
            history_.pop_front();
    }

    std::string Report(std::uint32_t seed, long n) {
        return "seed " + std::to_string(seed) + ", after event " + std::to_string(n) +
               "; the last events:\n" + History();
    }

  protected:
    // What the run went through, so that a monkey stuck somewhere harmless
    // does not pass for a thorough one.
    long sumsChecked_ = 0;
    bool faltaSeen_ = false;

  private:
    std::mt19937 random_;
    std::deque<std::string> history_;
    ChangeRun lastRun_;
    bool startGone_ = false;
    std::size_t errorsAtPress_ = 0;
    int itemIndexAtPress_ = 1;
};

TEST_F(MonkeyTest, RandomEventsKeepTheWindowConsistent) {
    // The conversion to 32 bits wraps, so -1 runs as seed 4294967295.
    const auto seed = static_cast<std::uint32_t>(EnvOr("TRUMBEL_MONKEY_SEED", kSeed));
    const long events = EnvOr("TRUMBEL_MONKEY_EVENTS", kEvents);
    Run(seed, events);
    // A run shorter than the default may not reach these states by chance, so it is judged by the
    // invariants alone.
    if (HasFatalFailure() || events < kEvents)
        return;
    // With the default 20000 events, more than 2000 sums must have been compared. The run must
    // also have met a shortfall and at least one error box.
    EXPECT_GT(sumsChecked_, events / 10);
    EXPECT_TRUE(faltaSeen_);
    EXPECT_FALSE(CapturedErrors().empty());
}

} // namespace
} // namespace trumbel::testing_support
