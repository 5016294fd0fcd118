// The currency field: a one-line numeric entry box holding a stored Amount.
// With the focus it shows its edit text (a plain number the user edits under
// a key filter, regrouped as it changes); without, its display text (the
// stored value laid out by DisplayFormat). This class holds all of the
// field's rules and no toolkit code: a widget forwards the user's actions to
// the operations below and paints what the getters say.
//
// Texts are std::string; the separators are single bytes, so the edit text
// is one byte per character and every position (caret, selection) counts
// bytes of it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/amount.h"
#include "core/number_formats.h"
#include "form/model/field_host.h"
#include "form/model/number_pattern.h"

namespace trumbel {

class FocusController;

enum class TAlignment { taLeftJustify, taRightJustify, taCenter };

class CurrencyFieldModel {
  public:
    using NotifyEvent = std::function<void(CurrencyFieldModel& sender)>;
    using KeyPressEvent = std::function<void(CurrencyFieldModel& sender, char& key)>;

    // The field converts with its own copy of the separators; SetFormats
    // changes them.
    explicit CurrencyFieldModel(TNumberFormats formats);

    CurrencyFieldModel(const CurrencyFieldModel&) = delete;
    CurrencyFieldModel& operator=(const CurrencyFieldModel&) = delete;

    // Back to the value, text, focus and selection of a new field; the
    // settings and the events stay.
    void RestoreStartState();

    // The toolkit side; null (the default) means no box: no beeps, no
    // repaints, and the box counts as holding the focus while the field has.
    void SetHost(FieldHost* host) { host_ = host; }

    // The controller of the focus among the fields of the field's window,
    // which a front end asks to move the focus; null for a field alone.
    FocusController* Focus() const { return focus_; }
    void SetFocus(FocusController* focus) { focus_ = focus; }

    // --- Value and Text ---------------------------------------------------
    // The Amount the edit text denotes (0 for an unreadable text); the read
    // stores it.
    Amount Value();
    // Nothing if equal to the stored value; otherwise store it, rewrite the
    // edit text (OnChange inside the write when it changed) and repaint.
    void SetValue(Amount value);
    // The stored value as it is, without reading the text.
    Amount StoredValue() const { return value_; }

    const std::string& Text() const { return text_; }
    // Reads `text` as a number (EConvertError when unreadable), stores it
    // without comparison and rewrites the edit text from it.
    void SetText(std::string_view text);

    // The stored value laid out by DisplayFormat; unlike the edit text, 0 is
    // written out too.
    std::string DisplayText() const;
    // What the box shows: the edit text with the focus, else the display text.
    std::string FaceText() const { return focused_ ? text_ : DisplayText(); }
    // The edit text a stored value would get: empty for 0.
    std::string EditTextOf(Amount value) const;

    // --- Settings -----------------------------------------------------------
    const TNumberFormats& Formats() const { return formats_; }
    // New separators, shown at once. Without the focus the edit text is
    // made again from the stored value; with it, the text being typed keeps
    // its characters and its selection, its separators becoming the new
    // ones. The value does not change, so no OnChange.
    void SetFormats(TNumberFormats formats);
    const std::string& DisplayFormat() const { return displayFormat_; }
    // The plain text the display format writes after the number
    // (" euros"); empty when its first section has no such plain shape.
    std::string_view DisplaySuffix() const;
    void SetDisplayFormat(std::string_view pattern);
    unsigned DecimalPlaces() const { return decimalPlaces_; }
    void SetDecimalPlaces(unsigned places);
    bool FormatOnEditing() const { return formatOnEditing_; }
    void SetFormatOnEditing(bool on) { formatOnEditing_ = on; }
    // The alignment of the box's text: right while FormatOnEditing is on,
    // left otherwise.
    TAlignment EditAlignment() const;
    bool BeepOnError() const { return beepOnError_; }
    void SetBeepOnError(bool on) { beepOnError_ = on; }

    bool Focused() const { return focused_; }
    bool Formatting() const { return formatting_; }

    // --- Selection (byte positions in the edit text) -----------------------
    int SelStart() const { return selStart_; }
    int SelLength() const { return selLength_; }
    // The caret stands at the end of the selection, or at its start when
    // it was made backwards (Shift+Left, a drag to the left).
    int CaretPosition() const { return caretAtStart_ ? selStart_ : selStart_ + selLength_; }
    // The end of the selection the caret does not stand at.
    int SelectionAnchor() const { return caretAtStart_ ? selStart_ + selLength_ : selStart_; }
    // Clamped into the text; the caret at the end.
    void SetSelection(int start, int length);
    // Selects from `anchor` to `caret`, in either direction (clamped).
    void SelectTo(int anchor, int caret);
    void SelectAll();

    // --- What the user does ---------------------------------------------------
    // A typed character: separator replacement, OnKeyPress, Enter swallowed,
    // the acceptance test (with a beep request), Escape reset, and the box's
    // own handling of accepted characters and Backspace (8).
    void KeyPress(char key);
    // Pasted text replaces the selection unchecked; an unreadable result is
    // taken back.
    void Paste(std::string_view text);
    // Any other edit the box made itself (deleting a word, say): the new
    // text and where the caret ended up. Runs the change processing if the
    // text differs.
    void EditText(std::string_view newText, int caret);
    // The Delete key: deletes the selection, or else the character after
    // the caret. Unchecked, like every edit but typing and pasting.
    void DeleteForward();
    // The selected part of the edit text (what Copy and Cut put on the
    // clipboard).
    std::string SelectedText() const;
    // Deletes the selection, unchecked: the second half of Cut, and the
    // Delete command.
    void DeleteSelection();
    // The one-step undo of the user's edits above (typed characters, pastes,
    // deletions): puts back the text before the last one that changed the
    // text, the caret at its end; a second undo takes that back again. The
    // program's own writes and the focus arrival are no edits: the arrival
    // forgets what there was to undo.
    void Undo();
    bool CanUndo() const { return undoAvailable_; }
    // The focus arrived from another control (or the window's first focus);
    // `byMousePress` when it came with the left button pressed in the field.
    void FocusArrive(bool byMousePress);
    // The focus leaves for another control. Throws EConvertError for an
    // unreadable text, after selecting it all and asking for the focus back;
    // the field then stays focused and OnExit does not run.
    void FocusDepart();
    // Left button pressed and released in the client area: OnClick.
    void Click();

    // --- Events -------------------------------------------------------------
    NotifyEvent OnChange;
    NotifyEvent OnClick;
    KeyPressEvent OnKeyPress;
    NotifyEvent OnEnter;
    NotifyEvent OnExit;

  private:
    bool BoxHasSystemFocus() const;
    char DecimalSep() const { return formats_.DecimalSep; }

    void FilterKey(char key);
    void CheckedPaste(std::string_view text);
    void ReplaceText(std::string_view newText, int caret);
    bool Accepts(char key) const;
    void ApplyToBox(char key);
    void EscapeReset();
    void ReplaceSelection(std::string_view inserted);
    // Runs one user edit, remembering the text before it for Undo when the
    // edit (or anything it raised) changed the text, even if it threw.
    template <class Edit> void RecordingUndo(Edit&& edit);

    // Replaces the edit text; runs the change processing when it changed.
    void ChangeText(std::string newText, int caret);
    void ChangeProcessing();
    void Regroup();
    // Replaces the edit text with the formatting flag set: no OnChange.
    void RewriteQuietly(const std::string& newText);
    void NotifyBox();
    void RequestRepaint();
    void RequestBeep();

    TNumberFormats formats_;
    FieldHost* host_ = nullptr;
    FocusController* focus_ = nullptr;

    Amount value_ = 0;
    std::string text_;
    std::string displayFormat_;
    unsigned decimalPlaces_ = 2;
    // Both patterns compiled once when set, views into the texts above (the
    // model is neither copied nor moved). Empty when a pattern is refused:
    // formatting from the text then reports the refusal each time, as the
    // setters never refuse.
    std::string editPattern_ = EditPattern(decimalPlaces_);
    std::optional<CompiledPattern> displayCompiled_ = CompileIfAccepted(displayFormat_);
    std::optional<CompiledPattern> editCompiled_ = CompileIfAccepted(editPattern_);
    bool formatOnEditing_ = false;
    bool beepOnError_ = true;

    bool focused_ = false;
    bool formatting_ = false;
    bool undoAvailable_ = false;
    std::string undoText_;
    int selStart_ = 0;
    int selLength_ = 0;
    bool caretAtStart_ = false;
};

} // namespace trumbel
