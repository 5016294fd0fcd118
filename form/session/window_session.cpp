#include "form/session/window_session.h"

#include <algorithm>
#include <utility>

#include "core/escaped_error.h"
#include "core/key_characters.h"
#include "form/layout/accessible_text.h"
#include "form/model/purchase_snapshot.h"
#include "form/model/text_boundary.h"
#include "form/session/radio_neighbour.h"
#include "form/session/word_boundaries.h"

namespace trumbel {

namespace {

constexpr std::array<CurrencyField, 4> kFields{
    CurrencyField::CurrencyEdit1, CurrencyField::CurrencyEdit2, CurrencyField::CurrencyEdit3,
    CurrencyField::CurrencyEdit4};

std::size_t Slot(CurrencyField field) {
    return static_cast<std::size_t>(field);
}

const FocusableControl& ControlAt(std::size_t index) {
    return FocusableControls()[index];
}

// A one-line box takes pasted text up to its first line break. Text of
// ASCII alone is already a field's text and is not copied to be converted:
// a paste may be a megabyte.
void PasteFirstLine(CurrencyFieldModel& field, std::string_view utf8) {
    const std::string_view line = utf8.substr(0, utf8.find_first_of("\r\n"));
    if (IsAscii(line))
        field.Paste(line);
    else
        field.Paste(FieldTextFromUtf8(line));
}

std::optional<Arrow> ArrowOf(KeyName name) {
    switch (name) {
    case KeyName::Left:
        return Arrow::Left;
    case KeyName::Right:
        return Arrow::Right;
    case KeyName::Up:
        return Arrow::Up;
    case KeyName::Down:
        return Arrow::Down;
    default:
        return std::nullopt;
    }
}

struct MenuEntry {
    MenuCommand command;
    std::string_view label;
    bool separatorBefore;
};

constexpr std::array<MenuEntry, 6> kMenu{{
    {MenuCommand::Undo, "&Deshacer", false},
    {MenuCommand::Cut, "Cor&tar", true},
    {MenuCommand::Copy, "&Copiar", false},
    {MenuCommand::Paste, "&Pegar", false},
    {MenuCommand::Delete, "Borrar", false},
    {MenuCommand::SelectAll, "Seleccionar todo", true},
}};

} // namespace

// --- The fields' side of the toolkit ------------------------------------------------

// Each field asks the session, not the front end, for the focus and the
// beep: the session knows where the focus is, whatever the front end's own
// focus is doing.
class WindowSession::FieldBox : public FieldHost {
  public:
    FieldBox(WindowSession& session, CurrencyField field) : session_(session), field_(field) {}

    void Beep() override { session_.Beeped(); }
    void TakeFocusBack() override {
        if (session_.focused_ != FieldIndex(field_))
            session_.MoveFocus(FieldIndex(field_), FocusCause::Other);
    }
    void Repaint() override { session_.host_.FieldRepaint(field_); }
    void EditStateChanged() override { session_.host_.FieldEditChanged(field_); }
    bool HasSystemFocus() const override {
        return session_.focused_ == FieldIndex(field_) && !session_.errorBox_;
    }

  private:
    WindowSession& session_;
    CurrencyField field_;
};

// What the form changes outside its fields goes to the front end; a
// shortfall appearing or going without typing is said at once.
class WindowSession::Observer : public FormObserver, public FocusListener {
  public:
    explicit Observer(WindowSession& session) : session_(session) {}

    void CaptionChanged(BreakdownLabel label) override { session_.host_.CaptionChanged(label); }
    void FaltaVisibleChanged(bool visible) override {
        session_.host_.FaltaVisibleChanged(visible);
        session_.OutcomeChangedWithoutTyping();
    }
    void ChangeColorChanged(ChangeColor color) override {
        session_.host_.ChangeColorChanged(color);
    }
    void CurrencyButtonChanged(CurrencyButton checked) override {
        session_.host_.CurrencyButtonChanged(checked);
    }
    void ItemIndexChanged(int itemIndex) override { session_.host_.ItemIndexChanged(itemIndex); }

    void FocusArriving(CurrencyFieldModel& field) override {
        for (CurrencyField f : kFields)
            if (&session_.form_.Field(f) == &field)
                session_.host_.FieldArriving(f);
    }

  private:
    WindowSession& session_;
};

WindowSession::WindowSession(TNumberFormats formats, SessionHost& host)
    : host_(host), form_(formats), observer_(std::make_unique<Observer>(*this)) {
    for (CurrencyField field : kFields) {
        boxes_[Slot(field)] = std::make_unique<FieldBox>(*this, field);
        form_.Field(field).SetHost(boxes_[Slot(field)].get());
    }
    form_.SetObserver(observer_.get());
    form_.Focus().SetListener(observer_.get());
}

WindowSession::~WindowSession() {
    form_.Focus().SetListener(nullptr);
    form_.SetObserver(nullptr);
    for (CurrencyField field : kFields)
        form_.Field(field).SetHost(nullptr);
}

// An error escaping an action becomes the error box, as the desktop's
// frame shows it: the message and a full stop. What was done before the
// error stays.
template <class Action> bool WindowSession::Guarded(Action&& action) {
    try {
        action();
        return true;
    } catch (...) {
        errorBoxError_ = std::current_exception();
        errorBox_ = Utf8FromMixedText(ReportErrorText(DescribeCurrentException().message));
        press_.reset();
        // The box's message and its button are said first; what waits is
        // said once the box has closed.
        announcement_.FocusAway();
        return false;
    }
}

// --- Focus ----------------------------------------------------------------------------------

std::size_t WindowSession::FirstFocus() {
    return FocusableIndex(kTrumbelWindow.activeControl).value_or(0);
}

void WindowSession::Start(TimePoint now) {
    if (std::exchange(started_, true))
        return;
    now_ = now;
    focused_ = FirstFocus();
    host_.FocusMoved(focused_, FocusCause::Other);
    if (CurrencyFieldModel* field = FocusedFieldModel())
        Guarded([&] { form_.Focus().Arrive(*field, false); });
    AnnounceDue(now);
}

std::optional<CurrencyField> WindowSession::FocusedField() const {
    return ControlAt(focused_).field;
}

CurrencyFieldModel* WindowSession::FocusedFieldModel() {
    const std::optional<CurrencyField> field = FocusedField();
    return field ? &form_.Field(*field) : nullptr;
}

std::vector<std::size_t> WindowSession::TabStops() const {
    std::vector<std::size_t> stops;
    const auto controls = FocusableControls();
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const FocusableControl& c = controls[i];
        const bool selected =
            (c.button && form_.Checked(*c.button)) || (c.item >= 0 && c.item == form_.ItemIndex());
        if (c.role == ControlRole::Field || selected)
            stops.push_back(i);
    }
    return stops;
}

void WindowSession::FocusTo(std::size_t control, TimePoint now) {
    now_ = now;
    if (errorBox_ || control >= FocusableControls().size() || control == focused_)
        return;
    Guarded([&] { MoveFocus(control, FocusCause::Other); });
    AnnounceDue(now);
}

void WindowSession::Choose(std::size_t control, TimePoint now) {
    now_ = now;
    if (errorBox_ || control >= FocusableControls().size() || ControlAt(control).field)
        return;
    Guarded([&] { SelectRadio(control); });
    AnnounceDue(now);
}

// The focus leaves the control that has it for `control`: a field's
// departure, then the arrival of the next. A field that refuses to let the
// focus go keeps it (and throws); an error raised after it let go (by its
// OnExit) leaves the focus moved, and is thrown after the arrival.
void WindowSession::MoveFocus(std::size_t control, FocusCause cause, bool byMousePress) {
    const std::optional<CurrencyField> target = ControlAt(control).field;
    CurrencyFieldModel* before = FocusedFieldModel();
    std::exception_ptr departureError;
    try {
        if (before) {
            host_.FieldDeparting(*FocusedField());
            form_.Focus().Depart(*before);
        }
    } catch (...) {
        if (before->Focused())
            throw; // refused: the focus stays
        departureError = std::current_exception();
    }
    const bool moved = focused_ != control;
    focused_ = control;
    if (moved)
        host_.FocusMoved(control, cause);
    if (target)
        form_.Focus().Arrive(form_.Field(*target), byMousePress);
    // Leaving a field settles what was typed into it.
    if (before && moved)
        announcement_.Settle(now_);
    if (departureError)
        std::rethrow_exception(departureError);
}

void WindowSession::Tab(bool backwards) {
    const auto controls = FocusableControls();
    const std::vector<std::size_t> stops = TabStops();
    const auto isStop = [&](std::size_t i) {
        return std::find(stops.begin(), stops.end(), i) != stops.end();
    };
    // Along the Tab order from the focused control, whether or not it is a
    // stop itself (a radio button can have the focus without being chosen).
    const std::size_t count = controls.size();
    std::optional<std::size_t> next;
    for (std::size_t step = 1; step <= count; ++step) {
        const std::size_t i =
            backwards ? (focused_ + count - step) % count : (focused_ + step) % count;
        if (isStop(i)) {
            next = i;
            break;
        }
    }
    if (next && *next != focused_)
        MoveFocus(*next, backwards ? FocusCause::Backtab : FocusCause::Tab);
}

// The currency chosen recomputes the change at once: a new outcome is said
// at once, in place of what the typing before left waiting.
void WindowSession::SelectRadio(std::size_t control) {
    const FocusableControl& c = ControlAt(control);
    const std::string before = ShownOutcome();
    if (c.button)
        form_.SetChecked(*c.button);
    else if (c.item >= 0)
        form_.SetItemIndex(c.item);
    announcement_.Chosen(now_, ShownOutcome() != before);
}

// --- Keys --------------------------------------------------------------------------------------

bool WindowSession::TabKey(const KeyInput& key) {
    if (key.modifiers.control || key.modifiers.alt)
        return false;
    if (key.name == KeyName::Tab)
        Guarded([&] { Tab(key.modifiers.shift); });
    else if (key.name == KeyName::Backtab)
        Guarded([&] { Tab(true); });
    else
        return false;
    return true;
}

KeyResult WindowSession::Key(const KeyInput& key, TimePoint now) {
    now_ = now;
    if (errorBox_)
        return ErrorBoxKey(key, now);
    KeyResult result = KeyResult::Handled;
    if (!TabKey(key)) {
        if (CurrencyFieldModel* field = FocusedFieldModel())
            result = RunFieldKey(*field, key, now);
        else
            result = RadioKey(key);
    }
    AnnounceDue(now);
    return result;
}

// The box is modal: Enter, Escape and the space bar press its one button,
// and nothing else reaches the window.
KeyResult WindowSession::ErrorBoxKey(const KeyInput& key, TimePoint now) {
    if (key.name == KeyName::Enter || key.name == KeyName::Escape || key.name == KeyName::Space ||
        key.text == " ")
        CloseErrorBox(now);
    return KeyResult::Handled;
}

// The arrows move the focus to the neighbouring button of the same group,
// and the selection with it when the focused button was selected; the
// space bar selects the focused one.
KeyResult WindowSession::RadioKey(const KeyInput& key) {
    if (key.name == KeyName::Space || key.text == " ") {
        Guarded([&] { SelectRadio(focused_); });
        return KeyResult::Handled;
    }
    const std::optional<Arrow> arrow = ArrowOf(key.name);
    if (!arrow)
        return KeyResult::NotHandled;
    const std::optional<std::size_t> next = RadioNeighbour(focused_, *arrow);
    if (!next)
        return KeyResult::NotHandled;
    const FocusableControl& here = ControlAt(focused_);
    const bool selected = (here.button && form_.Checked(*here.button)) ||
                          (here.item >= 0 && here.item == form_.ItemIndex());
    if (selected)
        Guarded([&] { SelectRadio(*next); });
    const bool back = *arrow == Arrow::Up || *arrow == Arrow::Left;
    Guarded([&] { MoveFocus(*next, back ? FocusCause::Backtab : FocusCause::Tab); });
    return KeyResult::Handled;
}

KeyResult WindowSession::RunFieldKey(CurrencyFieldModel& field, const KeyInput& key,
                                     TimePoint now) {
    const FieldKey action = FieldKeyFor(key);
    switch (action.command) {
    case FieldCommand::None:
        return KeyResult::NotHandled;
    case FieldCommand::Copy:
        return KeyResult::Copy;
    case FieldCommand::Cut:
        return KeyResult::Cut;
    case FieldCommand::Paste:
        return KeyResult::Paste;
    default:
        break;
    }
    RunFieldCommand(field, action, key, now);
    return KeyResult::Handled;
}

void WindowSession::RunFieldCommand(CurrencyFieldModel& field, FieldKey key, const KeyInput& input,
                                    TimePoint now) {
    const std::string& text = field.Text();
    const int caret = field.CaretPosition();
    const int length = static_cast<int>(text.size());
    const bool selection = field.SelLength() > 0;
    Guarded([&] {
        switch (key.command) {
        case FieldCommand::Type:
            for (char c : FieldTextFromUtf8(input.text))
                field.KeyPress(c);
            break;
        case FieldCommand::Enter:
            field.KeyPress(kEnter);
            break;
        case FieldCommand::Escape:
            field.KeyPress(kEscape);
            break;
        case FieldCommand::Backspace:
            field.KeyPress(kBackspace);
            break;
        case FieldCommand::Delete:
            field.DeleteForward();
            break;
        case FieldCommand::Undo:
            field.Undo();
            break;
        case FieldCommand::SelectAll:
            field.SelectAll();
            break;
        case FieldCommand::DeleteWordBackward:
            DeleteTo(field, PreviousWordStop(text, caret));
            break;
        case FieldCommand::DeleteWordForward:
            DeleteTo(field, NextWordStop(text, caret));
            break;
        case FieldCommand::DeleteToEnd:
            DeleteTo(field, length);
            break;
        case FieldCommand::DeleteLine:
            if (!selection)
                field.SelectAll();
            field.DeleteSelection();
            break;
        // Without Shift, a selection collapses to the side the caret goes.
        case FieldCommand::CaretLeft:
            MoveCaret(field, selection && !key.extend ? field.SelStart() : std::max(caret - 1, 0),
                      key.extend);
            break;
        case FieldCommand::CaretRight:
            MoveCaret(field,
                      selection && !key.extend ? field.SelStart() + field.SelLength()
                                               : std::min(caret + 1, length),
                      key.extend);
            break;
        case FieldCommand::WordLeft:
            MoveCaret(field, PreviousWordStop(text, caret), key.extend);
            break;
        case FieldCommand::WordRight:
            MoveCaret(field, NextWordStop(text, caret), key.extend);
            break;
        case FieldCommand::LineStart:
            MoveCaret(field, 0, key.extend);
            break;
        case FieldCommand::LineEnd:
            MoveCaret(field, length, key.extend);
            break;
        case FieldCommand::Summary:
            AnnounceSummary();
            break;
        default:
            break;
        }
    });
    ShowField(field);
    if (EditsText(key.command))
        Typed(now, key.command == FieldCommand::Enter);
}

// Moves the caret; with `extend`, the end of the selection the caret
// does not stand at stays.
void WindowSession::MoveCaret(CurrencyFieldModel& field, int position, bool extend) {
    const int anchor = field.SelLength() > 0 ? field.SelectionAnchor() : field.CaretPosition();
    if (extend)
        field.SelectTo(anchor, position);
    else
        field.SetSelection(position, 0);
}

// Deletes the selection, or else from the caret to `position`.
void WindowSession::DeleteTo(CurrencyFieldModel& field, int position) {
    if (field.SelLength() == 0)
        MoveCaret(field, position, true);
    field.DeleteSelection();
}

void WindowSession::ShowField(const CurrencyFieldModel& field) {
    for (CurrencyField f : kFields)
        if (&form_.Field(f) == &field)
            host_.FieldEditChanged(f);
}

void WindowSession::Commit(std::string_view utf8, TimePoint now) {
    now_ = now;
    CurrencyFieldModel* field = FocusedFieldModel();
    if (errorBox_ || !field || utf8.empty())
        return;
    RunFieldCommand(*field, {FieldCommand::Type}, {KeyName::Text, 0, std::string(utf8), {}}, now);
    AnnounceDue(now);
}

std::string WindowSession::Copy() const {
    const std::optional<CurrencyField> field = FocusedField();
    if (errorBox_ || !field)
        return {};
    return Utf8FromFieldText(form_.Field(*field).SelectedText());
}

std::string WindowSession::Cut(TimePoint now) {
    now_ = now;
    CurrencyFieldModel* field = FocusedFieldModel();
    if (errorBox_ || !field)
        return {};
    std::string cut = Copy();
    if (!cut.empty())
        Guarded([&] { field->DeleteSelection(); });
    ShowField(*field);
    Typed(now);
    AnnounceDue(now);
    return cut;
}

void WindowSession::Paste(std::string_view utf8, TimePoint now) {
    now_ = now;
    CurrencyFieldModel* field = FocusedFieldModel();
    if (errorBox_ || !field)
        return;
    Guarded([&] { PasteFirstLine(*field, utf8); });
    ShowField(*field);
    Typed(now);
    AnnounceDue(now);
}

// --- The mouse ---------------------------------------------------------------------------------

bool WindowSession::Press(std::size_t control, PointerButton button, TimePoint now) {
    now_ = now;
    press_.reset();
    if (errorBox_ || control >= FocusableControls().size())
        return false;
    const bool moved = Guarded([&] {
        if (control != focused_)
            MoveFocus(control, FocusCause::MousePress, button == PointerButton::Left);
    });
    AnnounceDue(now);
    if (!moved)
        return false;
    press_ = PressState{control, button, button == PointerButton::Left};
    return true;
}

void WindowSession::PressInField(int position, PointerButton button, bool shift, int clicks) {
    CurrencyFieldModel* field = FocusedFieldModel();
    if (errorBox_ || !field || button == PointerButton::Right)
        return;
    if (clicks >= 3) {
        field->SelectAll();
    } else if (clicks == 2) {
        // The second press of a double click raises no click of its own.
        if (press_)
            press_->clickPending = false;
        if (button == PointerButton::Left) {
            const TextSpan word = WordAt(field->Text(), position);
            field->SelectTo(word.start, word.end);
        }
    } else {
        MoveCaret(*field, position, shift);
    }
    ShowField(*field);
}

void WindowSession::Drag(int position) {
    CurrencyFieldModel* field = FocusedFieldModel();
    if (errorBox_ || !field || !press_ || press_->button != PointerButton::Left ||
        press_->control != focused_)
        return;
    MoveCaret(*field, position, true);
    ShowField(*field);
}

void WindowSession::Release(PointerButton button, bool inside, TimePoint now,
                            std::optional<std::string_view> selection) {
    now_ = now;
    if (errorBox_ || !press_ || press_->button != button)
        return;
    const PressState press = *press_;
    press_.reset();
    const FocusableControl& control = ControlAt(press.control);
    if (!inside || press.control != focused_)
        return;
    if (control.field) {
        CurrencyFieldModel& field = form_.Field(*control.field);
        if (button == PointerButton::Middle && selection) {
            Guarded([&] {
                field.SetSelection(field.CaretPosition(), 0); // where the press put it
                PasteFirstLine(field, *selection);
            });
            ShowField(field);
        } else if (press.clickPending) {
            const std::string before = ShownOutcome();
            Guarded([&] { field.Click(); });
            announcement_.Chosen(now_, ShownOutcome() != before);
        }
    } else if (press.clickPending) {
        Guarded([&] { SelectRadio(press.control); });
    }
    AnnounceDue(now);
}

void WindowSession::Drop(CurrencyField target, int position, std::string_view utf8, TimePoint now) {
    now_ = now;
    if (errorBox_)
        return;
    CurrencyFieldModel& field = form_.Field(target);
    Guarded([&] {
        field.SetSelection(position, 0);
        PasteFirstLine(field, utf8);
    });
    ShowField(field);
    AnnounceDue(now);
}

// --- The context menu
// -------------------------------------------------------------------------------

std::vector<MenuItem> WindowSession::MenuItems(bool clipboardHasText) const {
    const std::optional<CurrencyField> focused = FocusedField();
    if (!focused)
        return {};
    const CurrencyFieldModel& field = form_.Field(*focused);
    const bool selection = field.SelLength() > 0;
    std::vector<MenuItem> items;
    for (const MenuEntry& entry : kMenu) {
        bool enabled = selection;
        if (entry.command == MenuCommand::Undo)
            enabled = field.CanUndo();
        else if (entry.command == MenuCommand::Paste)
            enabled = clipboardHasText;
        else if (entry.command == MenuCommand::SelectAll)
            enabled = !field.Text().empty();
        items.push_back({entry.command, entry.label, enabled, entry.separatorBefore});
    }
    return items;
}

std::optional<std::string>
WindowSession::RunMenuCommand(MenuCommand command, std::string_view clipboard, TimePoint now) {
    now_ = now;
    CurrencyFieldModel* field = FocusedFieldModel();
    if (errorBox_ || !field)
        return std::nullopt;
    std::optional<std::string> taken;
    Guarded([&] {
        switch (command) {
        case MenuCommand::Undo:
            field->Undo();
            break;
        case MenuCommand::Cut:
            if (field->SelLength() > 0) {
                taken = Copy();
                field->DeleteSelection();
            }
            break;
        case MenuCommand::Copy:
            if (field->SelLength() > 0)
                taken = Copy();
            break;
        case MenuCommand::Paste:
            PasteFirstLine(*field, clipboard);
            break;
        case MenuCommand::Delete:
            field->DeleteSelection();
            break;
        case MenuCommand::SelectAll:
            field->SelectAll();
            break;
        }
    });
    ShowField(*field);
    AnnounceDue(now);
    return taken;
}

// --- Assistive technology
// -----------------------------------------------------------------------------

void WindowSession::SelectByAssistiveTechnology(CurrencyField target, int anchor, int caret) {
    CurrencyFieldModel& field = form_.Field(target);
    if (!field.Focused())
        return;
    field.SelectTo(anchor, caret);
    ShowField(field);
}

// --- The error box
// ---------------------------------------------------------------------------------------

void WindowSession::CloseErrorBox(TimePoint now) {
    if (!errorBox_)
        return;
    now_ = now;
    errorBox_.reset();
    errorBoxError_ = nullptr;
    host_.FocusMoved(focused_, FocusCause::Other);
    announcement_.FocusBack(now);
    AnnounceDue(now);
}

// --- What is said
// -------------------------------------------------------------------------------------------

// A key reached the focused field: the outcome waits for the pause after
// it; pesetas typed into their field count only once settled (Enter, or
// leaving the field). Enter says what waits at once, and nothing new when
// nothing was typed since the outcome was last said.
void WindowSession::Typed(TimePoint now, bool settles) {
    if (settles)
        announcement_.Settle(now);
    else
        announcement_.KeyTyped(now, FocusedField() == CurrencyField::CurrencyEdit2);
}

void WindowSession::OutcomeChangedWithoutTyping() {
    if (!announcement_.Waiting())
        announcement_.Chosen(now_, true);
}

std::string WindowSession::ShownOutcome() const {
    return AccessibleOutcome(TakeSnapshot(form_, FieldText::Display));
}

std::optional<WindowSession::TimePoint> WindowSession::NextWake() const {
    return announcement_.DueAt();
}

void WindowSession::Tick(TimePoint now) {
    now_ = now;
    Guarded([&] { AnnounceDue(now); });
}

// Nothing is said while the error box is open: the box's message and its
// button come first.
void WindowSession::AnnounceDue(TimePoint now) {
    if (errorBox_ || !announcement_.TakeDue(now))
        return;
    const PurchaseSnapshot shown = TakeSnapshot(form_, FieldText::Display);
    host_.Announce({Announcement::Kind::Outcome, AccessibleOutcome(shown), shown.moneyShort});
}

void WindowSession::AnnounceSummary() {
    const PurchaseSnapshot shown = TakeSnapshot(form_, FieldText::Display);
    host_.Announce({Announcement::Kind::Summary, AccessibleChangeSummary(shown), shown.moneyShort});
}

void WindowSession::Beeped() {
    ++beeps_;
    host_.Beep();
}

} // namespace trumbel
