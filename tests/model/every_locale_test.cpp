// The window's fields under every locale the machine has: the separators
// the locale gives always differ, and an amount typed with the locale's
// decimal key reads right and is shown grouped.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/load_number_formats.h"
#include "form/model/trumbel_form.h"

namespace trumbel {
namespace {

std::vector<std::string> MachineLocales() {
    std::vector<std::string> names;
    if (std::FILE* list = popen("locale -a", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, list)) {
            std::string name(line);
            while (!name.empty() && (name.back() == '\n' || name.back() == '\r'))
                name.pop_back();
            names.push_back(name);
        }
        pclose(list);
    }
    return names;
}

// Sets LC_ALL for each locale in turn; nothing else in these tests reads the
// environment's locale.
TEST(EveryLocaleTest, TypedAmountReadsRightAndShowsGrouped) {
    const std::vector<std::string> locales = MachineLocales();
    ASSERT_FALSE(locales.empty());
    for (const std::string& locale : locales) {
        SCOPED_TRACE(locale);
        setenv("LC_ALL", locale.c_str(), 1);
        const TNumberFormats formats = LocaleNumberFormats();
        ASSERT_NE(formats.DecimalSep, formats.ThousandSep);

        TrumbelForm form(formats);
        form.FocusField(CurrencyField::CurrencyEdit2); // the window's first focus
        form.FocusField(CurrencyField::CurrencyEdit3);
        CurrencyFieldModel& price = form.CurrencyEdit3;
        price.SelectAll();
        for (char key : std::string("1234") + formats.DecimalSep + "5")
            price.KeyPress(key);
        const std::string grouped = std::string("1") + formats.ThousandSep + "234";
        EXPECT_EQ(price.Text(), grouped + formats.DecimalSep + "5");
        EXPECT_EQ(price.Value(), 1234.5L);
        form.FocusOtherControl();
        EXPECT_EQ(price.DisplayText(), grouped + formats.DecimalSep + "50 euros");
    }
}

} // namespace
} // namespace trumbel
