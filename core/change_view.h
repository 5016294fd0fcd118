// What the change calculation needs of the window: the four currency fields,
// the currency radio buttons, the "La vuelta" choice, the shortfall warning,
// the colour of the change and the labels of the breakdown. The window (or
// any stand-in for it) implements this.
#pragma once

#include <string>
#include <string_view>

#include "amount.h"
#include "denominations.h"
#include "vuelta_mode.h"

namespace trumbel {

enum class CurrencyField { CurrencyEdit1, CurrencyEdit2, CurrencyEdit3, CurrencyEdit4 };
enum class CurrencyButton { Pesetas, Euros };
enum class ChangeColor { clWindowText, clRed };

// What a count label shows in a new window, before any breakdown: a
// breakdown writes a count or leaves the label blank, never "0".
inline constexpr std::string_view kStartCount = "0";

class ChangeView {
  public:
    virtual ~ChangeView() = default;

    // The Amount the field's text denotes (0 for an empty or unreadable
    // text); the read also stores it as the field's value.
    virtual Amount Value(CurrencyField field) = 0;
    // Nothing happens if the Amount equals the stored value; otherwise the
    // field stores it and, if its text changes, raises its change event
    // before returning.
    virtual void SetValue(CurrencyField field, Amount value) = 0;

    virtual bool Checked(CurrencyButton button) const = 0;
    // "La vuelta": the selected item (VueltaModeAtItem gives its mode), or
    // -1 when nothing is selected.
    virtual int ItemIndex() const = 0;

    virtual void SetFaltaVisible(bool visible) = 0;
    virtual void SetChangeColor(ChangeColor color) = 0;

    virtual std::string Caption(BreakdownLabel label) const = 0;
    virtual void SetCaption(BreakdownLabel label, const std::string& caption) = 0;
};

} // namespace trumbel
