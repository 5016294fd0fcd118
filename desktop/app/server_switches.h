// The two command-line switches the program acts on. Everything else on the
// command line is ignored.
#pragma once

#include <string>
#include <vector>

namespace trumbel {

// True when the arguments (the program's own name excluded) ask the program
// to end at once: a switch "REGSERVER" or "UNREGSERVER" is present and no
// switch "AUTOMATION" or "EMBEDDING" cancels it. A switch is an argument
// starting with "-" or "/" whose rest matches the name as a whole, letters
// a-z compared without regard to case.
bool ServerSwitchEndsProgram(const std::vector<std::string>& arguments);

} // namespace trumbel
