// When the outcome of the pupil's typing (the change, or the shortfall) is
// said to a screen reader: once, when the typing pauses, on Enter, or when
// the focus leaves a field; at once after a choice that changed it. A key
// typed before the pause puts it off, so a pupil typing fast hears only the
// last outcome, and the echo of the next key never cuts it off. While the
// focus is in another window (an error box) nothing is said: what waits is
// said when the focus comes back. Times are passed in, so the rules run
// without a clock of their own.
#pragma once

#include <chrono>
#include <optional>

namespace trumbel {

class OutcomeAnnouncement {
  public:
    using Clock = std::chrono::steady_clock;
    // About the pause of a pupil who has finished a number.
    static constexpr std::chrono::milliseconds kPause{1000};

    // A key reached a field at `now`: the outcome waits for the pause after
    // it, or, in a field whose typing counts only once it is settled (Enter
    // or leaving it), for that.
    void KeyTyped(Clock::time_point now, bool countsWhenSettled = false);
    // Enter, or the focus leaving a field for another control: an outcome
    // waiting is due at once. With nothing typed since the outcome was last
    // said, nothing is said again.
    void Settle(Clock::time_point now);
    // A choice made without typing (the currency of the amount handed
    // over, a click in a field): when it changed the outcome, that is due
    // at once, in place of any outcome the typing before it left waiting.
    void Chosen(Clock::time_point now, bool outcomeChanged);
    // The focus went to another window (an error box, another program):
    // nothing is due until it comes back.
    void FocusAway();
    // The focus came back to the window: an outcome waiting is due at once.
    void FocusBack(Clock::time_point now);

    // Whether an outcome waits to be said.
    bool Waiting() const { return waiting_; }
    // When the waiting outcome is due; none when nothing waits, it waits
    // for Enter or leaving the field, or the focus is away.
    std::optional<Clock::time_point> DueAt() const;
    // True once for each outcome that waits, when it is due at `now`;
    // nothing waits afterwards.
    bool TakeDue(Clock::time_point now);

  private:
    bool waiting_ = false;
    bool away_ = false;
    std::optional<Clock::time_point> due_;
};

} // namespace trumbel
