#include "web/page_state.h"

#include "form/layout/accessible_text.h"
#include "form/layout/layout.h"
#include "form/model/json_text.h"
#include "form/model/purchase_snapshot.h"
#include "form/model/text_boundary.h"

namespace trumbel {

namespace {

std::string ColorName(ChangeColor color) {
    return color == ChangeColor::clRed ? "clRed" : "clWindowText";
}

CurrencyButton CheckedCurrency(const TrumbelForm& form) {
    return form.Checked(CurrencyButton::Pesetas) ? CurrencyButton::Pesetas : CurrencyButton::Euros;
}

std::string FieldJson(const TrumbelForm& form, CurrencyField field) {
    const CurrencyFieldModel& model = form.Field(field);
    std::string out = "{\"text\":" + JsonString(Utf8FromFieldText(model.FaceText()));
    out += ",\"selStart\":" + std::to_string(model.SelStart());
    out += ",\"selLength\":" + std::to_string(model.SelLength());
    out += ",\"focused\":" + JsonBool(model.Focused());
    out += ",\"alignRight\":" +
           JsonBool(model.Focused() ? model.EditAlignment() == TAlignment::taRightJustify : true);
    out += ",\"name\":" + JsonString(AccessibleFieldName(field, CheckedCurrency(form)));
    out += "}";
    return out;
}

std::string FieldsJson(const TrumbelForm& form) {
    std::string out = "{";
    ForEachControl(kTrumbelWindow.controls, nullptr,
                   [&](const ControlDescription& c, const ControlDescription*) {
                       if (!c.field)
                           return;
                       if (out.size() > 1)
                           out += ',';
                       out += JsonString(c.name) + ":" + FieldJson(form, *c.field);
                   });
    return out + "}";
}

// The captions of the labels the breakdown writes, by control name, and
// what a screen reader says for the counts.
std::string CaptionsJson(const TrumbelForm& form) {
    std::string captions = "{";
    std::string spoken = "{";
    ForEachControl(kTrumbelWindow.controls, nullptr,
                   [&](const ControlDescription& c, const ControlDescription*) {
                       if (!c.label)
                           return;
                       const std::string caption = form.Caption(*c.label);
                       if (captions.size() > 1)
                           captions += ',';
                       captions += JsonString(c.name) + ":" + JsonString(caption);
                       for (std::size_t i = 0; i < kDenominations.size(); ++i) {
                           if (kDenominations[i].label != *c.label)
                               continue;
                           if (spoken.size() > 1)
                               spoken += ',';
                           spoken += JsonString(c.name) + ":" +
                                     JsonString(AccessibleCountText(
                                         kDenominations[i], ShownCount::FromCaption(caption)));
                       }
                   });
    return "\"captions\":" + captions + "},\"spoken\":" + spoken + "}";
}

} // namespace

std::string PageStateJson(const PageSession& session) {
    const TrumbelForm& form = session.Form();
    std::string out = "{\"focus\":" + JsonString(session.FocusedControl());
    out += ",\"error\":" + (session.ErrorBox() ? JsonString(*session.ErrorBox()) : "null");
    out += ",\"beeps\":" + std::to_string(session.Beeps());
    out += ",\"fields\":" + FieldsJson(form);
    out += "," + CaptionsJson(form);
    out += ",\"falta\":" + JsonBool(form.FaltaVisible());
    out += ",\"changeColor\":" + JsonString(ColorName(form.CurrencyEdit1Color()));
    out += ",\"pesetas\":" + JsonBool(form.Checked(CurrencyButton::Pesetas));
    out += ",\"itemIndex\":" + std::to_string(form.ItemIndex());
    out += ",\"summary\":" +
           JsonString(AccessibleChangeSummary(TakeSnapshot(form, FieldText::Display)));
    std::string stops = "[";
    for (const std::string& stop : session.TabStops())
        stops += (stops.size() > 1 ? "," : "") + JsonString(stop);
    out += ",\"tabStops\":" + stops + "]";
    return out + "}";
}

} // namespace trumbel
