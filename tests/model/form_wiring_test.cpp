// The form's own description of its fields and start state against the
// window's drawing table: what the window draws must be what the form runs,
// every field and label of the form having its one control.
#include <gtest/gtest.h>

#include <set>

#include "form/layout/layout.h"
#include "form/model/form_wiring.h"
#include "form/model/trumbel_form.h"

namespace trumbel {
namespace {

TEST(FormWiringTest, TheDrawingTableAgreesWithTheForm) {
    std::set<CurrencyField> fields;
    std::set<BreakdownLabel> labels;
    ForEachControl(kTrumbelWindow.controls, nullptr, [&](const ControlDescription& c, const auto*) {
        if (c.field) {
            fields.insert(*c.field);
            const FieldSettings& settings = kFieldSettings[static_cast<std::size_t>(*c.field)];
            EXPECT_EQ(settings.field, *c.field) << c.name;
            if (*c.field == CurrencyField::CurrencyEdit1) {
                ASSERT_TRUE(c.font);
                EXPECT_EQ(c.font->color == NamedColor::clRed,
                          kFormStart.changeColor == ChangeColor::clRed);
            }
        }
        if (c.label) {
            labels.insert(*c.label);
            EXPECT_EQ(kStartCaptions[static_cast<std::size_t>(*c.label)], c.text) << c.name;
        }
        if (c.button) {
            EXPECT_EQ(c.checked, *c.button == kFormStart.checked) << c.name;
        }
        if (c.name == kVueltaName) {
            EXPECT_EQ(c.itemIndex, ItemOf(kFormStart.vuelta));
        }
        if (c.name == kFaltaName) {
            EXPECT_EQ(c.visible, kFormStart.faltaVisible);
        }
    });
    EXPECT_EQ(fields.size(), kFieldSettings.size());
    EXPECT_EQ(labels.size(), kStartCaptions.size());
}

// The names the form gives its fields are the window's controls' names.
TEST(FormWiringTest, EachFieldIsTheControlOfItsName) {
    const TrumbelForm form(TNumberFormats{',', '.'});
    const struct {
        const char* name;
        const CurrencyFieldModel* field;
    } cases[] = {{"CurrencyEdit1", &form.CurrencyEdit1},
                 {"CurrencyEdit2", &form.CurrencyEdit2},
                 {"CurrencyEdit3", &form.CurrencyEdit3},
                 {"CurrencyEdit4", &form.CurrencyEdit4}};
    for (const auto& c : cases) {
        const ControlDescription* control = FindControl(c.name);
        ASSERT_TRUE(control && control->field) << c.name;
        EXPECT_EQ(&form.Field(*control->field), c.field) << c.name;
        EXPECT_EQ(c.field->DisplayFormat(),
                  kFieldSettings[static_cast<std::size_t>(*control->field)].displayFormat)
            << c.name;
    }
}

} // namespace
} // namespace trumbel
