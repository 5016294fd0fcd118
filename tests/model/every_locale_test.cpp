// The window's fields under every locale the machine has: the separators
// the locale gives always differ, and an amount typed with the locale's
// decimal key reads right and is shown grouped.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core/load_number_formats.h"
#include "ui/model/trumbel_form.h"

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

class EveryLocaleTest : public testing::Test {
  protected:
    void SetUp() override {
        if (const char* value = std::getenv("LC_ALL"))
            saved_ = value;
    }
    void TearDown() override {
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    std::optional<std::string> saved_;
};

TEST_F(EveryLocaleTest, TypedAmountReadsRightAndShowsGrouped) {
    const std::vector<std::string> locales = MachineLocales();
    ASSERT_FALSE(locales.empty());
    for (const std::string& locale : locales) {
        SCOPED_TRACE(locale);
        setenv("LC_ALL", locale.c_str(), 1);
        const TNumberFormats formats = LocaleNumberFormats();
        ASSERT_NE(formats.DecimalSep, formats.ThousandSep);

        TrumbelForm form(formats);
        form.GiveFirstFocus();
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
