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
    // Focus moves ("focus NAME"), departures ("leave FIELD") and what is
    // said ("say TEXT"), in the order the session asked for them.
    std::vector<std::string> log;
    int beeps = 0;

    void FocusMoved(std::size_t control, FocusCause) override {
        focusMoves.push_back(FocusableControls()[control].name);
        log.push_back("focus " + focusMoves.back());
    }
    void FieldArriving(CurrencyField) override {}
    void FieldDeparting(CurrencyField field) override {
        log.push_back("leave " + FocusableControls()[FieldIndex(field)].name);
    }
    void FieldRepaint(CurrencyField) override {}
    void FieldEditChanged(CurrencyField) override {}
    void Beep() override { ++beeps; }
    void Announce(const Announcement& announcement) override {
        said.push_back(announcement);
        log.push_back("say " + announcement.text);
    }
    void CaptionChanged(BreakdownLabel) override {}
    void FaltaVisibleChanged(bool) override {}
    void ChangeColorChanged(ChangeColor) override {}
    void CurrencyButtonChanged(CurrencyButton) override {}
    void ItemIndexChanged(int) override {}
};

} // namespace trumbel::testing_support
