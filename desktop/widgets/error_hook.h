// The way out for errors raised inside widget code that Qt called. Qt's
// event loop must not be unwound by an exception, so each such entry point
// runs its work through GuardedCall, which hands the error to the installed
// reporter (the application frame's error box) and returns normally; the
// rest of the event's processing is skipped.
#pragma once

namespace trumbel {

// Reports the exception being handled; called only inside a catch block.
using ErrorReporter = void (*)();

// Installs the reporter and returns the previous one. Without one, the
// message is written to the standard error stream.
ErrorReporter SetErrorReporter(ErrorReporter reporter);

// Reports the exception being handled through the installed reporter.
void ReportEscapedError() noexcept;

// Runs `action`; true when it completed, false when an error escaped it and
// was reported.
template <class Action> bool GuardedCall(Action&& action) noexcept {
    try {
        action();
        return true;
    } catch (...) {
        ReportEscapedError();
        return false;
    }
}

} // namespace trumbel
