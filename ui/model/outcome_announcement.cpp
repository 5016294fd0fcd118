/*
 * Holds back one announcement until a pause follows the last key; a new key restarts the wait, and
 * TakeDue yields it once.
 */
#include "ui/model/outcome_announcement.h"

namespace trumbel {

void OutcomeAnnouncement::KeyTyped(Clock::time_point now) {
    due_ = now + kPause;
}

void OutcomeAnnouncement::Settle(Clock::time_point now) {
    if (due_ && *due_ > now)
        due_ = now;
}

bool OutcomeAnnouncement::TakeDue(Clock::time_point now) {
    if (!due_ || *due_ > now)
        return false;
    due_.reset();
    return true;
}

} // namespace trumbel
