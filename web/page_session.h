// The page's side of the window's session: the session decides everything
// (focus, Tab, keys, the caret, the mouse, the error box, what is said and
// when); the page draws the state after each action. As the session's host
// the page has nothing to do at once: it redraws from the state, sounds the
// beeps it counts there, and says the announcements this keeps, numbered,
// until the page has been given them.
#pragma once

#include <string>
#include <vector>

#include "core/number_formats.h"
#include "form/session/window_session.h"

namespace trumbel {

// One announcement and its place among all the page was given, so that the
// same words said twice are two announcements.
struct NumberedAnnouncement {
    int serial;
    Announcement announcement;
};

class PageSession : private SessionHost {
  public:
    explicit PageSession(TNumberFormats formats);

    WindowSession& Session() { return session_; }
    const WindowSession& Session() const { return session_; }

    // What was said since the last call, oldest first.
    std::vector<NumberedAnnouncement> TakeAnnouncements();

  private:
    void FocusMoved(std::size_t, FocusCause) override {}
    void FieldArriving(CurrencyField) override {}
    void FieldRepaint(CurrencyField) override {}
    void FieldEditChanged(CurrencyField) override {}
    void Beep() override {}
    void Announce(const Announcement& announcement) override;
    void CaptionChanged(BreakdownLabel) override {}
    void FaltaVisibleChanged(bool) override {}
    void ChangeColorChanged(ChangeColor) override {}
    void CurrencyButtonChanged(CurrencyButton) override {}
    void ItemIndexChanged(int) override {}

    std::vector<NumberedAnnouncement> said_;
    int serial_ = 0;
    WindowSession session_;
};

} // namespace trumbel
