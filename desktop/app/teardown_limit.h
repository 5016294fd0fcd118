// A time limit on the toolkit's teardown after the message loop ended.
// On Wayland the toolkit's teardown can wait forever for its event thread,
// which in turn waits for a read the main thread started and will never
// finish; a window the pupil closed must not leave its process behind.
#pragma once

#include <chrono>

namespace trumbel {

// Ends the process with STATUS once LIMIT has passed, unless it has ended
// by itself before: call when the loop has ended and only the teardown is
// left.
void EndProcessAfter(std::chrono::milliseconds limit, int status);

} // namespace trumbel
