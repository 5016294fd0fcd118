// The desktop's message bus is used when the desktop provides one. Without
// one, the bus library would start a bus of its own for every start of the
// program (a daemon left running after it ends, files written under the
// home folder); the program asks it not to.
#pragma once

namespace trumbel {

// Call before the application object is created, while no other thread
// runs: it may set DBUS_SESSION_BUS_ADDRESS in the environment.
void UseOnlyTheDesktopsSessionBus();

} // namespace trumbel
