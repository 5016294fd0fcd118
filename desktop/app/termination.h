// The end of the session: SIGTERM, SIGHUP (the terminal or the login
// session went away) and SIGINT (Ctrl+C) all end the message loop with
// status 0, so the normal shutdown steps run. The signal handler itself
// only writes one byte to a pipe; the loop reads it.
#pragma once

class QCoreApplication;

namespace trumbel {

// Call first in main: from then on these signals no longer kill the
// process, and one that arrives before the loop runs ends the loop as soon
// as it starts. A signal the process was started with ignored (nohup)
// stays ignored. Safe to call more than once.
void CatchTerminationSignals();

// Once the application object exists: a signal caught since
// CatchTerminationSignals (which this calls if needed) ends its loop.
void EndLoopOnTermination(QCoreApplication& application);

} // namespace trumbel
