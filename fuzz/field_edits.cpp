// Random sequences of what the user and the handlers do to one currency
// field: typing (Enter, Escape and Backspace included), pasting, the box's
// own edits, Delete, Cut and Undo, selecting, moving the focus in and out,
// writing and reading the value. After every step the field's rules must
// still hold.
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/errors.h"
#include "form/model/currency_field.h"
#include "form/model/number_text.h"
#include "fuzz_support.h"

using namespace trumbel;
using namespace trumbel::fuzz;

namespace {

// One field's set-up. The decimals are what the checks lean on, through field_.DecimalPlaces();
// the display pattern is only handed to the field, and no check here looks at the text it
// produces.
struct FieldSettings {
    const char* displayFormat;
    unsigned decimalPlaces;
};

// The two settings are independent: the "ptas" row has no digit placeholder after the point in its
// pattern, yet its field takes one decimal. The constructor draws its index from std::size, so a
// row added here is picked up without further change.
constexpr FieldSettings kWindowFields[] = {
    {"0,0.00 euros;-0,00.00 euros", 2},
    {"0,0. ptas;-0,0. ptas", 1},
    {",0.00 euros;-,0.00 euros", 2},
    {",0.00 ;-,0.00 ", 2},
};

// The characters users type into a number, the controls the field treats
// specially, and a raw byte now and then.
constexpr std::string_view kKeys = "0123456789,.-+eE \r\x1b\b";

// From 10^18 up, CheckWrittenReadsRounded allows an error relative to the magnitude instead of one
// tied to the field's decimals.
constexpr Amount kGeneralNotationFrom = 1'000'000'000'000'000'000LL;

// The box: counts beeps, and holds the system focus while the field does.
class RecordingHost : public FieldHost {
  public:
    // Keeps a reference, not a copy, because HasSystemFocus must answer with the field's focus at
    // the moment it is asked. The field therefore has to outlive the host.
    explicit RecordingHost(const CurrencyFieldModel& field) : field_(field) {}
    void Beep() override { ++beeps; }
    void TakeFocusBack() override {}
    void Repaint() override {}
    void EditStateChanged() override {}
    bool HasSystemFocus() const override { return field_.Focused(); }
    int beeps = 0;

  private:
    const CurrencyFieldModel& field_;
};

// Drives the field and keeps beside it a small record of what it should hold: the text last
// written, the text Undo should return, and the counts of OnChange and OnExit. An operation takes
// its "before" values first, acts, then compares. Copying a session would break it, since the
// field holds the address of host_ and its callbacks capture this.
class EditSession {
  public:
    // field_ is built from the member seps_, not from the parameter: the entry point passes a
    // temporary that is gone once the construction ends.
    EditSession(FuzzedDataProvider& in, const TNumberFormats& seps)
        : in_(in), seps_(seps), field_(seps_) {
        const FieldSettings& s =
            kWindowFields[in.ConsumeIntegralInRange<std::size_t>(0, std::size(kWindowFields) - 1)];
        field_.SetDisplayFormat(s.displayFormat);
        field_.SetDecimalPlaces(s.decimalPlaces);
        field_.SetFormatOnEditing(true);
        field_.SetHost(&host_);
        field_.OnChange = [this](CurrencyFieldModel&) { ++changes_; };
        field_.OnExit = [this](CurrencyFieldModel&) { ++exits_; };
    }

    void Step() {
        // Both bounds are included, so there are twelve outcomes: typing gets two of them, and 11
        // falls to the default, a read. Without the focus most operations return at once; only
        // selecting, focus arrival, writing and reading still act.
        switch (in_.ConsumeIntegralInRange(0, 11)) {
        case 0:
        case 1:
            TypeKey();
            break;
        case 2:
            PasteText();
            break;
        case 3:
            BoxEdit();
            break;
        case 4:
            Select();
            break;
        case 5:
            FocusArrive();
            break;
        case 6:
            FocusDepart();
            break;
        case 7:
            WriteValue();
            break;
        case 8:
            DeleteForward();
            break;
        case 9:
            Cut();
            break;
        case 10:
            Undo();
            break;
        default:
            ReadValue();
            break;
        }
        // Runs even when the operation returned early. The next step relies on it: DeleteForward
        // and Cut use the selection as offsets into the text without testing it again.
        CheckAlways();
    }

  private:
    // Empty when the text is no number. Comparing two results therefore treats two unreadable
    // texts as equal, which lets the callers compare texts without first asking whether they read.
    std::optional<Amount> Read(const std::string& text) const {
        return ReadNumber(NormaliseNumberText(text, seps_), seps_.DecimalSep);
    }

    // Expect receives its message ready-made, so this runs on passing checks too and must not
    // disturb the field. That is why it shows StoredValue(): Value() would store what it reads.
    std::string Describe() const {
        return "text '" + field_.Text() + "', stored " + Hex(field_.StoredValue());
    }

    void CheckAlways() {
        Expect(!field_.Formatting(), "formatting flag left set; " + Describe());
        const int size = static_cast<int>(field_.Text().size());
        Expect(field_.SelStart() >= 0 && field_.SelLength() >= 0 &&
                   field_.SelStart() + field_.SelLength() <= size,
               "selection outside the text; " + Describe());
        // Compared with lastWritten_, not with the stored value, because a read may have stored a
        // rounded number since. As lastWritten_ starts at 0, a field nobody has touched must show
        // the edit text of 0.
        if (!field_.Focused())
            Expect(field_.Text() == field_.EditTextOf(lastWritten_),
                   "without the focus the text is not the one last written; " + Describe());
    }

    // Typing must leave the stored value alone whatever the key; the rest depends on the key and
    // on whether the host beeped, which marks a refusal. Backspace and the other control
    // characters get no further check here.
    void TypeKey() {
        if (!field_.Focused())
            return;
        // Half the draws come from kKeys so that numbers do get built up; the other half can be
        // any byte, including ones no keyboard sends.
        char key = in_.ConsumeBool()
                       ? kKeys[in_.ConsumeIntegralInRange<std::size_t>(0, kKeys.size() - 1)]
                       : static_cast<char>(in_.ConsumeIntegral<std::uint8_t>());
        const std::string before = field_.Text();
        const Amount stored = field_.StoredValue();
        const int beeps = host_.beeps, changes = changes_;
        UserEdit([&] { field_.KeyPress(key); });

        if (key == '.' || key == ',')
            key = seps_.DecimalSep;
        // Where char is signed, bytes from 0x80 up are negative; without the cast they would count
        // as control characters and skip the checks below.
        const bool printable = static_cast<unsigned char>(key) >= 32;
        // Comparing bytes is stricter than ==, which would let 0 turn into -0 unnoticed.
        Expect(BytesOf(field_.StoredValue()) == BytesOf(stored), "typing changed the stored value");
        if (key == '\r') {
            Expect(field_.Text() == before && changes_ == changes, "Enter reached the box");
        } else if (key == '\x1b') {
            // The focused field may show its text regrouped, so the same number is enough; the
            // characters need not match.
            Expect(Read(field_.Text()) == Read(field_.EditTextOf(stored)) ||
                       field_.Text() == field_.EditTextOf(stored),
                   "Escape did not restore the stored value; " + Describe());
            Expect(field_.SelStart() == 0 &&
                       field_.SelLength() == static_cast<int>(field_.Text().size()),
                   "Escape did not select everything");
        } else if (printable && host_.beeps > beeps) {
            Expect(field_.Text() == before && changes_ == changes,
                   "a refused character changed the text");
        } else if (printable) {
            CheckAcceptedText();
        }
    }

    // What the acceptance test lets through: a number (as far as its first
    // 63 characters) with no more decimals than the field takes.
    void CheckAcceptedText() {
        const std::string normalised = NormaliseNumberText(field_.Text(), seps_);
        Expect(ReadNumber(std::string_view(normalised).substr(0, 63), seps_.DecimalSep).has_value(),
               "an accepted character left an unreadable text; " + Describe());
        const std::size_t point = normalised.find(seps_.DecimalSep);
        if (point != std::string::npos) {
            // Digits of an exponent are not decimals, so the count stops at the E. In "12,5e3" the
            // separator is at 2 and the E at 4, giving 4 - 2 - 1 = 1. Without an E, stop is npos
            // and min brings it down to the length: "1,25" gives 4 - 1 - 1 = 2.
            const std::size_t stop = normalised.find_first_of("Ee", point + 1);
            const std::size_t decimals = std::min(stop, normalised.size()) - point - 1;
            Expect(decimals <= field_.DecimalPlaces(), "too many decimals accepted; " + Describe());
        }
    }

    // Unlike typing, an accepted paste stores its number at once. A beep tells the two outcomes
    // apart: after one, the stored value must be untouched and the whole text selected.
    void PasteText() {
        if (!field_.Focused())
            return;
        const std::string text = in_.ConsumeRandomLengthString(24);
        const Amount stored = field_.StoredValue();
        const int beeps = host_.beeps;
        UserEdit([&] { field_.Paste(text); });
        if (host_.beeps > beeps) {
            Expect(BytesOf(field_.StoredValue()) == BytesOf(stored),
                   "a refused paste changed the value");
            Expect(field_.SelStart() == 0 &&
                       field_.SelLength() == static_cast<int>(field_.Text().size()),
                   "a refused paste did not select everything");
        } else {
            const std::optional<Amount> read = Read(field_.Text());
            Expect(read && BytesOf(*read) == BytesOf(field_.StoredValue()),
                   "an accepted paste did not store what the text reads; " + Describe());
        }
    }

    // Delete, cut or undo: the box replaces a stretch of its text.
    void BoxEdit() {
        if (!field_.Focused())
            return;
        std::string text = field_.Text();
        const std::size_t from = in_.ConsumeIntegralInRange<std::size_t>(0, text.size());
        // Limited to what follows from, so the replacement stays inside the text; both from and
        // count may be 0, and an empty text works too.
        const std::size_t count = in_.ConsumeIntegralInRange<std::size_t>(0, text.size() - from);
        const std::string inserted = in_.ConsumeRandomLengthString(4);
        text.replace(from, count, inserted);
        const int changes = changes_;
        // Taken before the edit, from the text handed over and not from what the field makes of
        // it. If the field regroups the result back to the old text, one OnChange is still due.
        const bool differs = text != field_.Text();
        // The caret goes behind the inserted text: replacing two characters at 1 of "1234" with
        // "9" gives "194" and caret 2.
        UserEdit([&] { field_.EditText(text, static_cast<int>(from + inserted.size())); });
        Expect(changes_ == changes + (differs ? 1 : 0), "OnChange count after an edit of the box");
    }

    // Runs one edit of the user's, keeping the text Undo must bring back.
    template <class Edit> void UserEdit(Edit&& edit) {
        // An edit that leaves the text as it was keeps the older undo text. WriteValue and Undo do
        // not come through here: a handler's write must not become an undo step, and Undo swaps
        // the texts itself.
        std::string before = field_.Text();
        edit();
        if (field_.Text() != before)
            undoText_ = std::move(before);
    }

    // Without a selection the character after the caret goes; unchecked.
    void DeleteForward() {
        if (!field_.Focused())
            return;
        std::string expected = field_.Text();
        const auto start = static_cast<std::size_t>(field_.SelStart());
        // A selection wins over the single character, and at the end of the text nothing goes. In
        // "1234" a caret at 1 leaves "134"; a caret at 4 leaves the text whole, and then no
        // OnChange is due.
        const std::size_t length = std::max<std::size_t>(
            static_cast<std::size_t>(field_.SelLength()), start < expected.size() ? 1 : 0);
        expected.erase(start, length);
        CheckUncheckedDeletion([&] { field_.DeleteForward(); }, expected);
    }

    // The expected text is worked out from the selection before the deletion, and SelectedText()
    // is checked first, as it is what a cut would hand on.
    void Cut() {
        if (!field_.Focused())
            return;
        const auto start = static_cast<std::size_t>(field_.SelStart());
        const auto length = static_cast<std::size_t>(field_.SelLength());
        std::string expected = field_.Text();
        Expect(field_.SelectedText() == expected.substr(start, length),
               "the selected text is not the selection; " + Describe());
        expected.erase(start, length);
        CheckUncheckedDeletion([&] { field_.DeleteSelection(); }, expected);
    }

    // An unchecked deletion leaves what was deleted out (regrouped, as every
    // change of a focused field's text), stores nothing and raises OnChange
    // once if the text changed.
    template <class Deletion>
    void CheckUncheckedDeletion(Deletion&& deletion, const std::string& expected) {
        const std::string before = field_.Text();
        const Amount stored = field_.StoredValue();
        const int changes = changes_;
        UserEdit(deletion);
        Expect(BytesOf(field_.StoredValue()) == BytesOf(stored), "a deletion stored a value");
        Expect(field_.Text() == expected || Read(field_.Text()) == Read(expected),
               "a deletion left another text; " + Describe() + ", expected '" + expected + "'");
        // Counted from the expected text, not the final one: deleting a grouping separator that
        // regrouping puts straight back still owes one OnChange.
        Expect(changes_ == changes + (expected != before ? 1 : 0),
               "OnChange count after a deletion; " + Describe());
    }

    // Brings back the text before the last user edit that changed it, and
    // a second undo takes that back: the box's one step.
    void Undo() {
        if (!field_.Focused())
            return;
        Expect(field_.CanUndo() == undoText_.has_value(), "undo offered wrongly; " + Describe());
        if (!undoText_) {
            const std::string before = field_.Text();
            field_.Undo();
            Expect(field_.Text() == before, "an undo with nothing to undo changed the text");
            return;
        }
        const std::string wanted = *undoText_;
        // The current text has to be saved before the undo replaces it, so that the next undo can
        // return to it. After "12" becomes "123", one undo wants "12" and a second wants "123".
        undoText_ = field_.Text();
        field_.Undo();
        Expect(field_.Text() == wanted || Read(field_.Text()) == Read(wanted),
               "undo did not bring back the text before the last edit; " + Describe() +
                   ", wanted '" + wanted + "'");
    }

    // Negative values and ones beyond the end are passed on as they are; CheckAlways then requires
    // the field to have brought the selection within its text. This also runs without the focus.
    void Select() {
        const int start = in_.ConsumeIntegralInRange(-2, 70);
        const int length = in_.ConsumeIntegralInRange(-2, 70);
        field_.SetSelection(start, length);
    }

    void FocusArrive() {
        if (field_.Focused())
            return;
        const int changes = changes_;
        field_.FocusArrive(in_.ConsumeBool());
        // An arrival starts a new undo history, so an Undo before the next edit must find
        // CanUndo() false. Departure does not need to clear it, since Undo does nothing without
        // the focus.
        undoText_.reset();
        Expect(field_.Focused() && changes_ == changes, "focus arrival raised OnChange");
        const std::string written = field_.EditTextOf(field_.StoredValue());
        Expect(field_.Text() == written || Read(field_.Text()) == Read(written),
               "focus arrival shows another number; " + Describe());
    }

    // The number is read from the text before the call, because a departure may rewrite the text.
    // Unreadable text must raise EConvertError and leave focus, text and OnExit count as they
    // were; readable text must be stored and OnExit raised once. Another type of exception is not
    // caught and ends the run.
    void FocusDepart() {
        if (!field_.Focused())
            return;
        const std::string before = field_.Text();
        const std::optional<Amount> number = Read(before);
        const int exits = exits_;
        try {
            field_.FocusDepart();
        } catch (const EConvertError& e) {
            Expect(!number, "a readable text was refused at departure: " + e.Message());
            Expect(field_.Focused() && field_.Text() == before && exits_ == exits,
                   "a refused departure let the focus go or changed the text");
            return;
        }
        Expect(number && BytesOf(*number) == BytesOf(field_.StoredValue()),
               "departure did not store what the text reads; " + Describe());
        Expect(!field_.Focused() && exits_ == exits + 1, "departure without OnExit");
        // CheckAlways, which runs next, expects the unfocused text to be made from the value just
        // stored.
        lastWritten_ = field_.StoredValue();
    }

    void WriteValue() {
        const Amount value = in_.ConsumeBool() ? ConsumeMoney(in_) : ConsumeAmount(in_);
        if (!IsFinite(value))
            return; // the handlers' checked arithmetic never produces one
        // A comparison by number, so writing -0 over 0 counts as the same value and must change
        // nothing. lastWritten_ then stays too, because the text was not made anew.
        const bool same = value == field_.StoredValue();
        const std::string before = field_.Text();
        const std::string written = field_.EditTextOf(value);
        const int changes = changes_;
        field_.SetValue(value);
        if (same) {
            Expect(field_.Text() == before && changes_ == changes,
                   "writing the stored value changed something");
            return;
        }
        lastWritten_ = value;
        // What counts is whether the text changes, not the value: a new value whose edit text
        // equals the text shown raises nothing.
        Expect(changes_ == changes + (written != before ? 1 : 0), "OnChange count after a write");
        CheckWrittenReadsRounded(value, written);
    }

    // A read after a write gives the written Amount rounded as its edit
    // text is.
    void CheckWrittenReadsRounded(Amount value, const std::string& written) {
        // Value() also stores what it reads, so after a write that changed the value the field
        // goes on with the rounded number while lastWritten_ keeps the exact one.
        const Amount read = field_.Value();
        const std::optional<Amount> denoted = Read(written);
        Expect(denoted && read == *denoted,
               "read after a write differs from the edit text's number; " + Describe() +
                   ", written " + Hex(value));
        const Amount magnitude = Magnitude(value);
        // For 1234.567 with two decimals the allowance is 0.005 and a trace for the magnitude, and
        // 1234.57 is 0.003 away. At 10^18 it is about 5000, half a unit of the fifteenth digit.
        // The cast precedes the minus because negating an unsigned count would wrap to a huge
        // exponent.
        const Amount tolerance =
            magnitude >= kGeneralNotationFrom
                ? magnitude * 5.0001e-15L
                : 0.5L * std::pow(10.0L, -static_cast<int>(field_.DecimalPlaces())) * (1 + 1e-15L) +
                      magnitude * 5.0001e-17L;
        Expect(Magnitude(read - value) <= tolerance,
               "read after a write is not the value rounded; " + Describe() + ", written " +
                   Hex(value));
    }

    // The text is read first, since Value() changes the stored value. Unreadable text must give 0
    // and also store it, so a read in the middle of typing can replace the earlier value, and a
    // later Escape then restores 0.
    void ReadValue() {
        const std::optional<Amount> number = Read(field_.Text());
        const Amount read = field_.Value();
        Expect(BytesOf(read) == BytesOf(number.value_or(Amount(0))),
               "Value() is not what the text reads; " + Describe());
        Expect(BytesOf(field_.StoredValue()) == BytesOf(read),
               "Value() did not store what it read");
    }

    FuzzedDataProvider& in_;
    TNumberFormats seps_;
    CurrencyFieldModel field_;
    // Must stay declared after field_: members are built in this order, and the host takes a
    // reference to the field.
    RecordingHost host_{field_};
    // Running totals that are not reset; the checks compare them with a copy taken before the
    // operation.
    int changes_ = 0;
    int exits_ = 0;
    // The value the edit text was last made from; a read stores a rounded
    // value but leaves the text as it is.
    Amount lastWritten_ = 0;
    // The text Undo brings back, while there is one.
    std::optional<std::string> undoText_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    // The separators are drawn before the constructor draws the field's settings, so changing this
    // order would give saved inputs another meaning.
    EditSession session(in, PickSeparators(in));
    // Ends when the input is used up, or after 200 steps so that a long input stays quick. A
    // broken rule does not come back as a return value: Expect aborts the process on the spot.
    for (int steps = 0; steps < 200 && in.remaining_bytes() > 0; ++steps)
        session.Step();
    return 0;
}
