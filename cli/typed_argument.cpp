#include "cli/typed_argument.h"

#include "cli/utf8_text.h"

namespace trumbel::vuelta {

namespace {

bool IsControl(char c) {
    return static_cast<unsigned char>(c) < 32;
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Characters a number can be made of, before the field replaces "." and ","
// by its decimal separator. Only used to word the explanation; whether a
// character is taken is the field's decision.
bool CanAppearInNumber(char c) {
    return IsDigit(c) || c == '+' || c == '-' || c == 'E' || c == 'e' || c == '.' || c == ',' ||
           c == ' ';
}

} // namespace

FieldTypist::FieldTypist(const TNumberFormats& formats) : formats_(formats), pad_(formats) {
    for (CurrencyFieldModel* field :
         {&pad_.CurrencyEdit1, &pad_.CurrencyEdit2, &pad_.CurrencyEdit3, &pad_.CurrencyEdit4}) {
        field->OnChange = nullptr;
        field->OnClick = nullptr;
        field->OnKeyPress = nullptr;
        field->OnEnter = nullptr;
        field->OnExit = nullptr;
        field->SetBeepOnError(true);
    }
}

CurrencyFieldModel& FieldTypist::EmptyFocusedField(CurrencyField field) {
    CurrencyFieldModel& pad = pad_.Field(field);
    pad.SetHost(&host_);
    if (!pad.Focused())
        pad.FocusArrive(false);
    pad.EditText("", 0);
    pad.SetSelection(0, 0);
    return pad;
}

TypedText FieldTypist::Type(CurrencyField field, std::string_view argument) {
    CurrencyFieldModel& pad = EmptyFocusedField(field);
    for (std::size_t i = 0; i < argument.size(); ++i) {
        const std::string_view character = Utf8CharacterAt(argument, i);
        if (IsControl(argument[i]))
            return {{},
                    TypingRefusal{std::string(character), pad.Text(), "es un carácter de control"}};
        host_.beeped = false;
        pad.KeyPress(argument[i]);
        // A refused character leaves the text as it was: the pad has no
        // OnKeyPress to change it, so its text is the text typed before.
        if (host_.beeped)
            return {{},
                    TypingRefusal{std::string(character), pad.Text(), ReasonFor(pad, character)}};
    }
    return {pad.Text(), std::nullopt};
}

std::string FieldTypist::ReasonFor(const CurrencyFieldModel& field,
                                   std::string_view character) const {
    const char c = character.front();
    if (character.size() > 1 || !CanAppearInNumber(c))
        return "no es una cifra, un signo, una «E» ni un separador decimal";
    const std::string& before = field.Text();
    const auto point = before.find(formats_.DecimalSep);
    if (IsDigit(c) && point != std::string::npos &&
        before.find_first_of("Ee", point) == std::string::npos)
        return "el campo no admite más de " + std::to_string(field.DecimalPlaces()) + " decimales";
    return "con él el texto no sería un número";
}

} // namespace trumbel::vuelta
