/*
 * Checks when the outcome of a purchase is announced after a pupil's input. SaidAt replays a list
 * of timed steps on an OutcomeAnnouncement, acting as the front end's timer between them, and
 * returns the moments at which TakeDue said yes. One test compares these moments for whole
 * sessions; the other calls the class directly for the exact due time and the effect of losing
 * focus. Times are passed in, so no test has to wait for a real clock.
 */
#include "form/model/outcome_announcement.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace trumbel {
namespace {

using namespace std::chrono_literals;
using Clock = OutcomeAnnouncement::Clock;

// One event of a pupil's session, `at` milliseconds from the start: a key,
// Enter, leaving the field, a choice that changed the outcome or one that
// did not, the focus going to an error box and coming back, or a look at
// the clock.
struct Step {
    int at;
    // HeldKey is a key whose outcome waits for Enter or for leaving the field and starts no pause.
    // Enter and Leave lead to the same call.
    enum Kind { Key, HeldKey, Enter, Leave, Choice, IdleChoice, Away, Back, Tick } kind;
};

// The times (ms) at which an outcome is said, looking at the clock at every
// step and at each due time the announcement gives.
std::vector<int> SaidAt(const std::vector<Step>& steps) {
    OutcomeAnnouncement announcement;
    const Clock::time_point start{};
    std::vector<int> said;
    // TakeDue uses up the announcement when it returns true, so each true is recorded as one
    // saying.
    auto look = [&](Clock::time_point now) {
        if (announcement.TakeDue(now))
            said.push_back(static_cast<int>((now - start) / 1ms));
    };
    for (const Step& step : steps) {
        const Clock::time_point now = start + std::chrono::milliseconds(step.at);
        // The timer of a front end fires at the due time, if that comes first.
        if (announcement.DueAt() && *announcement.DueAt() < now)
            look(*announcement.DueAt());
        // A due time equal to now has not been handled above, so a key at that very moment is
        // typed first.
        switch (step.kind) {
        case Step::Key:
            announcement.KeyTyped(now);
            break;
        case Step::HeldKey:
            announcement.KeyTyped(now, true);
            break;
        case Step::Enter:
        case Step::Leave:
            announcement.Settle(now);
            break;
        case Step::Choice:
        case Step::IdleChoice:
            announcement.Chosen(now, step.kind == Step::Choice);
            break;
        case Step::Away:
            announcement.FocusAway();
            break;
        case Step::Back:
            announcement.FocusBack(now);
            break;
        case Step::Tick:
            break;
        }
        // Looking again at the same moment catches what the step itself made due, as Enter or a
        // changed choice does.
        look(now);
    }
    // Lets a pause still running after the last step come to its end: a single key at 0 is said at
    // 1000. A held key has no due time and stays unsaid.
    if (announcement.DueAt())
        look(*announcement.DueAt());
    return said;
}

// The whole list of times is compared, so a repeated or extra saying fails as well as a missing
// one. A late Tick, as at 2000 after a choice at 300, shows that nothing is left to say. In the
// second case of "a key just before", the key at 999 comes before the due time 1000 and moves it
// to 1999.
TEST(OutcomeAnnouncement, SaidOnceAfterThePauseOnEnterOrOnLeaving) {
    struct Case {
        const char* what;
        std::vector<Step> steps;
        std::vector<int> said;
    };
    const std::vector<Case> cases{
        {"nothing typed, nothing said", {{0, Step::Tick}, {5000, Step::Leave}}, {}},
        {"one key: a pause later", {{0, Step::Key}}, {1000}},
        {"keys at a pupil's pace: after the last one",
         {{0, Step::Key}, {400, Step::Key}, {800, Step::Key}, {1200, Step::Key}},
         {2200}},
        {"a key just before the pause ends puts it off",
         {{0, Step::Key}, {999, Step::Key}},
         {1999}},
        {"two numbers with a pause between: each said",
         {{0, Step::Key}, {300, Step::Key}, {2000, Step::Key}},
         {1300, 3000}},
        {"Enter says it at once", {{0, Step::Key}, {200, Step::Enter}}, {200}},
        {"Enter with nothing typed says nothing",
         {{0, Step::Enter}, {1500, Step::Key}, {3000, Step::Enter}},
         {2500}},
        {"leaving says what waits at once",
         {{0, Step::Key}, {300, Step::Leave}, {2000, Step::Tick}},
         {300}},
        {"leaving after it was said: not again", {{0, Step::Key}, {1500, Step::Leave}}, {1000}},
        {"Enter then leaving: once",
         {{0, Step::Key}, {100, Step::Enter}, {200, Step::Leave}},
         {100}},
        {"pesetas typed count on Enter: no pause said before",
         {{0, Step::HeldKey}, {400, Step::HeldKey}, {3000, Step::Enter}},
         {3000}},
        {"pesetas typed count on leaving",
         {{0, Step::HeldKey}, {3000, Step::Tick}, {4000, Step::Leave}},
         {4000}},
        {"a choice says it at once", {{0, Step::Choice}}, {0}},
        {"a choice that changed nothing says nothing", {{0, Step::IdleChoice}}, {}},
        {"a choice after the pause: both said",
         {{0, Step::Key}, {1500, Step::Choice}},
         {1000, 1500}},
        {"a choice while typing waits: once, at once",
         {{0, Step::Key}, {300, Step::Choice}, {2000, Step::Tick}},
         {300}},
        {"a choice while pesetas wait for Enter: at once",
         {{0, Step::HeldKey}, {300, Step::Choice}, {2000, Step::Tick}},
         {300}},
        {"an error box takes the focus: said after it, not during it",
         {{0, Step::HeldKey}, {300, Step::Away}, {5000, Step::Tick}, {6000, Step::Back}},
         {6000}},
        {"the pause ends while the box is up: said when it closes",
         {{0, Step::Key}, {300, Step::Away}, {4000, Step::Back}},
         {4000}},
        {"back from another window with nothing waiting: nothing",
         {{0, Step::Away}, {900, Step::Back}},
         {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SaidAt(c.steps), c.said) << c.what;
}

TEST(OutcomeAnnouncement, DueAtIsThePauseAfterTheLastKey) {
    OutcomeAnnouncement announcement;
    const Clock::time_point start{};
    EXPECT_FALSE(announcement.DueAt());
    announcement.KeyTyped(start);
    announcement.KeyTyped(start + 600ms);
    // Counted from the second key, not the first: 600 ms and a pause of 1000 ms give 1600 ms. The
    // due moment itself already counts, 1599 ms does not.
    EXPECT_EQ(announcement.DueAt(), start + 600ms + OutcomeAnnouncement::kPause);
    EXPECT_FALSE(announcement.TakeDue(start + 1599ms));
    EXPECT_TRUE(announcement.TakeDue(start + 1600ms));
    EXPECT_FALSE(announcement.DueAt());
    EXPECT_FALSE(announcement.Waiting());
    // A held key shows why Waiting and DueAt are separate: something waits, but no timer is to be
    // set for it.
    announcement.KeyTyped(start, true);
    EXPECT_TRUE(announcement.Waiting());
    EXPECT_FALSE(announcement.DueAt());
    announcement.KeyTyped(start);
    announcement.FocusAway();
    EXPECT_FALSE(announcement.DueAt()) << "no timer runs while the box is up";
    // The pause has long run out by 5 s, yet nothing is said until the focus is back.
    EXPECT_FALSE(announcement.TakeDue(start + 5s));
    // With the pause already over, the announcement is due at the moment of return, without a new
    // pause.
    announcement.FocusBack(start + 6s);
    EXPECT_TRUE(announcement.TakeDue(start + 6s));
}

} // namespace
} // namespace trumbel
