#include "cli/typed_argument.h"

#include <optional>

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

// `argument` as the field would hold it once typed, when every character
// of it is a digit but for one "." or "," with no more digits after it than
// the field takes: each of its beginnings is then a number the key filter
// accepts ("12", "12,", "12,3"), so typing it character by character ends
// in the text one edit of the whole gives. Empty for any other argument.
std::optional<std::string> PlainNumber(std::string_view argument, const CurrencyFieldModel& field) {
    if (argument.empty() || !IsDigit(argument.front()))
        return std::nullopt;
    std::string text(argument);
    const std::size_t point = text.find_first_of(".,");
    if (point != std::string::npos) {
        if (text.size() - point - 1 > field.DecimalPlaces())
            return std::nullopt;
        text[point] = field.Formats().DecimalSep;
    }
    for (std::size_t i = 0; i < text.size(); ++i)
        if (i != point && !IsDigit(text[i]))
            return std::nullopt;
    return text;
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

TypedText FieldTypist::Typed(const CurrencyFieldModel& pad) {
    return {pad.Text(), pad.CaretPosition(), std::nullopt};
}

TypedText FieldTypist::Type(CurrencyField field, std::string_view argument) {
    CurrencyFieldModel& pad = EmptyFocusedField(field);
    const std::optional<std::string> plain = PlainNumber(argument, pad);
    if (!plain)
        return TypeEachCharacter(field, argument);
    pad.EditText(*plain, static_cast<int>(plain->size()));
    return Typed(pad);
}

TypedText FieldTypist::TypeEachCharacter(CurrencyField field, std::string_view argument) {
    CurrencyFieldModel& pad = EmptyFocusedField(field);
    for (std::size_t i = 0; i < argument.size(); ++i) {
        const std::string_view character = Utf8CharacterAt(argument, i);
        if (IsControl(argument[i]))
            return {{},
                    pad.CaretPosition(),
                    TypingRefusal{std::string(character), pad.Text(), "es un carácter de control"}};
        host_.beeped = false;
        pad.KeyPress(argument[i]);
        // A refused character leaves the text as it was: the pad has no
        // OnKeyPress to change it, so its text is the text typed before.
        if (host_.beeped)
            return {{},
                    pad.CaretPosition(),
                    TypingRefusal{std::string(character), pad.Text(), ReasonFor(pad, character)}};
    }
    return Typed(pad);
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
