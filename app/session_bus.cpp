#include "desktop/app/session_bus.h"

#include <sys/stat.h>

#include <cstdlib>
#include <string>

namespace trumbel {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

// The per-user bus a session manager runs, where the bus library looks
// when no address is given.
bool UserBusExists() {
    if (!IsSet("XDG_RUNTIME_DIR"))
        return false;
    const std::string path = std::string(std::getenv("XDG_RUNTIME_DIR")) + "/bus";
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISSOCK(status.st_mode);
}

// An address of no known transport: every connection to it fails at once,
// quietly, and nothing is started.
constexpr const char* kNoBus = "disabled:";

} // namespace

void UseOnlyTheDesktopsSessionBus() {
    if (IsSet("DBUS_SESSION_BUS_ADDRESS") || UserBusExists())
        return;
    setenv("DBUS_SESSION_BUS_ADDRESS", kNoBus, 1);
}

} // namespace trumbel
