// SIGTERM ends the message loop with status 0, so the normal shutdown steps
// run; the signal handler itself only writes one byte to a pipe.
#pragma once

class QCoreApplication;

namespace trumbel {

void EndLoopOnTermination(QCoreApplication& application);

} // namespace trumbel
