// The page's session over the form: what the toolkit does for the desktop
// window, done for the page (Tab along the stops, the modal error box,
// clicks on fields and radio buttons), and the table the page is built from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/load_number_formats.h"
#include "form/layout/layout.h"
#include "form/model/text_boundary.h"
#include "web/page_commands.h"
#include "web/page_layout.h"
#include "web/page_session.h"

namespace trumbel {
namespace {

TNumberFormats Spanish() {
    return FormatsFromBrowser(",", ".");
}

std::string Shown(const PageSession& page, CurrencyField field) {
    return Utf8FromFieldText(page.Form().Field(field).FaceText());
}

TEST(PageSession, TabVisitsTheStopsInOrderAndBackTabReturns) {
    PageSession page(Spanish());
    const std::vector<std::string> stops = page.TabStops();
    ASSERT_EQ(stops, (std::vector<std::string>{"CurrencyEdit2", "Euros", "CurrencyEdit4",
                                               "CurrencyEdit3", "CurrencyEdit1", "RadioGroup1.1"}));
    for (std::size_t i = 1; i <= stops.size(); ++i) {
        page.Press(PageKey::Tab);
        EXPECT_EQ(page.FocusedControl(), stops[i % stops.size()]);
    }
    page.Press(PageKey::BackTab);
    EXPECT_EQ(page.FocusedControl(), stops.back());
}

TEST(PageSession, ArrowsMoveTheSelectionAmongTheRadioButtonsWithoutWrapping) {
    PageSession page(Spanish());
    page.Press(PageKey::Tab); // Euros
    page.Press(PageKey::Down);
    EXPECT_EQ(page.FocusedControl(), "Euros");
    page.Press(PageKey::Up);
    EXPECT_EQ(page.FocusedControl(), "Pesetas");
    EXPECT_TRUE(page.Form().Checked(CurrencyButton::Pesetas));
    EXPECT_EQ(page.TabStops()[1], "Pesetas");
}

TEST(PageSession, AnUnreadableTextOpensAModalBoxAndKeepsTheFocus) {
    PageSession page(Spanish());
    page.Press(PageKey::Tab);
    page.Press(PageKey::Tab);
    page.Type("5");
    page.Press(PageKey::Home);
    page.Type("+");
    page.Press(PageKey::End);
    page.Press(PageKey::Backspace);
    page.Press(PageKey::Tab);
    ASSERT_TRUE(page.ErrorBox());
    EXPECT_EQ(*page.ErrorBox(), "'+' is not a valid floating point value.");
    EXPECT_EQ(page.FocusedControl(), "CurrencyEdit4");
    // Modal: typing, Tab and clicks do not reach the window.
    page.Type("7");
    page.Press(PageKey::Tab);
    page.Click("CurrencyEdit3");
    EXPECT_EQ(Shown(page, CurrencyField::CurrencyEdit4), "+");
    EXPECT_EQ(page.FocusedControl(), "CurrencyEdit4");
    page.Press(PageKey::Enter);
    EXPECT_FALSE(page.ErrorBox());
    page.Type("20");
    page.Press(PageKey::Tab);
    EXPECT_EQ(page.FocusedControl(), "CurrencyEdit3");
    EXPECT_EQ(Shown(page, CurrencyField::CurrencyEdit4), "20,00 ");
}

TEST(PageSession, ClicksMoveTheFocusAndChooseTheRadioButtons) {
    struct Case {
        const char* control;
        const char* focus;
        bool pesetas;
        int itemIndex;
    };
    const Case cases[] = {
        {"CurrencyEdit3", "CurrencyEdit3", false, 1},
        {"Pesetas", "Pesetas", true, 1},
        {"RadioGroup1.0", "RadioGroup1.0", false, 0},
        {"Label1", "CurrencyEdit2", false, 1}, // a label takes no focus
    };
    for (const Case& c : cases) {
        PageSession page(Spanish());
        page.Click(c.control);
        EXPECT_EQ(page.FocusedControl(), c.focus) << c.control;
        EXPECT_EQ(page.Form().Checked(CurrencyButton::Pesetas), c.pesetas) << c.control;
        EXPECT_EQ(page.Form().ItemIndex(), c.itemIndex) << c.control;
    }
}

TEST(PageCommands, RefusesWhatItDoesNotUnderstand) {
    PageCommands commands;
    for (const char* line : {"jump", "key Space", "", "type"}) {
        const std::string answer = commands.Run(line);
        EXPECT_EQ(answer.rfind("{\"refused\":", 0) == 0, std::string(line) != "type") << line;
    }
}

TEST(PageCommands, TheBrowsersSeparatorsGoThroughTheLocaleRule) {
    struct Case {
        const char* decimal;
        const char* group;
        char decimalSep, thousandSep;
    };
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
            EXPECT_NE(json.find("{\"name\":\"" + std::string(c.name) + "\""), std::string::npos)
                << c.name;
        });
    EXPECT_EQ(controls, 43);
}

} // namespace
} // namespace trumbel
