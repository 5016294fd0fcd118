// The four event handlers that do all the computing: the change from price
// and amount handed over, the shortfall signal, the pesetas equivalent and
// the breakdown, and the conversion of pesetas typed into the pesetas field.
// They keep no state between runs beyond the breakdown's remainders; the
// window binds them to its controls' events.
#pragma once

#include "breakdown.h"
#include "change_view.h"
#include "number_formats.h"

namespace trumbel {

class ChangeHandlers {
  public:
    // The breakdown writes its texts with the separators of `formats`, read
    // at each run.
    ChangeHandlers(ChangeView& view, const TNumberFormats& formats)
        : view_(view), formats_(formats) {}

    // Price or amount handed over changed or was clicked, or the currency of
    // the amount handed over was chosen: change := amount − price.
    void CurrencyEdit4Change();
    // The change field changed (or "La vuelta" switched): warn and clear the
    // counts, or convert and break down.
    void CurrencyEdit1Change();
    // Enter in the pesetas field converts the pesetas to the change in euros.
    void CurrencyEdit2KeyPress(char& key);
    // Leaving the pesetas field converts them too.
    void CurrencyEdit2Exit();

  private:
    void ChangeFromPesetasField();
    void ClearCounts();

    ChangeView& view_;
    const TNumberFormats& formats_;
    Remainders remainders_;
};

} // namespace trumbel
