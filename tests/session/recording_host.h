// A front end that shows nothing and records what the session asked of it.
#pragma once

#include <string>
#include <vector>

#include "form/session/window_session.h"

namespace trumbel::testing_support {

class RecordingHost : public SessionHost {
  public:
    std::vector<std::string> focusMoves; // control names, in order
    std::vector<Announcement> said;
    int beeps = 0;

    void FocusMoved(std::size_t control, FocusCause) override {
        focusMoves.push_back(FocusableControls()[control].name);
    }
    void FieldArriving(CurrencyField) override {}
    void FieldRepaint(CurrencyField) override {}
    void FieldEditChanged(CurrencyField) override {}
    void Beep() override { ++beeps; }
    void Announce(const Announcement& announcement) override { said.push_back(announcement); }
    void CaptionChanged(BreakdownLabel) override {}
    void FaltaVisibleChanged(bool) override {}
    void ChangeColorChanged(ChangeColor) override {}
    void CurrencyButtonChanged(CurrencyButton) override {}
    void ItemIndexChanged(int) override {}
};

} // namespace trumbel::testing_support
