/*
 * Drives a CurrencyFieldModel directly, with no window. FieldTest sets up the field and logs its
 * events in vectors, while RecordingHost counts beeps, repaints and requests for the focus; a test
 * acts on the field, then reads its text, value, selection and those logs. The field holds both a
 * stored value and an edit text, and much here turns on which of them an action changes: writing a
 * value keeps it in full and rounds the text, while reading Value() takes the number back from the
 * text. Parameterized suites cover typing and the other edits case by case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/errors.h"
#include "form/model/currency_field.h"
#include "form/model/field_host.h"
#include "tests/amount_literal.h"

namespace trumbel {
namespace {

using testing_support::operator""_amount;

// Comma for the decimals and point for the thousands, which the expected texts below rely on.
constexpr TNumberFormats kSpanish{',', '.'};

// Stands in for the window: it counts what the field asks for and does nothing about it. A test
// that expects the focus back therefore checks focusBack, as no focus really moves.
struct RecordingHost : FieldHost {
    void Beep() override { ++beeps; }
    void TakeFocusBack() override { ++focusBack; }
    void Repaint() override { ++repaints; }
    void EditStateChanged() override {}
    bool HasSystemFocus() const override { return systemFocus; }

    int beeps = 0;
    int focusBack = 0;
    int repaints = 0;
    bool systemFocus = true;
};

// A field set up like the window's, recording its events.
class FieldTest : public ::testing::Test {
  protected:
    void SetUp() override { Configure(",0.00 euros;-,0.00 euros", 2); }

    // The handlers go on after the format and the decimals, and the repaint count is cleared last,
    // so the logs start empty and a test sees only what it caused itself.
    void Configure(const char* displayFormat, unsigned decimals) {
        field.SetDisplayFormat(displayFormat);
        field.SetDecimalPlaces(decimals);
        field.SetFormatOnEditing(true);
        field.SetHost(&host);
        field.OnChange = [this](CurrencyFieldModel& f) { changes.push_back(f.Text()); };
        field.OnKeyPress = [this](CurrencyFieldModel&, char& key) { keys.push_back(key); };
        field.OnEnter = [this](CurrencyFieldModel&) { events.push_back("enter"); };
        field.OnExit = [this](CurrencyFieldModel&) { events.push_back("exit"); };
        host.repaints = 0;
    }

    void Type(const std::string& keys) {
        for (char c : keys)
            field.KeyPress(c);
    }

    CurrencyFieldModel field{kSpanish};
    RecordingHost host;
    std::vector<std::string> changes;
    std::vector<char> keys;
    std::vector<std::string> events;
};

// -0.0 compares equal to the stored 0, so this write too raises no change and no repaint.
TEST_F(FieldTest, WritingTheStoredValueDoesNothing) {
    field.SetValue(0);
    field.SetValue(-0.0L);
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(host.repaints, 0);
}

TEST_F(FieldTest, WriteRoundsOnlyTheText) {
    field.SetValue(1.01_amount);
    ASSERT_EQ(changes, std::vector<std::string>{"1,01"});
    // The text stays "1,01", so OnChange is not raised again, but the stored value is a new one
    // and the face is repainted.
    field.SetValue(1.0100968_amount);
    EXPECT_EQ(field.Text(), "1,01");
    EXPECT_EQ(field.StoredValue(), 1.0100968_amount);
    EXPECT_EQ(changes.size(), 1u);
    EXPECT_EQ(host.repaints, 2);

    field.SetValue(6.0100968_amount);
    // Reading Value() also stores what it read: the text is "6,01", so the stored 6.0100968
    // becomes 6.01 and the extra decimals are gone.
    EXPECT_EQ(field.Value(), 6.01_amount);
    EXPECT_EQ(field.StoredValue(), 6.01_amount);
}

// The display comes from the stored value, so 100.46 shows as 100. Value() then reads the text
// "100,5" and stores 100.5, and the same display call now rounds to 101.
TEST_F(FieldTest, OneDecimalFieldShowsTheReadBackValue) {
    Configure("0,0. ptas;-0,0. ptas", 1);
    field.SetValue(100.46L);
    EXPECT_EQ(field.DisplayText(), "100 ptas");
    EXPECT_EQ(field.Text(), "100,5");
    EXPECT_EQ(field.Value(), 100.5L);
    EXPECT_EQ(field.DisplayText(), "101 ptas");
}

// -0.004 keeps its minus sign although its shown digits are all zero, while -0.0004 loses it. At
// 1e18 the display drops the format, suffix included, for the scientific form, which still reads
// back exactly.
TEST_F(FieldTest, TinyNegativesAndHugeValues) {
    field.SetValue(-0.004L);
    EXPECT_EQ(field.DisplayText(), "-0,00 euros");
    field.SetValue(-0.0004L);
    EXPECT_EQ(field.DisplayText(), "0,00 euros");
    field.SetValue(1e18L);
    EXPECT_EQ(field.DisplayText(), "1E18");
    EXPECT_EQ(field.Text(), "1E18");
    EXPECT_EQ(field.Value(), 1e18L);
}

// Outer blanks and thousands points are accepted. The stored value keeps all three decimals, while
// the text is rewritten to two and without grouping, as the field has no focus.
TEST_F(FieldTest, SetTextReadsAndRewrites) {
    field.SetText(" 1.234,567 ");
    EXPECT_EQ(field.StoredValue(), 1234.567_amount);
    EXPECT_EQ(field.Text(), "1234,57");
    try {
        field.SetText("x");
        FAIL();
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'x' is not a valid floating point value");
    }
}

// One change for each of the nine keys, with the text already regrouped when the handler sees it.
// The typed point arrives as a comma, and the caret ends after the last of the 11 characters.
TEST_F(FieldTest, TypingRegroupsAsItGoes) {
    field.FocusArrive(false);
    Type("1234567.8");
    const std::vector<std::string> expected{
        "1", "12", "123", "1.234", "12.345", "123.456", "1.234.567", "1.234.567,", "1.234.567,8"};
    EXPECT_EQ(changes, expected);
    EXPECT_EQ(field.SelStart(), 11);
    EXPECT_EQ(field.SelLength(), 0);
    EXPECT_EQ(field.Value(), 1234567.8_amount);
}

// Only the first 63 characters of a candidate need to read as a number.
const std::string kExponentOf63 = "0,5e" + std::string(59, '0');
// One character shorter than the string above, so a typed "-" becomes the 63rd character and is
// still checked; after the 63 it is the 64th and passes.
const std::string kExponentOf62 = "0,5e" + std::string(58, '0');
const std::string kExponentOf63Minus = kExponentOf63 + "-";

// The key is typed at the caret position in the text before; after is the whole text that must
// result, regrouping included.
struct TypedCase {
    const char* name;
    unsigned decimals;
    const char* before;
    int caret;
    char key;
    const char* after; // nullptr: refused with a beep
};

// Has to stay below the exponent strings: it takes their c_str(), and objects in one file are
// initialized in the order of their definition.
const TypedCase kTypedCases[] = {
    {"minus into empty", 2, "", 0, '-', "-"},
    {"plus refused", 2, "", 0, '+', nullptr},
    {"comma alone", 2, "", 0, ',', ","},
    {"point types comma", 2, "12", 2, '.', "12,"},
    {"third decimal", 2, "1,23", 4, '4', nullptr},
    {"second decimal in one-decimal field", 1, "1,2", 3, '3', nullptr},
    {"first decimal in one-decimal field", 1, "1,", 2, '3', "1,3"},
    {"second separator", 2, "1,2", 3, ',', nullptr},
    {"exponent mark", 2, "1", 1, 'e', "1e"},
    {"exponent digit", 2, "1e", 2, '3', "1e3"},
    {"decimals stop at the exponent", 2, "1,25e", 5, '3', "1,25e3"},
    {"blank at the end vanishes", 2, "5", 1, ' ', "5"},
    {"blank at the start vanishes", 2, "5", 0, ' ', "5"},
    {"blank between digits", 2, "55", 1, ' ', nullptr},
    {"letter", 2, "5", 1, 'a', nullptr},
    {"sign after digits", 2, "5", 1, '-', nullptr},
    {"digit into grouped text", 2, "1.234", 5, '5', "12.345"},
    {"64th character unchecked", 2, kExponentOf63.c_str(), 63, '-', kExponentOf63Minus.c_str()},
    {"63rd character checked", 2, kExponentOf62.c_str(), 62, '-', nullptr},
};

class TypedCharacter : public FieldTest, public ::testing::WithParamInterface<TypedCase> {};

TEST_P(TypedCharacter, AcceptanceTest) {
    const TypedCase& c = GetParam();
    field.SetDecimalPlaces(c.decimals);
    field.FocusArrive(false);
    // EditText puts the text in place as an edit of the box, without the check on typed
    // characters. The change it may raise is cleared next, so that only the key press is judged.
    field.EditText(c.before, c.caret);
    changes.clear();
    field.KeyPress(c.key);
    if (c.after == nullptr) {
        // A refused key must leave no trace except the beep: same text and no OnChange.
        EXPECT_EQ(field.Text(), c.before);
        EXPECT_EQ(host.beeps, 1);
        EXPECT_TRUE(changes.empty());
    } else {
        EXPECT_EQ(field.Text(), c.after);
        EXPECT_EQ(host.beeps, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, TypedCharacter, ::testing::ValuesIn(kTypedCases),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, so "third
                             // decimal" becomes "third_decimal".
                             std::string name = info.param.name;
                             for (char& ch : name)
                                 if (!isalnum(static_cast<unsigned char>(ch)))
                                     ch = '_';
                             return name;
                         });

TEST_F(FieldTest, TypedTextsReadAsNumbers) {
    // Texts that are only the beginning of a number still have a value: a lone sign or separator
    // reads as 0, and "5e" without its exponent as 5.
    const std::pair<const char*, Amount> cases[] = {{"-", 0}, {",", 0}, {"1e3", 1000}, {"5e", 5}};
    for (const auto& [typed, value] : cases) {
        field.EditText("", 0);
        Type(typed);
        EXPECT_EQ(field.Text(), typed);
        EXPECT_EQ(field.Value(), value) << typed;
    }
}

TEST_F(FieldTest, NoBeepWhenBeepOnErrorIsOff) {
    field.SetBeepOnError(false);
    field.KeyPress('x');
    EXPECT_EQ(host.beeps, 0);
}

// The field decides on the key that came in, not on what the handler makes of it: the '7' put in
// place of Enter must not be inserted.
TEST_F(FieldTest, EnterIsSeenByOnKeyPressAndSwallowed) {
    field.FocusArrive(false);
    field.OnKeyPress = [this](CurrencyFieldModel&, char& key) {
        keys.push_back(key);
        key = '7'; // whatever the handler makes of it
    };
    field.KeyPress('\r');
    EXPECT_EQ(keys, std::vector<char>{'\r'});
    EXPECT_EQ(field.Text(), "");
    EXPECT_TRUE(changes.empty());
}

// The point is turned into the decimal separator before the handler runs. A handler that sets the
// key to '\0' drops it silently: no text, no beep.
TEST_F(FieldTest, OnKeyPressSeesTheDecimalSeparatorAndMayDropTheKey) {
    field.OnKeyPress = [this](CurrencyFieldModel&, char& key) {
        keys.push_back(key);
        key = '\0';
    };
    field.KeyPress('.');
    EXPECT_EQ(keys, std::vector<char>{','});
    EXPECT_EQ(field.Text(), "");
    EXPECT_EQ(host.beeps, 0);
}

// Typing changes the text but not the stored value, so Escape can still rebuild "1.234,5" from
// 1234.5. It raises a single OnChange and selects all seven characters.
TEST_F(FieldTest, EscapeResetsFromTheStoredValue) {
    field.SetValue(1234.5L);
    field.FocusArrive(false);
    Type("99");
    changes.clear();
    field.KeyPress('\x1b');
    EXPECT_EQ(keys.back(), '\x1b');
    EXPECT_EQ(field.Text(), "1.234,5");
    EXPECT_EQ(changes, std::vector<std::string>{"1.234,5"});
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), 7);
}

// Backspace on "1.234" leaves "1.23", which the change processing regroups to "123" before
// OnChange is raised.
TEST_F(FieldTest, BackspaceRunsTheChangeProcessing) {
    field.FocusArrive(false);
    Type("1234");
    field.KeyPress('\b');
    EXPECT_EQ(field.Text(), "123");
    EXPECT_EQ(changes.back(), "123");
}

// Arriving groups the text and leaving ungroups it, but neither raises OnChange because the number
// is the same. Leaving also puts the caret back at the start.
TEST_F(FieldTest, FocusArrivalAndDeparture) {
    field.SetValue(1234.5L);
    changes.clear();
    field.FocusArrive(false);
    EXPECT_TRUE(field.Focused());
    EXPECT_EQ(field.Text(), "1.234,5");
    EXPECT_EQ(field.SelLength(), 7);
    EXPECT_EQ(events, std::vector<std::string>{"enter"});
    field.SetSelection(3, 0);

    field.FocusDepart();
    EXPECT_FALSE(field.Focused());
    EXPECT_EQ(field.Text(), "1234,5");
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.FaceText(), "1.234,50 euros");
    EXPECT_TRUE(changes.empty());
    EXPECT_EQ(events, (std::vector<std::string>{"enter", "exit"}));

    field.SetSelection(2, 0);
    field.FocusArrive(true); // by a mouse press: no select-all
    EXPECT_EQ(field.SelLength(), 0);
}

// A failed departure must leave the user where the error is: focus kept, whole text selected, no
// exit event. The stored 5 survives the failure, although Value() reads the unreadable text as 0.
TEST_F(FieldTest, DepartureWithUnreadableTextKeepsTheFocus) {
    field.SetValue(5);
    field.FocusArrive(false);
    field.EditText("+5", 2);
    field.EditText("+", 1); // the "5" deleted: no check
    events.clear();
    try {
        field.FocusDepart();
        FAIL() << "no error";
    } catch (const EConvertError& e) {
        EXPECT_EQ(e.Message(), "'+' is not a valid floating point value");
    }
    EXPECT_TRUE(field.Focused());
    EXPECT_EQ(field.SelStart(), 0);
    EXPECT_EQ(field.SelLength(), 1);
    EXPECT_EQ(host.focusBack, 1);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(field.StoredValue(), 5);
    EXPECT_EQ(field.Value(), 0);
}

// The paste is made first and checked afterwards, so OnChange is raised twice: for "12abc",
// grouped by threes into "12.abc", and for the old text put back.
TEST_F(FieldTest, RefusedPasteIsTakenBack) {
    field.SetValue(12);
    field.FocusArrive(false);
    field.SetSelection(2, 0);
    changes.clear();
    field.Paste("abc");
    EXPECT_EQ(changes, (std::vector<std::string>{"12.abc", "12"}));
    EXPECT_EQ(field.Text(), "12");
    EXPECT_EQ(field.SelLength(), 2);
    EXPECT_EQ(host.beeps, 1);
    EXPECT_EQ(host.focusBack, 1);
    EXPECT_EQ(field.StoredValue(), 12);
}

// A third decimal is refused when typed into a field of two decimals, but "1,234" is accepted when
// pasted, and the stored value takes all three.
TEST_F(FieldTest, AcceptedPastesSkipTheDecimalsLimit) {
    field.FocusArrive(false);
    field.Paste("1.234,56");
    EXPECT_EQ(field.Text(), "1.234,56");
    EXPECT_EQ(field.StoredValue(), 1234.56_amount);
    field.SelectAll();
    field.Paste("1,234");
    EXPECT_EQ(field.Text(), "1,234");
    EXPECT_EQ(field.StoredValue(), 1.234_amount);
    EXPECT_EQ(host.beeps, 0);
}

} // namespace
} // namespace trumbel

namespace trumbel {
namespace {

// The box's own edits are the field's operations: Delete, Cut and Undo are
// not checked, so they can leave an unreadable text that leaving the field
// then reports; the one-step undo brings back the text before the last edit.
struct UncheckedEdit {
    const char* typed; // as the box's own edit: "+" cannot be typed
    int selStart, selLength;
    // Only "cut" is told apart; any other text runs DeleteForward.
    const char* operation; // "delete", "cut"
    const char* after;
    const char* cut;
};

class UncheckedEditTest : public FieldTest, public ::testing::WithParamInterface<UncheckedEdit> {};

TEST_P(UncheckedEditTest, LeavesWhatWasNotDeletedAndUndoBringsItBack) {
    const UncheckedEdit& e = GetParam();
    field.FocusArrive(false);
    field.EditText(e.typed, static_cast<int>(std::string(e.typed).size()));
    // Read back because the edit may have regrouped it: "12345" becomes "12.345", and the
    // selection positions count in that text.
    const std::string typed = field.Text();
    field.SetSelection(e.selStart, e.selLength);
    changes.clear();
    if (std::string(e.operation) == "cut") {
        // A cut is two steps for the caller: take the selected text, then delete it. The text is
        // gone from the field after the second.
        EXPECT_EQ(field.SelectedText(), e.cut);
        field.DeleteSelection();
    } else {
        field.DeleteForward();
    }
    EXPECT_EQ(field.Text(), e.after);
    EXPECT_EQ(host.beeps, 0);
    // The selection was cleared of earlier events above, so one deletion must raise exactly one
    // OnChange.
    EXPECT_EQ(changes.size(), typed == e.after ? 0u : 1u);
    ASSERT_TRUE(field.CanUndo());

    // Undo swaps the present text with the remembered one and puts the caret at the end, which is
    // why a second undo acts as a redo.
    field.Undo();
    EXPECT_EQ(field.Text(), typed);
    EXPECT_EQ(field.SelStart(), static_cast<int>(typed.size()));
    field.Undo(); // the second undo takes the first back
    EXPECT_EQ(field.Text(), e.after);
}

INSTANTIATE_TEST_SUITE_P(Edits, UncheckedEditTest,
                         ::testing::Values(UncheckedEdit{"+5", 1, 0, "delete", "+", ""},
                                           UncheckedEdit{"1E5", 0, 0, "delete", "E5", ""},
                                           UncheckedEdit{"1E5", 0, 1, "cut", "E5", "1"},
                                           UncheckedEdit{"12,5", 2, 2, "cut", "12", ",5"},
                                           UncheckedEdit{"12345", 1, 1, "delete", "1.345", ""}));

// Each of the user's edits as the key filter treats it: typed characters
// (Backspace among them) are seen by OnKeyPress and a printable one must
// pass the acceptance test; a paste is checked once made; Delete, Cut and
// Undo type no character, so OnKeyPress never sees them and nothing checks
// what they leave. All start from "1E5" with its "1" selected.
struct FilteredEdit {
    const char* operation;
    const char* seenByOnKeyPress;
    const char* after;
    int beeps;
};

class FilteredEditTest : public FieldTest, public ::testing::WithParamInterface<FilteredEdit> {};

TEST_P(FilteredEditTest, KeyFilterAppliesAsTheControlDescribes) {
    const FilteredEdit& e = GetParam();
    field.FocusArrive(false);
    // Two edits in a row, since undo goes back a single step: after the second it leads to "2", a
    // text no other operation here could give.
    field.EditText("2", 1);
    field.EditText("1E5", 3); // the undo step goes back to "2"
    field.SetSelection(0, 1);
    keys.clear();
    const std::string operation = e.operation;
    if (operation == "delete")
        field.DeleteForward();
    else if (operation == "cut")
        field.DeleteSelection();
    else if (operation == "undo")
        field.Undo();
    else if (operation == "paste x")
        field.Paste("x");
    else if (operation == "backspace")
        field.KeyPress('\b');
    else // "type C"
        field.KeyPress(operation.back());
    // An empty string means OnKeyPress was never called, as expected for delete, cut, undo and
    // paste.
    EXPECT_EQ(std::string(keys.begin(), keys.end()), e.seenByOnKeyPress);
    EXPECT_EQ(field.Text(), e.after);
    EXPECT_EQ(host.beeps, e.beeps);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, FilteredEditTest,
    ::testing::Values(FilteredEdit{"type 7", "7", "7E5", 0},    // over the selection
                      FilteredEdit{"type x", "x", "1E5", 1},    // refused, selection kept
                      FilteredEdit{"type +", "+", "1E5", 1},    // "+E5" is unreadable
                      FilteredEdit{"backspace", "\b", "E5", 0}, // not checked
                      FilteredEdit{"delete", "", "E5", 0}, FilteredEdit{"cut", "", "E5", 0},
                      FilteredEdit{"undo", "", "2", 0}, FilteredEdit{"paste x", "", "1E5", 1}));

// The handler drops every key it sees. Backspace arrives as a key press and is lost, while
// DeleteForward and Undo do not pass through the handler and still work.
TEST_F(FieldTest, OnKeyPressCanDropBackspaceButNotDeleteCutOrUndo) {
    field.OnKeyPress = [](CurrencyFieldModel&, char& key) { key = '\0'; };
    field.FocusArrive(false);
    field.EditText("123", 3);
    field.KeyPress('\b');
    EXPECT_EQ(field.Text(), "123");
    field.SetSelection(0, 1);
    field.DeleteForward();
    EXPECT_EQ(field.Text(), "23");
    field.Undo();
    EXPECT_EQ(field.Text(), "123");
}

// A selection made backwards (Shift+Left, a drag to the left) keeps its
// caret at its start; the next extension moves that end.
TEST_F(FieldTest, BackwardSelectionKeepsItsCaretAtTheStart) {
    field.FocusArrive(false);
    field.EditText("12,345", 6);
    // SelectTo takes the fixed end first and the moving end second. From 4 to 2 the selection
    // starts at 2, but the anchor stays 4, so extending to 9 gives 4 to 6, the end of the text.
    field.SelectTo(4, 2);
    EXPECT_EQ(field.SelStart(), 2);
    EXPECT_EQ(field.SelLength(), 2);
    EXPECT_EQ(field.CaretPosition(), 2);
    EXPECT_EQ(field.SelectionAnchor(), 4);
    field.SelectTo(field.SelectionAnchor(), 9); // clamped
    EXPECT_EQ(field.SelStart(), 4);
    EXPECT_EQ(field.CaretPosition(), 6);
    // A plain SetSelection puts the caret at the end: 1 + 2 = 3.
    field.SetSelection(1, 2);
    EXPECT_EQ(field.CaretPosition(), 3);
}

// Deleting the 5 leaves "+", which nothing checks at that moment; the error comes only when the
// field is left.
TEST_F(FieldTest, UnreadableTextLeftByADeletionIsReportedOnLeaving) {
    field.FocusArrive(false);
    field.EditText("+5", 2);
    field.SetSelection(1, 0);
    field.DeleteForward();
    EXPECT_EQ(field.Value(), 0);
    EXPECT_THROW(field.FocusDepart(), EConvertError);
    EXPECT_TRUE(field.Focused());
}

TEST_F(FieldTest, UndoForgetsAtTheFocusArrivalAndIgnoresTheProgramsWrites) {
    field.FocusArrive(false);
    EXPECT_FALSE(field.CanUndo());
    Type("7");
    field.SetValue(42); // the program's write is no edit
    // Undo returns to the text before the typed "7", which is empty; had the write of 42 counted
    // as an edit, "7" would come back.
    field.Undo();
    EXPECT_EQ(field.Text(), "");
    field.FocusDepart();
    field.FocusArrive(false);
    EXPECT_FALSE(field.CanUndo());
    const std::string before = field.Text();
    // With nothing to undo the call must leave the text alone.
    field.Undo();
    EXPECT_EQ(field.Text(), before);
    // A refused character changes nothing, so there is still nothing to undo.
    Type("x");
    EXPECT_FALSE(field.CanUndo());
}

} // namespace
} // namespace trumbel
