/*
 * Writes the session's present state and one action's answer as a single JSON object.
 * PageStateJson reads the focus, error box, beeps and clock from the session and the rest from its
 * form, then lets AnswerJson add what the action came to. Fields and captions are found by walking
 * the window's description table, so their keys are control names and their order is the table's.
 * The session is only read here: announcements have to be put in the answer beforehand.
 */
#include "web/page_state.h"

#include <chrono>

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
    // Euros is the answer whenever Pesetas is not checked, even if neither button is.
    return form.Checked(CurrencyButton::Pesetas) ? CurrencyButton::Pesetas : CurrencyButton::Euros;
}

std::string FieldJson(const TrumbelForm& form, CurrencyField field) {
    const CurrencyFieldModel& model = form.Field(field);
    std::string out = "{\"text\":" + JsonString(Utf8FromFieldText(model.FaceText()));
    out += ",\"selStart\":" + std::to_string(model.SelStart());
    out += ",\"selLength\":" + std::to_string(model.SelLength());
    out += ",\"caret\":" + std::to_string(model.CaretPosition());
    out += ",\"focused\":" + JsonBool(model.Focused());
    // The edit alignment counts only while the field has the focus; without it the field is
    // reported as right-aligned.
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
                       // Controls that show no currency field, such as labels and panels, add
                       // nothing to the object.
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
    // Two objects grow in one walk: each label with a caption goes into the first, and those that
    // belong to a denomination go into the second as well. Each needs its own comma test, since
    // they fill at different rates.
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
                           // The spoken count is worked out from the caption just written, so what
                           // is read aloud follows what is shown.
                           spoken += JsonString(c.name) + ":" +
                                     JsonString(AccessibleCountText(
                                         kDenominations[i], ShownCount::FromCaption(caption)));
                       }
                   });
    // The result is two members without braces around them, so the caller supplies the comma
    // before and the object they sit in.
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
    // The index is not checked, so it has to be a valid place in FocusableControls().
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
    // A moment at 1200.3 ms is written as 1201. Rounded down to 1200, the timer would fire before
    // the moment, and the session would find nothing due yet.
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wake->time_since_epoch());
    return std::to_string(ms.count());
}

std::string AnswerJson(const ActionAnswer& answer) {
    // An action without a result still writes the member, as null, while the clipboard and menu
    // members are left out when not set. A clipboard text that is set but empty is written as an
    // empty string.
    std::string out = ",\"result\":" + (answer.result.empty() ? "null" : JsonString(answer.result));
    if (answer.clipboard)
        out += ",\"clipboard\":" + JsonString(*answer.clipboard);
    if (answer.menu)
        out += ",\"menu\":" + JsonList(*answer.menu, MenuItemJson);
    return out + ",\"said\":" + JsonList(answer.said, SaidJson);
}

} // namespace

std::string PageStateJson(const WindowSession& session, const ActionAnswer& answer) {
    const TrumbelForm& form = session.Form();
    // The first member goes in without a comma and each later one brings its own, so a new member
    // is best added after this one.
    std::string out = "{\"focus\":" + ControlName(session.FocusedControl());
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
    out += ",\"tabStops\":" + JsonList(session.TabStops(), ControlName);
    out += ",\"wake\":" + WakeJson(session);
    // The answer's text starts with a comma and leaves the object open, so it has to come after at
    // least one member and before the closing brace.
    return out + AnswerJson(answer) + "}";
}

} // namespace trumbel
