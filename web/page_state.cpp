#include "web/page_state.h"

#include <chrono>
#include <utility>

#include "form/layout/accessible_text.h"
#include "form/layout/layout.h"
#include "form/model/json_text.h"
#include "form/model/purchase_snapshot.h"
#include "form/model/text_boundary.h"
#include "web/page_names.h"

namespace trumbel {

namespace {

std::string ColorName(ChangeColor color) {
    return color == ChangeColor::clRed ? "clRed" : "clWindowText";
}

CurrencyButton CheckedCurrency(const TrumbelForm& form) {
    return form.Checked(CurrencyButton::Pesetas) ? CurrencyButton::Pesetas : CurrencyButton::Euros;
}

// A field's text may be a megabyte: the state is written into one string,
// each part appended where it goes, not copied into it part by part.
void AppendFieldJson(std::string& out, const TrumbelForm& form, CurrencyField field,
                     GivenTexts& given) {
    const CurrencyFieldModel& model = form.Field(field);
    out += "{";
    // What the box shows, without copying an edit text that may be a
    // megabyte.
    const std::string display = model.Focused() ? std::string() : model.DisplayText();
    const std::string_view text = model.Focused() ? model.Text() : display;
    if (given.Give(field, text)) {
        out += "\"text\":";
        if (IsAscii(text))
            AppendJsonString(out, text);
        else
            AppendJsonString(out, Utf8FromFieldText(text));
        out += ',';
    }
    out += "\"selStart\":" + std::to_string(model.SelStart());
    out += ",\"selLength\":" + std::to_string(model.SelLength());
    out += ",\"caret\":" + std::to_string(model.CaretPosition());
    out += ",\"focused\":" + JsonBool(model.Focused());
    out += ",\"alignRight\":" +
           JsonBool(model.Focused() ? model.EditAlignment() == TAlignment::taRightJustify : true);
    out += ",\"name\":" + JsonString(AccessibleFieldName(field, CheckedCurrency(form)));
    out += "}";
}

void AppendFieldsJson(std::string& out, const TrumbelForm& form, GivenTexts& given) {
    out += "{";
    bool first = true;
    ForEachControl(kTrumbelWindow.controls, nullptr,
                   [&](const ControlDescription& c, const ControlDescription*) {
                       if (!c.field)
                           return;
                       out += (std::exchange(first, false) ? "" : ",") + JsonString(c.name) + ":";
                       AppendFieldJson(out, form, *c.field, given);
                   });
    out += "}";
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

template <class Item, class Write>
std::string JsonList(const std::vector<Item>& items, Write write) {
    std::string out = "[";
    for (const Item& item : items)
        out += (out.size() > 1 ? "," : "") + write(item);
    return out + "]";
}

std::string ControlName(std::size_t control) {
    return JsonString(FocusableControls()[control].name);
}

std::string MenuItemJson(const MenuItem& item) {
    return "{\"command\":" + JsonString(MenuCommandName(item.command)) +
           ",\"label\":" + JsonString(item.label) + ",\"enabled\":" + JsonBool(item.enabled) +
           ",\"separatorBefore\":" + JsonBool(item.separatorBefore) + "}";
}

std::string SaidJson(const NumberedAnnouncement& said) {
    const bool summary = said.announcement.kind == Announcement::Kind::Summary;
    return "{\"serial\":" + std::to_string(said.serial) +
           ",\"kind\":" + JsonString(summary ? "summary" : "outcome") +
           ",\"text\":" + JsonString(said.announcement.text) + "}";
}

// In the page's milliseconds, rounded up: a timer set for it finds the
// moment come.
std::string WakeJson(const WindowSession& session) {
    const std::optional<WindowSession::TimePoint> wake = session.NextWake();
    if (!wake)
        return "null";
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake->time_since_epoch());
    return std::to_string(ms.count());
}

std::string AnswerJson(const ActionAnswer& answer) {
    std::string out = ",\"result\":" + (answer.result.empty() ? "null" : JsonString(answer.result));
    if (answer.clipboard)
        out += ",\"clipboard\":" + JsonString(*answer.clipboard);
    if (answer.menu)
        out += ",\"menu\":" + JsonList(*answer.menu, MenuItemJson);
    return out + ",\"said\":" + JsonList(answer.said, SaidJson);
}

} // namespace

bool GivenTexts::Give(CurrencyField field, std::string_view text) {
    std::optional<std::string>& had = texts_[static_cast<std::size_t>(field)];
    if (had && *had == text)
        return false;
    if (had)
        had->assign(text); // in the room the last one had
    else
        had.emplace(text);
    return true;
}

void GivenTexts::Forget() {
    texts_ = {};
}

std::string PageStateJson(const WindowSession& session, const ActionAnswer& answer,
                          GivenTexts& given) {
    const TrumbelForm& form = session.Form();
    std::string out;
    // Room for an edit text, which may be a megabyte, and the rest.
    const std::optional<CurrencyField> focused = session.FocusedField();
    out.reserve(4096 + (focused ? form.Field(*focused).Text().size() : 0));
    out += "{\"focus\":" + ControlName(session.FocusedControl());
    out += ",\"error\":" + (session.ErrorBox() ? JsonString(*session.ErrorBox()) : "null");
    out += ",\"beeps\":" + std::to_string(session.Beeps());
    out += ",\"fields\":";
    AppendFieldsJson(out, form, given);
    out += "," + CaptionsJson(form);
    out += ",\"falta\":" + JsonBool(form.FaltaVisible());
    out += ",\"changeColor\":" + JsonString(ColorName(form.CurrencyEdit1Color()));
    out += ",\"pesetas\":" + JsonBool(form.Checked(CurrencyButton::Pesetas));
    out += ",\"itemIndex\":" + std::to_string(form.ItemIndex());
    out += ",\"summary\":" +
           JsonString(AccessibleChangeSummary(TakeSnapshot(form, FieldText::Display)));
    out += ",\"tabStops\":" + JsonList(session.TabStops(), ControlName);
    out += ",\"wake\":" + WakeJson(session);
    out += AnswerJson(answer) + "}";
    return out;
}

} // namespace trumbel
