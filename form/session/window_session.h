// The window's interaction without a toolkit: which control has the
// keyboard focus and how it moves (Tab, the arrows among radio buttons, a
// press of the mouse), what a key does where the focus is, the caret and
// the selection of the field being edited, the clipboard's commands, the
// error box, the beep, and what is said to a screen reader and when. Every
// front end forwards what the pupil does in the words below and draws what
// the session and its form say; it supplies only what it alone can: where
// a pixel falls in a field's text, the clock, the clipboard's contents and
// the sound.
#pragma once

#include <array>
#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_formats.h"
#include "form/model/outcome_announcement.h"
#include "form/model/trumbel_form.h"
#include "form/session/field_command.h"
#include "form/session/key_input.h"
#include "form/session/session_host.h"
#include "form/session/window_controls.h"

namespace trumbel {

enum class PointerButton { Left, Middle, Right };

// What the front end does after a key.
enum class KeyResult {
    Handled,    // the session took it
    NotHandled, // not the window's controls': the front end may use it
    Copy,       // the clipboard's: put Copy()'s text on it
    Cut,        // put Cut()'s text on it
    Paste,      // call Paste with what it holds
};

// The commands of a field's context menu, in the menu's order.
enum class MenuCommand { Undo, Cut, Copy, Paste, Delete, SelectAll };

struct MenuItem {
    MenuCommand command;
    std::string_view label; // Spanish, with "&" before the access key
    bool enabled;
    bool separatorBefore;
};

class WindowSession {
  public:
    using Clock = OutcomeAnnouncement::Clock;
    using TimePoint = Clock::time_point;

    // The host must outlive the session.
    WindowSession(TNumberFormats formats, SessionHost& host);
    ~WindowSession();

    WindowSession(const WindowSession&) = delete;
    WindowSession& operator=(const WindowSession&) = delete;

    TrumbelForm& Form() { return form_; }
    const TrumbelForm& Form() const { return form_; }
    void SetFormats(TNumberFormats formats) { form_.SetFormats(formats); }

    // --- Focus ---------------------------------------------------------------
    // The control the window gives its first focus to.
    static std::size_t FirstFocus();
    // Gives the window its first focus (once; later calls do nothing).
    void Start(TimePoint now);
    bool Started() const { return started_; }
    // Indexes into FocusableControls(); the focus stays with its control
    // while the error box is open, and comes back to it when it closes.
    std::size_t FocusedControl() const { return focused_; }
    std::optional<CurrencyField> FocusedField() const;
    // A control took the focus by other means than the session's (a
    // screen reader, the toolkit): the move goes through the session, which
    // may refuse it and keep the focus where it was.
    void FocusTo(std::size_t control, TimePoint now);
    // A radio button chosen without the mouse or the keys (a screen
    // reader's press action): selected, the focus stays.
    void Choose(std::size_t control, TimePoint now);
    // Tab stops in Tab order as they stand now: the fields, and a radio
    // button only while it is selected.
    std::vector<std::size_t> TabStops() const;

    // --- Keys ------------------------------------------------------------------
    KeyResult Key(const KeyInput& key, TimePoint now);
    // Text an input method committed, each character through the key filter.
    void Commit(std::string_view utf8, TimePoint now);
    // The clipboard's commands on the focused field, from a key (Key said
    // which) or any other way the front end offers them (a paste event).
    std::string Copy() const;
    std::string Cut(TimePoint now);
    // Pasted text (UTF-8); a one-line box takes it up to its first line break.
    void Paste(std::string_view utf8, TimePoint now);

    // --- The mouse ----------------------------------------------------------------
    // A button pressed on a control: the focus moves there first. False
    // when the press goes no further (the focus could not leave a field, an
    // error arose): the front end drops it.
    bool Press(std::size_t control, PointerButton button, TimePoint now);
    // Where the press fell in the focused field's text (after the focus
    // arrived: the text may have changed), with Shift held or not, and its
    // count of clicks (2 for a double click, 3 for a triple one).
    void PressInField(int position, PointerButton button, bool shift, int clicks);
    // The left button held and moved to `position` of the pressed field.
    void Drag(int position);
    // The button released, over the pressed control or not. A middle button
    // released over the field may paste `selection` (the desktop's selection
    // clipboard) where the press put the caret.
    void Release(PointerButton button, bool inside, TimePoint now,
                 std::optional<std::string_view> selection = std::nullopt);
    // Text dropped on `field` at `position`: pasted there.
    void Drop(CurrencyField field, int position, std::string_view utf8, TimePoint now);

    // --- The context menu of the focused field --------------------------------------
    std::vector<MenuItem> MenuItems(bool clipboardHasText) const;
    // Runs `command`; for Cut and Copy, returns the text the clipboard takes.
    std::optional<std::string> RunMenuCommand(MenuCommand command, std::string_view clipboard,
                                              TimePoint now);

    // --- Assistive technology --------------------------------------------------------------
    // A screen reader moves the caret or selects in the focused field.
    void SelectByAssistiveTechnology(CurrencyField field, int anchor, int caret);

    // --- The error box ------------------------------------------------------------------------
    // The text of the open error box (UTF-8), if one is open.
    const std::optional<std::string>& ErrorBox() const { return errorBox_; }
    // The error the box reports, for a front end that shows it through its
    // own error display.
    std::exception_ptr ErrorBoxError() const { return errorBoxError_; }
    // OK on the box: it closes and the focus is back where it was.
    void CloseErrorBox(TimePoint now);

    // --- Time ------------------------------------------------------------------------------------
    // When the session wants Tick called next, if it does.
    std::optional<TimePoint> NextWake() const;
    // Says what is due at `now`.
    void Tick(TimePoint now);

    int Beeps() const { return beeps_; }

  private:
    class FieldBox;
    class Observer;

    template <class Action> bool Guarded(Action&& action);
    void MoveFocus(std::size_t control, FocusCause cause, bool byMousePress = false);
    KeyResult RunFieldKey(CurrencyFieldModel& field, const KeyInput& key, TimePoint now);
    void RunFieldCommand(CurrencyFieldModel& field, FieldKey key, const KeyInput& input,
                         TimePoint now);
    void MoveCaret(CurrencyFieldModel& field, int position, bool extend);
    void DeleteTo(CurrencyFieldModel& field, int position);
    KeyResult RadioKey(const KeyInput& key);
    KeyResult ErrorBoxKey(const KeyInput& key, TimePoint now);
    bool TabKey(const KeyInput& key);
    void Tab(bool backwards);
    void SelectRadio(std::size_t control);
    CurrencyFieldModel* FocusedFieldModel();
    void ShowField(const CurrencyFieldModel& field);
    void Typed(TimePoint now, bool settles = false);
    void AnnounceDue(TimePoint now);
    void AnnounceSummary();
    void OutcomeChangedWithoutTyping();
    // The outcome as the fields show it now, as it is said.
    std::string ShownOutcome() const;
    void Beeped();

    SessionHost& host_;
    TrumbelForm form_;
    std::array<std::unique_ptr<FieldBox>, 4> boxes_;
    std::unique_ptr<Observer> observer_;
    std::size_t focused_ = FirstFocus();
    bool started_ = false;
    std::optional<std::string> errorBox_;
    std::exception_ptr errorBoxError_;
    int beeps_ = 0;
    OutcomeAnnouncement announcement_;
    // When the action being handled happened.
    TimePoint now_{};

    // The press in progress.
    struct PressState {
        std::size_t control;
        PointerButton button;
        bool clickPending; // a left press inside a field or on a radio button
    };
    std::optional<PressState> press_;
};

} // namespace trumbel
