// Turns a command-line amount into the edit text it would give if the user
// typed it, character by character, into the empty field: the field's own
// typed-character path decides, and a refused character refuses the whole
// argument. A plain number (digits, one decimal separator, no more decimals
// than the field takes) is typed as one edit of the whole text instead,
// which leaves the same text; the character-by-character path stays beside
// it as its reference.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/change_view.h"
#include "core/number_formats.h"
#include "form/model/field_host.h"
#include "form/model/trumbel_form.h"

namespace trumbel::vuelta {

// Why an argument cannot be typed.
struct TypingRefusal {
    std::string character;   // the refused character (a whole UTF-8 sequence)
    std::string typedBefore; // the edit text it was refused after
    std::string reason;      // a Spanish explanation
};

struct TypedText {
    std::string editText; // valid when `refusal` is empty
    int caret = 0;        // where the field's caret stands afterwards
    std::optional<TypingRefusal> refusal;
};

class FieldTypist {
  public:
    explicit FieldTypist(const TNumberFormats& formats);

    FieldTypist(const FieldTypist&) = delete;
    FieldTypist& operator=(const FieldTypist&) = delete;

    // Types `argument` into an empty field set up like `field` of the window,
    // with the focus and without any handler bound to it: a plain number as
    // one edit, anything else character by character.
    TypedText Type(CurrencyField field, std::string_view argument);
    // The same, always character by character: the reference.
    TypedText TypeEachCharacter(CurrencyField field, std::string_view argument);

  private:
    // Records the beep with which the field refuses a character.
    class BeepRecorder : public FieldHost {
      public:
        void Beep() override { beeped = true; }
        void TakeFocusBack() override {}
        void Repaint() override {}
        void EditStateChanged() override {}
        bool HasSystemFocus() const override { return true; }
        bool beeped = false;
    };

    CurrencyFieldModel& EmptyFocusedField(CurrencyField field);
    static TypedText Typed(const CurrencyFieldModel& pad);
    std::string ReasonFor(const CurrencyFieldModel& field, std::string_view character) const;

    const TNumberFormats& formats_;
    // A form of its own whose fields only serve as typing pads: its
    // settings are the window's, its events are detached.
    TrumbelForm pad_;
    BeepRecorder host_;
};

} // namespace trumbel::vuelta
