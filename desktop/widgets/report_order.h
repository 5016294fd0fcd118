// The order in which one turn of the event loop is told to assistive
// technology. A screen reader takes what happens to the control it holds
// for the focused one as the pupil's doing, and answers what happens
// elsewhere only as far as it keeps up: the field being left rewriting its
// text reads as the deletion of its selection, the field arriving placing
// its caret before it reports its focus reads as a silent move, and a
// notification queued behind the reports of a focus move can be dropped
// by a screen reader that lags. So the reports a focus move holds back go
// out once the program is back in its event loop, in this order: the
// arriving field's (its new text, its focus, its caret and selection),
// then the departing field's, then what waits for both (the outcome of the
// typing).
#pragma once

#include <functional>

class QObject;

namespace trumbel {

enum class HeldReports { Arriving, Departing };

// Runs `release` when the program is next back in its event loop, with
// the others of its kind, in the order above.
void ReleaseWhenIdle(HeldReports kind, std::function<void()> release);

// Runs `action` after every report held back so far, when the program is
// next back in its event loop; nothing if `context` is gone by then.
void AfterHeldReports(QObject* context, std::function<void()> action);

} // namespace trumbel
