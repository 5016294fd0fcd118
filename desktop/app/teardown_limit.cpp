#include "desktop/app/teardown_limit.h"

#include <thread>

#include <unistd.h>

namespace trumbel {

void EndProcessAfter(std::chrono::milliseconds limit, int status) {
    std::thread([limit, status] {
        std::this_thread::sleep_for(limit);
        // Said for whoever reads the session's log, and written without
        // the standard streams or exit handlers: the stuck teardown may
        // hold what they need.
        static constexpr char kSaid[] =
            "trumbel: el cierre no terminó; el programa acaba igualmente\n";
        [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kSaid, sizeof kSaid - 1);
        _exit(status);
    }).detach();
}

} // namespace trumbel
