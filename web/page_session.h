// The window as a web page keeps it: the toolkit-free form, which control
// of the window holds the keyboard focus (fields, the currency buttons, the
// items of "La vuelta"), the Tab order, and the error box waiting for its
// OK. The page forwards what the pupil does and draws what this reports;
// every rule stays in the form, and this class only does for the page what
// the toolkit does for the desktop window: moving the focus along the tab
// stops and catching an error into a box.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/number_formats.h"
#include "form/model/field_host.h"
#include "form/model/trumbel_form.h"

namespace trumbel {

// The keys that are no characters, as the page names them. SelectAll, Undo
// and Cut are the edit commands (Ctrl+A, Ctrl+Z, Ctrl+X: the page puts the
// selection on the clipboard before the cut).
enum class PageKey {
    Enter,
    Escape,
    Backspace,
    Delete,
    Tab,
    BackTab,
    Left,
    Right,
    Up,
    Down,
    Home,
    End,
    SelectAll,
    Undo,
    Cut
};

class PageSession {
  public:
    explicit PageSession(TNumberFormats formats);
    ~PageSession();

    PageSession(const PageSession&) = delete;
    PageSession& operator=(const PageSession&) = delete;

    // Typed characters (UTF-8), one key press each.
    void Type(std::string_view utf8);
    void Press(PageKey key, bool shift = false);
    // Pasted text (UTF-8): its first line, as a one-line box takes it.
    void Paste(std::string_view utf8);
    // The left button pressed and released on a control, by its name; a
    // radio group's items are named "RadioGroup1.0", "RadioGroup1.1".
    void Click(std::string_view control);
    // OK on the error box: it closes, and the focus returns to where the
    // form asked for it.
    void CloseErrorBox();
    // The page's language gave other separators.
    void SetFormats(TNumberFormats formats);

    const TrumbelForm& Form() const { return *form_; }
    // The control with the keyboard focus, by name.
    const std::string& FocusedControl() const { return focused_; }
    // The text of the error box waiting for OK, if one is.
    const std::optional<std::string>& ErrorBox() const { return errorBox_; }
    // Beeps asked for so far (the page sounds each new one).
    int Beeps() const { return beeps_; }
    // Names of the tab stops in Tab order, as they stand now (a radio
    // button is one only while it is selected).
    std::vector<std::string> TabStops() const;

  private:
    class Host;

    template <class Action> void Guarded(Action&& action);
    void MoveFocusTo(const std::string& control, bool byMousePress);
    void TabFrom(bool backwards);
    void PressInField(CurrencyFieldModel& field, PageKey key, bool shift);
    void PressOnRadio(PageKey key);
    void SelectRadio(const std::string& control);
    CurrencyFieldModel* FocusedFieldModel();

    std::unique_ptr<TrumbelForm> form_;
    std::array<std::unique_ptr<Host>, 4> hosts_;
    std::string focused_;
    std::optional<std::string> errorBox_;
    int beeps_ = 0;
};

// The name of the radio group item `index` ("RadioGroup1.1").
std::string RadioItemName(int index);

} // namespace trumbel
