/*
 * Keeps one pending outcome as a flag and an optional due time: waiting without a time means it
 * stays until Settle gives it one. Being away hides both without clearing them, while TakeDue
 * clears both, so a later Settle finds nothing to bring forward.
 */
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
    // Only ever moves the time earlier; one already past stays.
    if (waiting_ && (!due_ || *due_ > now))
        due_ = now;
}

void OutcomeAnnouncement::Chosen(Clock::time_point now, bool outcomeChanged) {
    if (!outcomeChanged)
        return;
    waiting_ = true;
    due_ = now;
}

void OutcomeAnnouncement::FocusAway() {
    away_ = true;
}

void OutcomeAnnouncement::FocusBack(Clock::time_point now) {
    away_ = false;
    Settle(now);
}

std::optional<OutcomeAnnouncement::Clock::time_point> OutcomeAnnouncement::DueAt() const {
    return away_ ? std::nullopt : due_;
}

bool OutcomeAnnouncement::TakeDue(Clock::time_point now) {
    if (away_ || !waiting_ || !due_ || *due_ > now)
        return false;
    waiting_ = false;
    due_.reset();
    return true;
}

} // namespace trumbel
