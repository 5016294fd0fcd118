// The page's commands over the window's session: each line one action, as
// the page and the native driver send them, and the state the page draws
// from; and the table the page is built from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/layout/layout.h"
#include "form/model/text_boundary.h"
#include "web/page_commands.h"
#include "web/page_layout.h"

namespace trumbel {
namespace {

using namespace std::string_literals;

// These tests send text lines to PageCommands::Run and check the outcome in two places: the JSON
// it returns, searched as text, and the session behind the page. Lines sent to one page build on
// each other, so their order matters: focus, selection, beeps and announcement numbers carry over
// from line to line. Each PageCommands test starts with a page of its own. The last two tests need
// no page: they check the separators derived from the browser's and the layout JSON.
std::string Focus(const PageCommands& page) {
    return FocusableControls()[page.Session().FocusedControl()].name;
}

// Reads the text on the field's face, which can differ from what was typed: "20" reads "20,00 "
// once the field has been left.
std::string Shown(const PageCommands& page, CurrencyField field) {
    return Utf8FromFieldText(page.Session().Form().Field(field).FaceText());
}

// A plain substring search, so the expected parts depend on the JSON's key order and spacing. A
// part that ends in a comma also fixes where a number ends: "\"wake\":1100," does not match 11000.
bool Holds(const std::string& json, const std::string& part) {
    return json.find(part) != std::string::npos;
}

TEST(PageCommands, TabVisitsTheStopsInOrderAndShiftTabReturns) {
    PageCommands page;
    // The focus starts on the first entry. Euros and RadioGroup1.1 stand for their groups because
    // they are the buttons selected at the start; the unselected ones are not stops.
    const std::vector<std::string> stops{"CurrencyEdit2", "Euros",         "CurrencyEdit4",
                                         "CurrencyEdit3", "CurrencyEdit1", "RadioGroup1.1"};
    EXPECT_TRUE(Holds(page.Run("state"), "\"tabStops\":[\"CurrencyEdit2\",\"Euros\","));
    // Runs one step past the last entry: at i = 6 the index is 6 % 6 = 0, so the sixth Tab must
    // wrap round to CurrencyEdit2.
    for (std::size_t i = 1; i <= stops.size(); ++i) {
        page.Run("key Tab");
        EXPECT_EQ(Focus(page), stops[i % stops.size()]);
    }
    page.Run("key Shift+Tab");
    EXPECT_EQ(Focus(page), stops.back());
    // Backtab goes backwards without Shift being named.
    page.Run("key Backtab");
    EXPECT_EQ(Focus(page), "CurrencyEdit1");
}

TEST(PageCommands, KeysByNameWithTheirModifiers) {
    PageCommands page;
    page.Run("key Tab");
    page.Run("key Tab");
    page.Run("type 12,5");
    const CurrencyFieldModel& field = page.Session().Form().Field(CurrencyField::CurrencyEdit4);
    // Each step starts where the one before ended. The caret is at 4 after "12,5"; Ctrl+Left takes
    // it to 3, and that becomes the anchor for the two selections that follow. Right then drops
    // the selection 0 to 3 and lands on its end, 3, instead of moving one character from the caret
    // at 0.
    const struct {
        const char* key;
        int selStart, selLength, caret;
    } steps[] = {
        {"key Ctrl+Left", 3, 0, 3}, {"key Ctrl+Shift+Left", 2, 1, 2}, {"key Shift+Home", 0, 3, 0},
        {"key Right", 3, 0, 3},     {"key Shift+End", 3, 1, 4},       {"key Ctrl+A", 0, 4, 4},
    };
    for (const auto& step : steps) {
        const std::string state = page.Run(step.key);
        EXPECT_EQ(field.SelStart(), step.selStart) << step.key;
        EXPECT_EQ(field.SelLength(), step.selLength) << step.key;
        // The start and length don't tell which end of the selection the caret is on, so it is
        // checked separately.
        EXPECT_TRUE(Holds(state, "\"caret\":" + std::to_string(step.caret))) << step.key;
        EXPECT_TRUE(Holds(state, "\"result\":\"handled\"")) << step.key;
    }
    page.Run("key End");
    page.Run("key Ctrl+Backspace");
    EXPECT_EQ(field.Text(), "12,");
    // Nothing is selected at this point, yet the results are still "copy" and "cut": the key alone
    // decides them.
    EXPECT_TRUE(Holds(page.Run("key Ctrl+C"), "\"result\":\"copy\""));
    EXPECT_TRUE(Holds(page.Run("key Shift+Delete"), "\"result\":\"cut\""));
    EXPECT_TRUE(Holds(page.Run("key Ctrl+P"), "\"result\":\"notHandled\""));
}

TEST(PageCommands, ArrowsMoveAmongTheRadioButtonsByWhereTheyStand) {
    PageCommands page;
    page.Run("key Tab"); // Euros, below Pesetas
    // Nothing lies below Euros, so the focus stays.
    page.Run("key Down");
    EXPECT_EQ(Focus(page), "Euros");
    page.Run("key Up");
    EXPECT_EQ(Focus(page), "Pesetas");
    EXPECT_TRUE(page.Session().Form().Checked(CurrencyButton::Pesetas));
    // Pesetas is now the selected button and so the stop in its group. The first Shift+Tab goes to
    // CurrencyEdit2, the second wraps to the last stop.
    page.Run("key Shift+Tab");
    page.Run("key Shift+Tab");
    EXPECT_EQ(Focus(page), "RadioGroup1.1");
    // The items stand one above the other: nothing lies to their left.
    EXPECT_TRUE(Holds(page.Run("key Left"), "\"result\":\"notHandled\""));
    EXPECT_EQ(Focus(page), "RadioGroup1.1");
    EXPECT_TRUE(Holds(page.Run("type x"), "\"result\":\"notHandled\""));
    page.Run("key Up");
    EXPECT_EQ(Focus(page), "RadioGroup1.0");
    EXPECT_EQ(page.Session().Form().ItemIndex(), 0);
}

TEST(PageCommands, AnUnreadableTextOpensAModalBoxAndKeepsTheFocus) {
    PageCommands page;
    // The "+" goes in while the 5 is still there, giving "+5"; deleting the 5 then leaves "+"
    // alone. The last Tab tries to leave the field, and that opens the box.
    for (const char* line : {"key Tab", "key Tab", "type 5", "key Home", "type +", "key End",
                             "key Backspace", "key Tab"})
        page.Run(line);
    // ASSERT, because the next line dereferences the optional.
    ASSERT_TRUE(page.Session().ErrorBox());
    EXPECT_EQ(*page.Session().ErrorBox(), "'+' is not a valid floating point value.");
    EXPECT_EQ(Focus(page), "CurrencyEdit4");
    // Modal: typing, Tab and presses do not reach the window.
    page.Run("type 7");
    page.Run("key Tab");
    EXPECT_TRUE(Holds(page.Run("press CurrencyEdit3 left"), "\"result\":\"dropped\""));
    EXPECT_EQ(Shown(page, CurrencyField::CurrencyEdit4), "+");
    EXPECT_EQ(Focus(page), "CurrencyEdit4");
    page.Run("key Enter");
    EXPECT_FALSE(page.Session().ErrorBox());
    // Closing the box leaves the "+" selected, so the typing replaces it and the field can now be
    // left.
    page.Run("type 20");
    page.Run("key Tab");
    EXPECT_EQ(Focus(page), "CurrencyEdit3");
    EXPECT_EQ(Shown(page, CurrencyField::CurrencyEdit4), "20,00 ");
}

TEST(PageCommands, PressesMoveTheFocusAndClicksChooseTheRadioButtons) {
    struct Case {
        const char* control;
        const char* button;
        const char* focus;
        bool pesetas;
        int itemIndex;
    };
    // Item 1 is selected at the start, so only the last row changes the index. The two Pesetas
    // rows differ only in the mouse button: the right one moves the focus but does not select.
    const Case cases[] = {
        {"CurrencyEdit3", "left", "CurrencyEdit3", false, 1},
        {"CurrencyEdit3", "right", "CurrencyEdit3", false, 1},
        {"Pesetas", "left", "Pesetas", true, 1},
        {"Pesetas", "right", "Pesetas", false, 1},
        {"RadioGroup1.0", "left", "RadioGroup1.0", false, 0},
    };
    for (const Case& c : cases) {
        PageCommands page;
        page.Run("press "s + c.control + " " + c.button);
        page.Run("release "s + c.button + " in");
        EXPECT_EQ(Focus(page), c.focus) << c.control << ' ' << c.button;
        EXPECT_EQ(page.Session().Form().Checked(CurrencyButton::Pesetas), c.pesetas) << c.control;
        EXPECT_EQ(page.Session().Form().ItemIndex(), c.itemIndex) << c.control;
    }
}

TEST(PageCommands, TheMouseSelectsAtCharacterPositions) {
    PageCommands page;
    page.Run("type 1234"); // "1.234"
    const CurrencyFieldModel& field = page.Session().Form().Field(CurrencyField::CurrencyEdit2);
    page.Run("press CurrencyEdit2 left");
    // Positions count the separator too: in "1.234", 3 lies between the 2 and the 3. Dragging back
    // to 1 selects ".2", with the anchor at 3 and the caret at 1.
    page.Run("pressat 3 left 1");
    page.Run("drag 1");
    page.Run("release left in");
    EXPECT_EQ(field.SelStart(), 1);
    EXPECT_EQ(field.SelLength(), 2);
    EXPECT_EQ(field.CaretPosition(), 1);
    page.Run("press CurrencyEdit2 left");
    // Measured from the anchor at 3, this selects "34"; from the caret at 1 it would have been
    // four characters.
    page.Run("pressat 5 left 1 shift"); // from the drag's anchor
    EXPECT_EQ(field.SelStart(), 3);
    EXPECT_EQ(field.SelLength(), 2);
    page.Run("release left in");
    page.Run("press CurrencyEdit2 left");
    // The last number is the click count: two clicks select the run of digits around the position,
    // "234", from 2 to 5.
    page.Run("pressat 4 left 2");
    EXPECT_EQ(field.SelStart(), 2);
    EXPECT_EQ(field.SelLength(), 3);
}

TEST(PageCommands, AClipboardTextWithANulIsOneTextAndRefusedWhole) {
    PageCommands page;
    // The s suffix keeps the NUL and the text after it; a plain literal would end at the NUL and
    // paste just "5".
    const std::string state = page.Run("paste 5\0abc"s);
    EXPECT_EQ(Shown(page, CurrencyField::CurrencyEdit2), "");
    EXPECT_TRUE(Holds(state, "\"beeps\":1"));
    page.Run("type 5");
    // The count of beeps runs on over the page's life, so this second refusal makes it 2.
    EXPECT_TRUE(Holds(page.Run("drop CurrencyEdit2 1 \0"s), "\"beeps\":2"));
    EXPECT_EQ(Shown(page, CurrencyField::CurrencyEdit2), "5");
}

TEST(PageCommands, TheOutcomeIsSaidAfterThePauseAndTheSummaryEachTimeItIsAsked) {
    PageCommands page;
    page.Run("@0 key Tab");
    page.Run("@0 key Tab");
    // The number after @ is the time in milliseconds. Typing at 100 sets the wake time to 1100, a
    // pause of 1000; a tick at 1099.999 must still say nothing.
    const std::string typed = page.Run("@100 type 20");
    EXPECT_TRUE(Holds(typed, "\"wake\":1100,")) << typed;
    EXPECT_TRUE(Holds(page.Run("@1099.999 tick"), "\"said\":[]"));
    EXPECT_TRUE(Holds(page.Run("@1100 tick"),
                      "\"said\":[{\"serial\":1,\"kind\":\"outcome\",\"text\":\"Te devuelven "));
    EXPECT_TRUE(Holds(page.Run("@2000 state"), "\"wake\":null"));
    // The outcome took serial 1. Two summaries asked for at the same moment still get numbers of
    // their own, which tells a repeat from the same announcement seen twice.
    for (int serial : {2, 3})
        EXPECT_TRUE(Holds(page.Run("@2000 key F2"),
                          "{\"serial\":" + std::to_string(serial) + ",\"kind\":\"summary\""));
}

TEST(PageCommands, TheContextMenuAndItsCommands) {
    PageCommands page;
    page.Run("type 125");
    page.Run("key Shift+Left");
    const std::string menu = page.Run("menu");
    EXPECT_TRUE(Holds(menu, "{\"command\":\"Cut\",\"label\":\"Cor&tar\",\"enabled\":true,"
                            "\"separatorBefore\":true}"));
    // Paste is enabled only if the command says that the clipboard holds something, as the next
    // line does.
    EXPECT_TRUE(Holds(menu, "{\"command\":\"Paste\",\"label\":\"&Pegar\",\"enabled\":false,"));
    EXPECT_TRUE(Holds(page.Run("menu clipboard"), "\"label\":\"&Pegar\",\"enabled\":true,"));
    EXPECT_TRUE(Holds(page.Run("menucmd Cut"), "\"clipboard\":\"5\""));
    // The line break is written as a backslash and an n, which keeps the command on one line. Only
    // the first line, "9", is pasted, after the "12" that the cut left.
    page.Run("menucmd Paste 9\\n8");
    EXPECT_EQ(page.Session().Form().Field(CurrencyField::CurrencyEdit2).Text(), "129");
}

TEST(PageCommands, RefusesWhatItDoesNotUnderstand) {
    PageCommands page;
    for (const char* line :
         {"jump", "key Hyper+A", "key Ctrl+", "key a", "", "@x key Tab", "@-5 key Tab",
          "press Label1 left", "press CurrencyEdit1 up", "pressat 1 left", "release left maybe",
          "drop Pesetas 0 5", "menucmd Print", "ok now"}) {
        // The refused line comes back whole. The expected JSON is put together without escaping,
        // so a line added here must not contain quotes or backslashes.
        EXPECT_EQ(page.Run(line), "{\"refused\":\"" + std::string(line) + "\"}") << line;
    }
    // These are understood even where they have nothing to do, which is not the same as being
    // refused.
    for (const char* line : {"type", "key Space", "key Ctrl+Shift+Z", "@12.5 tick", "key Other"})
        EXPECT_FALSE(Holds(page.Run(line), "refused")) << line;
}

TEST(PageCommands, TheBrowsersSeparatorsGoThroughTheLocaleRule) {
    struct Case {
        const char* decimal;
        const char* group;
        char decimalSep, thousandSep;
    };
    // The separators are single chars, so the French space, several bytes in UTF-8, has to come
    // out as the one byte 0xA0.
    const Case cases[] = {
        {",", ".", ',', '.'},
        {".", ",", '.', ','},
        {",", "\u202f", ',', '\xa0'}, // French: a narrow no-break space
        {",", "", ',', '.'},          // no grouping
    };
    for (const Case& c : cases) {
        const TNumberFormats formats = FormatsFromBrowser(c.decimal, c.group);
        EXPECT_EQ(formats.DecimalSep, c.decimalSep) << c.decimal << c.group;
        EXPECT_EQ(formats.ThousandSep, c.thousandSep) << c.decimal << c.group;
    }
}

TEST(PageLayout, EveryControlOfTheTableIsInThePagesTable) {
    const std::string json = WindowLayoutJson();
    int controls = 0;
    ForEachControl(
        kTrumbelWindow.controls, nullptr,
        [&](const ControlDescription& c, const ControlDescription*) {
            ++controls;
            // The closing quote is part of the search, so a name that merely begins with this one
            // does not count.
            EXPECT_NE(json.find("{\"name\":\"" + std::string(c.name) + "\""), std::string::npos)
                << c.name;
        });
    // Keeps the test from passing on a walk that reaches too few controls. Adding or removing a
    // control means changing this number.
    EXPECT_EQ(controls, 43);
}

} // namespace
} // namespace trumbel
