/*
 * Models a currency edit box without a toolkit: it keeps the edit text, the selection, one undo
 * step and the last amount read, and tells an optional host when to refresh. A typed character
 * passes the filter, is tried out on a copy of the text and only then replaces the selection.
 * Edits meet in ChangeText, which regroups the digits where wanted and then calls OnChange. Typing
 * alone leaves value_ behind the text; Value, an accepted paste and leaving the field read the
 * text back into it. Arriving and leaving rewrite the text from value_ without OnChange.
 */
#include "form/model/currency_field.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <utility>

#include "core/errors.h"
#include "core/key_characters.h"
#include "form/model/format_float.h"
#include "form/model/number_pattern.h"
#include "form/model/number_text.h"
#include "form/model/regroup.h"

namespace trumbel {

namespace {

// The acceptance test reads no more than this much of the candidate text.
constexpr std::size_t kReadableLimit = 63;

// The cast matters where char is signed: a byte such as 0x80 would be negative there and pass for
// a control character.
bool IsPrintable(char key) {
    return static_cast<unsigned char>(key) >= 32;
}

bool IsNumberCharacter(char c, char decimalSep) {
    return (c >= '0' && c <= '9') || c == '+' || c == '-' || c == 'E' || c == 'e' ||
           c == decimalSep;
}

// Sets a flag for the lifetime of the guard, clearing it even when the
// guarded code throws.
class FlagGuard {
  public:
    explicit FlagGuard(bool& flag) : flag_(flag) { flag_ = true; }
    // Clears the flag instead of restoring its earlier value, so two guards on one flag must not
    // nest. FocusArrive therefore calls RewriteQuietly and Regroup one after the other.
    ~FlagGuard() { flag_ = false; }
    FlagGuard(const FlagGuard&) = delete;
    FlagGuard& operator=(const FlagGuard&) = delete;

  private:
    bool& flag_;
};

int Length(const std::string& text) {
    return static_cast<int>(text.size());
}

// `text` with each separator of `from` replaced by the same one of `to`:
// one byte for one, so every position stays.
std::string WithSeparators(std::string text, TNumberFormats from, TNumberFormats to) {
    // One pass, so each character changes at most once. Swapping comma and point turns "1.234,5"
    // into "1,234.5"; two passes would merge the separators.
    for (char& c : text) {
        if (c == from.DecimalSep)
            c = to.DecimalSep;
        else if (c == from.ThousandSep)
            c = to.ThousandSep;
    }
    return text;
}

} // namespace

CurrencyFieldModel::CurrencyFieldModel(TNumberFormats formats) : formats_(formats) {}

// Sets the fields directly, so neither OnChange nor the host is called. Separators, patterns and
// callbacks stay as configured.
void CurrencyFieldModel::RestoreStartState() {
    value_ = 0;
    text_.clear();
    focused_ = false;
    formatting_ = false;
    selStart_ = 0;
    selLength_ = 0;
    undoAvailable_ = false;
    undoText_.clear();
}

// --- Value and Text -----------------------------------------------------------

Amount CurrencyFieldModel::Value() {
    value_ = ReadNumber(NormaliseNumberText(text_, formats_), DecimalSep()).value_or(Amount(0));
    return value_;
}

void CurrencyFieldModel::SetValue(Amount value) {
    if (value == value_)
        return;
    value_ = value;
    std::string text = EditTextOf(value);
    // ChangeText would move the caret to the end, so it is skipped when the text is already right.
    if (text != text_)
        ChangeText(std::move(text), -1);
    RequestRepaint();
}

void CurrencyFieldModel::SetText(std::string_view text) {
    value_ = TextToAmount(text, formats_);
    std::string newText = EditTextOf(value_);
    if (newText != text_)
        ChangeText(std::move(newText), -1);
    RequestRepaint();
}

std::string CurrencyFieldModel::DisplayText() const {
    return displayCompiled_ ? FormatFloat(*displayCompiled_, value_, formats_)
                            : FormatFloat(displayFormat_, value_, formats_);
}

// Empty unless the display pattern compiled and its positive section is plain. Do not keep the
// view past SetDisplayFormat, which replaces the compiled pattern.
std::string_view CurrencyFieldModel::DisplaySuffix() const {
    if (!displayCompiled_)
        return {};
    const SectionShape& shape = displayCompiled_->Shape(SectionIndex::Positive);
    return shape.plain ? shape.suffix : std::string_view();
}

std::string CurrencyFieldModel::EditTextOf(Amount value) const {
    if (value == 0)
        return {};
    return editCompiled_ ? FormatFloat(*editCompiled_, value, formats_)
                         : FormatFloat(editPattern_, value, formats_);
}

// --- Settings -------------------------------------------------------------------

void CurrencyFieldModel::SetFormats(TNumberFormats formats) {
    const TNumberFormats old = std::exchange(formats_, formats);
    const int start = selStart_;
    const int length = selLength_;
    // While the user is editing, the text may differ from value_, so only its separators are
    // exchanged; otherwise it is written anew from the amount. Both ways put the caret at the end,
    // hence the selection saved above.
    if (focused_)
        RewriteQuietly(WithSeparators(text_, old, formats_));
    else
        RewriteQuietly(EditTextOf(value_));
    SetSelection(start, length);
    NotifyBox();
    RequestRepaint();
}

void CurrencyFieldModel::SetDisplayFormat(std::string_view pattern) {
    displayFormat_ = pattern;
    displayCompiled_ = CompileIfAccepted(displayFormat_);
    RequestRepaint();
}

// The three members change together: Accepts limits typing by decimalPlaces_, while EditTextOf
// formats with the pattern. The present edit text is not rewritten.
void CurrencyFieldModel::SetDecimalPlaces(unsigned places) {
    decimalPlaces_ = places;
    editPattern_ = EditPattern(places);
    editCompiled_ = CompileIfAccepted(editPattern_);
    RequestRepaint();
}

TAlignment CurrencyFieldModel::EditAlignment() const {
    return formatOnEditing_ ? TAlignment::taRightJustify : TAlignment::taLeftJustify;
}

// --- Selection ------------------------------------------------------------------

void CurrencyFieldModel::SetSelection(int start, int length) {
    const int size = Length(text_);
    // The start is clamped first because the room for the length depends on it: in a text of 5,
    // (4, 9) becomes (4, 1). The substr, replace and erase calls rely on this range.
    selStart_ = std::clamp(start, 0, size);
    selLength_ = std::clamp(length, 0, size - selStart_);
    caretAtStart_ = false;
}

void CurrencyFieldModel::SelectTo(int anchor, int caret) {
    const int size = Length(text_);
    anchor = std::clamp(anchor, 0, size);
    caret = std::clamp(caret, 0, size);
    SetSelection(std::min(anchor, caret), std::abs(caret - anchor));
    // Must follow SetSelection, which clears the flag. Anchor 4 and caret 1 give start 1, length 3
    // and the caret at the start.
    caretAtStart_ = caret < anchor;
}

void CurrencyFieldModel::SelectAll() {
    SetSelection(0, Length(text_));
}

// --- Typed characters -------------------------------------------------------------

template <class Edit> void CurrencyFieldModel::RecordingUndo(Edit&& edit) {
    std::string before = text_;
    // Stores the old text only if the edit changed it, so a refused key keeps the earlier undo
    // step. It also runs when the edit throws, as an OnChange handler may, since the text has
    // changed by then.
    const auto remember = [&] {
        if (text_ != before) {
            undoText_ = std::move(before);
            undoAvailable_ = true;
        }
    };
    try {
        edit();
    } catch (...) {
        remember();
        throw;
    }
    remember();
}

void CurrencyFieldModel::KeyPress(char key) {
    RecordingUndo([&] { FilterKey(key); });
}

void CurrencyFieldModel::FilterKey(char key) {
    const char typed = key;
    // Either key types the decimal separator, so a grouping separator cannot be typed.
    if (key == '.' || key == ',')
        key = DecimalSep();
    if (OnKeyPress)
        OnKeyPress(*this, key);
    // Enter reaches OnKeyPress but never the text, and causes no beep.
    if (typed == kEnter)
        return;
    if (IsPrintable(key)) {
        if (Accepts(key))
            ApplyToBox(key);
        else
            RequestBeep();
    } else if (key == kEscape) {
        EscapeReset();
    } else if (key != '\0') {
        ApplyToBox(key);
    }
}

bool CurrencyFieldModel::Accepts(char key) const {
    const auto start = static_cast<std::size_t>(selStart_);
    const std::string_view text = text_;
    // Built in one buffer: this runs for every typed character.
    std::string typed;
    typed.reserve(text.size() + 1);
    typed.append(text.substr(0, start))
        .append(1, key)
        .append(text.substr(start + static_cast<std::size_t>(selLength_)));
    const std::string candidate = NormaliseNumberText(typed, formats_);

    // Counts the digits between the separator and an exponent: with two places allowed, "12,345"
    // has 6 - 2 - 1 = 3 and is refused.
    const std::size_t point = candidate.find(DecimalSep());
    if (point != std::string::npos) {
        const std::size_t stop = candidate.find_first_of("Ee", point + 1);
        const std::size_t end = stop == std::string::npos ? candidate.size() : stop;
        if (end - point - 1 > decimalPlaces_)
            return false;
    }
    // Checks the whole candidate, because ReadNumber below sees only its first 63 characters.
    for (char c : candidate)
        if (!IsNumberCharacter(c, DecimalSep()))
            return false;
    return ReadNumber(std::string_view(candidate).substr(0, kReadableLimit), DecimalSep())
        .has_value();
}

// The box's own handling of a character that got through the filter.
void CurrencyFieldModel::ApplyToBox(char key) {
    // Without a selection, the character before the caret is selected and then removed; at
    // position 0 nothing changes.
    if (key == kBackspace) {
        if (selLength_ == 0 && selStart_ > 0)
            SetSelection(selStart_ - 1, 1);
        ReplaceSelection({});
    } else if (IsPrintable(key)) {
        ReplaceSelection(std::string_view(&key, 1));
    }
}

void CurrencyFieldModel::ReplaceSelection(std::string_view inserted) {
    std::string text = text_;
    text.replace(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_),
                 inserted);
    ChangeText(std::move(text), selStart_ + static_cast<int>(inserted.size()));
}

void CurrencyFieldModel::EscapeReset() {
    std::string text = EditTextOf(value_);
    if (text != text_)
        ChangeText(std::move(text), -1);
    SelectAll();
    NotifyBox();
}

// --- Paste and other edits ----------------------------------------------------------

void CurrencyFieldModel::Paste(std::string_view text) {
    RecordingUndo([&] { CheckedPaste(text); });
}

// The text is inserted first and tested afterwards, so OnChange may already run for a paste that
// is then refused.
void CurrencyFieldModel::CheckedPaste(std::string_view text) {
    const std::string kept = text_;
    ReplaceSelection(text);
    const std::optional<Amount> number =
        ReadNumber(NormaliseNumberText(text_, formats_), DecimalSep());
    if (number) {
        value_ = *number;
        return;
    }
    // Goes through ChangeText so that OnChange listeners hear of the restored text too.
    ChangeText(kept, -1);
    SelectAll();
    NotifyBox();
    if (host_)
        host_->TakeFocusBack();
    RequestBeep();
}

void CurrencyFieldModel::EditText(std::string_view newText, int caret) {
    RecordingUndo([&] { ReplaceText(newText, caret); });
}

// Nothing is checked here; unreadable text stays until FocusDepart refuses it.
void CurrencyFieldModel::ReplaceText(std::string_view newText, int caret) {
    if (newText == text_) {
        SetSelection(caret, 0);
        return;
    }
    ChangeText(std::string(newText), caret);
}

void CurrencyFieldModel::DeleteForward() {
    if (selLength_ == 0 && selStart_ < Length(text_))
        SetSelection(selStart_, 1);
    DeleteSelection();
}

std::string CurrencyFieldModel::SelectedText() const {
    return text_.substr(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
}

void CurrencyFieldModel::DeleteSelection() {
    std::string text = text_;
    text.erase(static_cast<std::size_t>(selStart_), static_cast<std::size_t>(selLength_));
    EditText(text, selStart_);
}

void CurrencyFieldModel::Undo() {
    if (!undoAvailable_)
        return;
    // Current and remembered text trade places, so a second Undo brings the undone edit back.
    std::string previous = std::exchange(undoText_, text_);
    const int caret = Length(previous);
    ReplaceText(previous, caret);
}

// --- Focus and mouse ----------------------------------------------------------------

void CurrencyFieldModel::FocusArrive(bool byMousePress) {
    focused_ = true;
    undoAvailable_ = false;
    RequestRepaint();
    RewriteQuietly(EditTextOf(value_));
    // RewriteQuietly suppresses the regrouping that a text change brings, so it is done here.
    if (formatOnEditing_)
        Regroup();
    if (!byMousePress)
        SelectAll();
    NotifyBox();
    if (OnEnter)
        OnEnter(*this);
}

void CurrencyFieldModel::FocusDepart() {
    const std::string normalised = NormaliseNumberText(text_, formats_);
    const std::optional<Amount> number = ReadNumber(normalised, DecimalSep());
    // With unreadable text the field keeps its focus state and value_, and OnExit does not run.
    // The focus request must come before the throw.
    if (!number) {
        SelectAll();
        NotifyBox();
        if (host_)
            host_->TakeFocusBack();
        throw EConvertError(NotAValidFloat(normalised));
    }
    value_ = *number;
    focused_ = false;
    RequestRepaint();
    RewriteQuietly(EditTextOf(value_));
    SetSelection(0, 0);
    NotifyBox();
    if (OnExit)
        OnExit(*this);
}

void CurrencyFieldModel::Click() {
    if (OnClick)
        OnClick(*this);
}

// --- Text changes ---------------------------------------------------------------------

// A caret of -1 stands for "where the box puts it when its whole text is
// replaced": the end.
void CurrencyFieldModel::ChangeText(std::string newText, int caret) {
    // Compared before the move, which overwrites the old text. The selection is set after it,
    // since it is clamped to the new length.
    const bool changed = newText != text_;
    text_ = std::move(newText);
    SetSelection(caret < 0 ? Length(text_) : caret, 0);
    NotifyBox();
    if (changed && !formatting_)
        ChangeProcessing();
}

void CurrencyFieldModel::ChangeProcessing() {
    // Regrouping comes first so that OnChange handlers find the grouped text.
    if (formatOnEditing_ && focused_)
        Regroup();
    if (OnChange)
        OnChange(*this);
}

void CurrencyFieldModel::Regroup() {
    FlagGuard guard(formatting_);
    const int oldLength = Length(text_);
    const int caret = selStart_;
    // Normalised straight from the edit text, without a copy first: this
    // runs for every typed character.
    std::string text = text_.empty() || text_ == "-" ? text_ : NormaliseNumberText(text_, formats_);
    // The comma in the pattern asks for grouping, whichever separator formats_ uses for it.
    if (displayFormat_.find(',') != std::string::npos)
        text = GroupIntegerRun(text, formats_);
    text_ = std::move(text);
    // Keeps the caret's distance from the end: if "1234" with the caret at 4 becomes "1.234", the
    // caret goes to 4 + 5 - 4 = 5. Without system focus, anchor and caret keep their positions,
    // clamped to the new text.
    if (BoxHasSystemFocus())
        SetSelection(caret + Length(text_) - oldLength, 0);
    else
        SelectTo(SelectionAnchor(), CaretPosition());
    NotifyBox();
}

// The raised flag makes ChangeText skip both regrouping and OnChange, though the host is still
// notified.
void CurrencyFieldModel::RewriteQuietly(const std::string& newText) {
    FlagGuard guard(formatting_);
    ChangeText(newText, -1);
}

// --- Requests to the toolkit ------------------------------------------------------------

bool CurrencyFieldModel::BoxHasSystemFocus() const {
    // Without a host, the model's own focus flag decides.
    return host_ ? host_->HasSystemFocus() : focused_;
}

void CurrencyFieldModel::NotifyBox() {
    if (host_)
        host_->EditStateChanged();
}

void CurrencyFieldModel::RequestRepaint() {
    if (host_)
        host_->Repaint();
}

void CurrencyFieldModel::RequestBeep() {
    if (beepOnError_ && host_)
        host_->Beep();
}

} // namespace trumbel
