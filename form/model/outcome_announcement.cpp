#include "form/model/outcome_announcement.h"

namespace trumbel {

void OutcomeAnnouncement::KeyTyped(Clock::time_point now, bool countsWhenSettled) {
    waiting_ = true;
    if (countsWhenSettled)
        due_.reset();
    else
        due_ = now + kPause;
}

void OutcomeAnnouncement::Settle(Clock::time_point now) {
    if (waiting_ && (!due_ || *due_ > now))
        due_ = now;
}

bool OutcomeAnnouncement::TakeDue(Clock::time_point now) {
    if (!waiting_ || !due_ || *due_ > now)
        return false;
    waiting_ = false;
    due_.reset();
    return true;
}

} // namespace trumbel
