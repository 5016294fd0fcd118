// A fatal message of the toolkit (above all: no display, or a display
// platform that cannot start) ends the program by the frame's fatal-error
// path instead of an abort and a core dump: the toolkit's reason, then the
// program's own fatal error text (a window class that could not be
// created) on the standard error stream, as no box can be shown then, and
// status 1. Other messages of the toolkit are written as before.
#pragma once

namespace trumbel {

// Call before the application object is created.
void EndOnToolkitFatalMessage();

} // namespace trumbel
