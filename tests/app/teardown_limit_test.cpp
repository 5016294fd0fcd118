#include "desktop/app/teardown_limit.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

namespace trumbel {
namespace {

using namespace std::chrono_literals;

// A teardown stuck for good still ends the process, with the status the
// loop gave.
TEST(TeardownLimitDeathTest, EndsAStuckTeardownWithTheLoopsStatus) {
    EXPECT_EXIT(
        {
            EndProcessAfter(50ms, 3);
            for (;;)
                pause();
        },
        testing::ExitedWithCode(3), "el cierre no terminó");
}

// A teardown that finishes in time ends the process as it would have.
TEST(TeardownLimitDeathTest, LeavesATeardownThatFinishesInTime) {
    EXPECT_EXIT(
        {
            EndProcessAfter(60s, 3);
            std::exit(0);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace trumbel
