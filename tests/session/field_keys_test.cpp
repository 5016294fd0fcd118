// What a key does in a currency field, and where the caret stops when it
// moves by words.
#include <gtest/gtest.h>

#include "form/session/field_command.h"
#include "form/session/word_boundaries.h"

namespace trumbel {
namespace {

// Two tables drive these tests. The first turns key presses into KeyInput values, passes them to
// FieldKeyFor and compares the command and the extend flag that come back. The second steps
// through one sample text with NextWordStop, PreviousWordStop and WordAt and compares offsets. No
// session or field is involved, so the rows don't depend on one another.
KeyInput Named(KeyName name, Modifiers modifiers = {}) {
    return {name, 0, {}, modifiers};
}

// A row expects `extend` only where Shift enlarges a selection, as in Shift+End. Where Shift picks
// another command, as in Shift+Delete for Cut, it stays false.
struct KeyCase {
    KeyInput key;
    FieldCommand command;
    bool extend;
};

TEST(FieldKeys, OneTableForEveryFrontEnd) {
    const Modifiers shift{.shift = true};
    const Modifiers ctrl{.control = true};
    const Modifiers ctrlShift{.shift = true, .control = true};
    // Ctrl+A arrives with the control character "\x01" as its text and must still be SelectAll, so
    // the letter and modifier decide, not the text. Ignored and None are different answers:
    // Ctrl+Home gives the first, Ctrl+F2 the second.
    const KeyCase cases[] = {
        {{KeyName::Text, 0, "5", {}}, FieldCommand::Type, false},
        {{KeyName::Letter, 'E', "E", shift}, FieldCommand::Type, false},
        {{KeyName::Text, 0, "€", {}}, FieldCommand::Type, false}, // refused by the filter, not here
        {{KeyName::Letter, 'A', "\x01", ctrl}, FieldCommand::SelectAll, false},
        {ControlLetter('V'), FieldCommand::Paste, false},
        {ControlLetter('Z', true), FieldCommand::Redo, false},
        {ControlLetter('K'), FieldCommand::DeleteToEnd, false},
        {ControlLetter('E'), FieldCommand::LineEnd, false},
        {Named(KeyName::Delete, shift), FieldCommand::Cut, false},
        {Named(KeyName::Insert, shift), FieldCommand::Paste, false},
        {Named(KeyName::Insert, ctrl), FieldCommand::Copy, false},
        {Named(KeyName::Backspace, shift), FieldCommand::Backspace, false},
        {Named(KeyName::Backspace, ctrl), FieldCommand::DeleteWordBackward, false},
        {Named(KeyName::Enter, ctrlShift), FieldCommand::Enter, false},
        {Named(KeyName::F2, shift), FieldCommand::Summary, false},
        {Named(KeyName::F2, ctrl), FieldCommand::None, false},
        {Named(KeyName::Left, ctrlShift), FieldCommand::WordLeft, true},
        {Named(KeyName::End, shift), FieldCommand::LineEnd, true},
        {Named(KeyName::Home, ctrl), FieldCommand::Ignored, false},
        {Named(KeyName::Up), FieldCommand::None, false},
        {ControlLetter('P'), FieldCommand::None, false},
    };
    for (const KeyCase& c : cases) {
        const FieldKey key = FieldKeyFor(c.key);
        EXPECT_EQ(key.command, c.command) << "key " << static_cast<int>(c.key.name) << " '"
                                          << c.key.letter << "' \"" << c.key.text << '"';
        EXPECT_EQ(key.extend, c.extend);
    }
}

TEST(WordBoundaries, NumbersSplitAtTheirSignsAndSeparators) {
    // Offsets: the point is at 2, the comma at 6, the blank at 9, the minus at 11, the plus at 14,
    // and the text ends at 16. "9e" counts as one run, so 12 goes to 14.
    const std::string_view text = "12.345,67 8-9e+5";
    const int forward[][2] = {{0, 2},   {2, 3},   {3, 6},   {6, 7},   {9, 10},
                              {10, 11}, {11, 12}, {12, 14}, {13, 14}, {16, 16}};
    for (const auto& [from, to] : forward)
        EXPECT_EQ(NextWordStop(text, from), to) << "from " << from;
    // Going back from 10 passes the blank and the whole of "67" to reach 7. Both ends hold still:
    // 0 stays 0 here, as 16 stays 16 going forward.
    const int backward[][2] = {{0, 0},  {2, 0},   {3, 2},   {6, 3},   {9, 7},
                               {10, 7}, {11, 10}, {12, 11}, {13, 12}, {16, 15}};
    for (const auto& [from, to] : backward)
        EXPECT_EQ(PreviousWordStop(text, from), to) << "from " << from;
    EXPECT_EQ(WordAt(text, 4).start, 3);
    EXPECT_EQ(WordAt(text, 4).end, 6);
    EXPECT_EQ(WordAt(text, 9).start, 7); // on a blank: the word before it, without the blank
    EXPECT_EQ(WordAt(text, 9).end, 9);
    EXPECT_EQ(WordAt("", 0).end, 0);
}

} // namespace
} // namespace trumbel
