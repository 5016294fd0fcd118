// The window's state and wiring without a toolkit: the four currency fields
// with their settings, the currency radio buttons, the "La vuelta" choice,
// the shortfall warning, the colour of the change and the breakdown labels,
// bound to the change handlers. The fields' settings and every start state
// are the form's own data (form_wiring.h).
// The Qt window shows one of these; the command-line companion, the tests
// and the benchmarks drive it directly.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "core/change_view.h"
#include "core/handlers.h"
#include "core/number_formats.h"
#include "form/model/currency_field.h"
#include "form/model/focus_controller.h"
#include "form/model/form_observer.h"
#include "form/model/form_wiring.h"

namespace trumbel {

class TrumbelForm : public ChangeView {
  public:
    // The form keeps the separators it is given: its fields and the
    // breakdown convert with them until SetFormats hands it others.
    explicit TrumbelForm(TNumberFormats formats);

    TrumbelForm(const TrumbelForm&) = delete;
    TrumbelForm& operator=(const TrumbelForm&) = delete;

    // The four currency fields, named as the window names them.
    CurrencyFieldModel CurrencyEdit1; // the change, euros
    CurrencyFieldModel CurrencyEdit2; // the change in pesetas; pesetas entry
    CurrencyFieldModel CurrencyEdit3; // price, euros
    CurrencyFieldModel CurrencyEdit4; // amount handed over

    // Back to the state of a new form, without building one: the fields'
    // settings and the wiring stay. (The breakdown's remainders are left:
    // every breakdown sets them before it reads them.)
    void RestoreStartState();

    CurrencyFieldModel& Field(CurrencyField field);
    const CurrencyFieldModel& Field(CurrencyField field) const;

    const TNumberFormats& Formats() const { return formats_; }
    // New separators (the locale changed): every field shows them at once,
    // and the next breakdown writes with them. Recomputes nothing.
    void SetFormats(TNumberFormats formats);

    // Null for none.
    void SetObserver(FormObserver* observer) { observer_ = observer; }

    // --- ChangeView -------------------------------------------------------
    Amount Value(CurrencyField field) override;
    void SetValue(CurrencyField field, Amount value) override;
    bool Checked(CurrencyButton button) const override;
    int ItemIndex() const override { return itemIndex_; }
    void SetFaltaVisible(bool visible) override;
    void SetChangeColor(ChangeColor color) override;
    std::string Caption(BreakdownLabel label) const override;
    void SetCaption(BreakdownLabel label, const std::string& caption) override;

    // --- The other controls the user acts on ------------------------------
    // The user chose the currency of the amount handed over: selects
    // `button` (the other one is deselected) and, when that changed the
    // selection, recomputes the change from the amount and the price
    // (CurrencyEdit4Change); choosing the selected one raises nothing.
    void SetChecked(CurrencyButton button);
    // The user chose an item of "La vuelta": a change to another item of a
    // mode runs CurrencyEdit1Change, choosing the selected one raises nothing.
    void SetItemIndex(int itemIndex);

    bool FaltaVisible() const { return faltaVisible_; }
    // The font colour of CurrencyEdit1.
    ChangeColor CurrencyEdit1Color() const { return changeColor_; }

    // --- Focus ------------------------------------------------------------
    // The one controller of the focus among the four fields: the Qt window
    // asks it through each field (CurrencyFieldModel::Focus), drivers
    // without a toolkit through the operations below.
    FocusController& Focus() { return focus_; }

    // Moves the focus to `field`: the departure of the focused field, then
    // the arrival of `field`. A refused departure throws and keeps the focus
    // where it was; an error from the departed field's OnExit is rethrown
    // after the arrival.
    void FocusField(CurrencyField field, bool byMousePress = false);
    // Moves the focus to a control that is no currency field.
    void FocusOtherControl();
    // Press (moving the focus in first) and release inside `field`; no
    // OnClick when the focus change throws.
    void ClickField(CurrencyField field);
    std::optional<CurrencyField> FocusedField() const;

  private:
    void ApplySettings();
    void WireEvents();

    // One caption a label, indexed by BreakdownLabel (an array, not a map:
    // vuelta brings them back to the start state for every purchase).
    using Captions = std::array<std::string, kBreakdownLabelCount>;
    static std::size_t IndexOf(BreakdownLabel label) { return static_cast<std::size_t>(label); }

    // Set from the form's start state (form_wiring.h).
    Captions captions_;
    bool pesetasChecked_{};
    int itemIndex_ = -1;
    bool faltaVisible_{};
    ChangeColor changeColor_{};
    // What RestoreStartState brings back.
    struct StartState {
        Captions captions;
        bool pesetasChecked{};
        int itemIndex = -1;
        bool faltaVisible{};
        ChangeColor changeColor{};
    } start_;
    FocusController focus_;
    FormObserver* observer_ = nullptr;
    TNumberFormats formats_; // before handlers_, which keeps a reference
    ChangeHandlers handlers_;
};

} // namespace trumbel
