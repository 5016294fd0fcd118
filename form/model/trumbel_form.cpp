/*
 * Holds the state of the form and passes events between its fields, its handlers and an optional
 * observer. Field events run the handlers bound in WireEvents; choosing a currency button or a
 * breakdown item runs them directly. A setter here ignores a value that is already set, and
 * otherwise stores the new one before telling the observer, so an observer that reads back finds
 * the new state. Construction goes in a fixed order: settings, the record of the start state, then
 * the events.
 */
#include "form/model/trumbel_form.h"

#include "form/model/form_wiring.h"

namespace trumbel {

TrumbelForm::TrumbelForm(TNumberFormats formats)
    : CurrencyEdit1(formats), CurrencyEdit2(formats), CurrencyEdit3(formats),
      CurrencyEdit4(formats), formats_(formats), handlers_(*this, formats_) {
    for (CurrencyFieldModel* field :
         {&CurrencyEdit1, &CurrencyEdit2, &CurrencyEdit3, &CurrencyEdit4})
        field->SetFocus(&focus_);
    ApplySettings();
    // Filled by position, so this list must keep the order of the members of start_. Taken after
    // the settings, it holds the configured state rather than the members' defaults.
    start_ = {captions_, pesetasChecked_, itemIndex_, faltaVisible_, changeColor_};
    WireEvents();
}

void TrumbelForm::RestoreStartState() {
    for (CurrencyFieldModel* field :
         {&CurrencyEdit1, &CurrencyEdit2, &CurrencyEdit3, &CurrencyEdit4})
        field->RestoreStartState();
    // These five are assigned directly, not through their setters: the observer hears nothing of
    // them and the currency and breakdown choices start no recalculation. The number formats are
    // not part of the start state and stay as last set.
    captions_ = start_.captions;
    pesetasChecked_ = start_.pesetasChecked;
    itemIndex_ = start_.itemIndex;
    faltaVisible_ = start_.faltaVisible;
    changeColor_ = start_.changeColor;
    focus_.Forget();
}

void TrumbelForm::SetFormats(TNumberFormats formats) {
    formats_ = formats;
    for (CurrencyFieldModel* field :
         {&CurrencyEdit1, &CurrencyEdit2, &CurrencyEdit3, &CurrencyEdit4})
        field->SetFormats(formats);
}

// Settings and start state, before any event is bound: building the form
// runs no handler.
void TrumbelForm::ApplySettings() {
    for (const FieldSettings& settings : kFieldSettings) {
        CurrencyFieldModel& field = Field(settings.field);
        field.SetDisplayFormat(settings.displayFormat);
        field.SetDecimalPlaces(settings.decimalPlaces);
        field.SetFormatOnEditing(settings.formatOnEditing);
    }
    // kStartCaptions has to be in the order IndexOf gives, because Caption and SetCaption find
    // their entry through it.
    for (std::size_t i = 0; i < captions_.size(); ++i)
        captions_[i] = std::string(kStartCaptions[i]);
    pesetasChecked_ = kFormStart.checked == CurrencyButton::Pesetas;
    itemIndex_ = ItemOf(kFormStart.vuelta);
    faltaVisible_ = kFormStart.faltaVisible;
    changeColor_ = kFormStart.changeColor;
}

// The callbacks capture this form's address, and the fields were given that of focus_, so the form
// must stay where it was built. Price and amount handed over share one handler, which runs on a
// click as well as on a change.
void TrumbelForm::WireEvents() {
    const auto changeOfChange = [this](CurrencyFieldModel&) { handlers_.CurrencyEdit1Change(); };
    const auto changeFromInputs = [this](CurrencyFieldModel&) { handlers_.CurrencyEdit4Change(); };

    CurrencyEdit1.OnChange = changeOfChange;
    CurrencyEdit2.OnExit = [this](CurrencyFieldModel&) { handlers_.CurrencyEdit2Exit(); };
    CurrencyEdit2.OnKeyPress = [this](CurrencyFieldModel&, char& key) {
        handlers_.CurrencyEdit2KeyPress(key);
    };
    CurrencyEdit3.OnChange = changeFromInputs;
    CurrencyEdit3.OnClick = changeFromInputs;
    CurrencyEdit4.OnChange = changeFromInputs;
    CurrencyEdit4.OnClick = changeFromInputs;
}

CurrencyFieldModel& TrumbelForm::Field(CurrencyField field) {
    switch (field) {
    case CurrencyField::CurrencyEdit1:
        return CurrencyEdit1;
    case CurrencyField::CurrencyEdit2:
        return CurrencyEdit2;
    case CurrencyField::CurrencyEdit3:
        return CurrencyEdit3;
    case CurrencyField::CurrencyEdit4:
        break;
    }
    // CurrencyEdit4 is returned after the switch so that every path returns a field, without a
    // default label that would keep the compiler from reporting an enumerator left out.
    return CurrencyEdit4;
}

const CurrencyFieldModel& TrumbelForm::Field(CurrencyField field) const {
    // Casting const away is harmless because the other overload only picks a member and changes
    // nothing; the result is const again.
    return const_cast<TrumbelForm*>(this)->Field(field);
}

// --- ChangeView ---------------------------------------------------------------------------

Amount TrumbelForm::Value(CurrencyField field) {
    return Field(field).Value();
}

void TrumbelForm::SetValue(CurrencyField field, Amount value) {
    Field(field).SetValue(value);
}

bool TrumbelForm::Checked(CurrencyButton button) const {
    // One flag serves both buttons, so exactly one of them is checked: with the flag false, Euros
    // compares false with false and answers true.
    return (button == CurrencyButton::Pesetas) == pesetasChecked_;
}

void TrumbelForm::SetFaltaVisible(bool visible) {
    if (visible == faltaVisible_)
        return;
    faltaVisible_ = visible;
    if (observer_)
        observer_->FaltaVisibleChanged(visible);
}

void TrumbelForm::SetChangeColor(ChangeColor color) {
    if (color == changeColor_)
        return;
    changeColor_ = color;
    if (observer_)
        observer_->ChangeColorChanged(color);
}

std::string TrumbelForm::Caption(BreakdownLabel label) const {
    return captions_[IndexOf(label)];
}

void TrumbelForm::SetCaption(BreakdownLabel label, const std::string& caption) {
    std::string& current = captions_[IndexOf(label)];
    // Rewriting a label with the text it already has is not reported, so a new breakdown announces
    // only the labels that differ.
    if (current == caption)
        return;
    current = caption;
    if (observer_)
        observer_->CaptionChanged(label);
}

// --- Radio buttons and radio group ------------------------------------------------------------

void TrumbelForm::SetChecked(CurrencyButton button) {
    const bool pesetas = button == CurrencyButton::Pesetas;
    if (pesetas == pesetasChecked_)
        return;
    // Stored before the handler runs, since a handler that asks Checked must get the new currency.
    pesetasChecked_ = pesetas;
    if (observer_)
        observer_->CurrencyButtonChanged(button);
    // The amount handed over now stands for the other currency: the change
    // follows at once, as it follows a change of that amount.
    handlers_.CurrencyEdit4Change();
}

void TrumbelForm::SetItemIndex(int itemIndex) {
    if (itemIndex == itemIndex_)
        return;
    itemIndex_ = itemIndex;
    if (observer_)
        observer_->ItemIndexChanged(itemIndex);
    // An index that stands for no breakdown mode, such as no selection, is stored and reported,
    // but no handler runs for it.
    if (VueltaModeAtItem(itemIndex))
        handlers_.CurrencyEdit1Change();
}

// --- Focus ------------------------------------------------------------------------------------

void TrumbelForm::FocusField(CurrencyField field, bool byMousePress) {
    focus_.MoveTo(Field(field), byMousePress);
}

void TrumbelForm::FocusOtherControl() {
    focus_.Depart();
}

void TrumbelForm::ClickField(CurrencyField field) {
    // The focus moves before the click is raised, so focus handling comes ahead of the click
    // handler.
    FocusField(field, true);
    Field(field).Click();
}

std::optional<CurrencyField> TrumbelForm::FocusedField() const {
    for (CurrencyField field : {CurrencyField::CurrencyEdit1, CurrencyField::CurrencyEdit2,
                                CurrencyField::CurrencyEdit3, CurrencyField::CurrencyEdit4})
        if (focus_.FocusedField() == &Field(field))
            return field;
    return std::nullopt;
}

} // namespace trumbel
