// How a window learns that the toolkit-free form changed something it shows
// outside the currency fields (those report through their FieldHost).
#pragma once

#include "core/change_view.h"
#include "core/denominations.h"

namespace trumbel {

class FormObserver {
  public:
    virtual ~FormObserver() = default;

    virtual void CaptionChanged(BreakdownLabel label) = 0;
    virtual void FaltaVisibleChanged(bool visible) = 0;
    virtual void ChangeColorChanged(ChangeColor color) = 0;
    virtual void CurrencyButtonChanged(CurrencyButton checked) = 0;
    virtual void ItemIndexChanged(int itemIndex) = 0;
};

} // namespace trumbel
