// The program's entry: start-up in a fixed order, the message loop, and
// shutdown with the exit status (0 normally, 1 after a fatal error).

#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "core/amount.h"
#include "core/load_number_formats.h"
#include "core/locale_warning.h"
#include "desktop/app/application.h"
#include "desktop/app/error_display.h"
#include "desktop/app/main_window.h"
#include "desktop/app/program_hooks.h"
#include "desktop/app/server_switches.h"
#include "desktop/app/session_bus.h"
#include "desktop/app/teardown_limit.h"
#include "desktop/app/termination.h"
#include "desktop/app/toolkit_failure.h"

namespace {

using namespace trumbel;

// Far above a teardown's time on a loaded machine.
constexpr std::chrono::seconds kTeardownLimit{10};

// Shows the window and runs the loop until the window is closed, SIGTERM
// arrives or the session ends; returns the exit status.
int RunMessageLoop(TrumbelApplication& application, QWidget& mainWindow,
                   const ProgramHooks& hooks) {
    mainWindow.show();
    if (hooks.loopStarting)
        hooks.loopStarting(mainWindow);
    return application.exec();
}

int RunApplication(int argc, char** argv, const ProgramHooks& hooks) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);

    SetUpFloatingPoint();
    LoadNumberFormats();
    Title();
    // Checked before Qt's application object exists: a server switch must
    // end the program silently even where Qt could not start (no display)
    // or would write warnings.
    if (ServerSwitchEndsProgram(arguments))
        return 0;
    WarnWhenLocaleMissing("trumbel", std::cerr);

    // The program's arguments are its switches and nothing else: Qt gets
    // only the program's name, so none of its own options (-reverse,
    // -stylesheet, -platform ...) acts.
    int toolkitArgc = 1;
    char* toolkitArgv[] = {argv[0], nullptr};
    UseOnlyTheDesktopsSessionBus();
    EndOnToolkitFatalMessage();
    TrumbelApplication application(toolkitArgc, toolkitArgv, hooks.backstopReached);
    int status = 1;
    {
        std::unique_ptr<QWidget> mainWindow;
        try {
            if (hooks.beforeWindowCreation)
                hooks.beforeWindowCreation();
            mainWindow = CreateMainWindow();
            status = RunMessageLoop(application, *mainWindow, hooks);
        } catch (...) {
            ShowFatalError(DescribeCurrentException());
            status = 1;
        }
    }
    if (hooks.shutDown)
        hooks.shutDown();
    // The application object's teardown follows; it takes milliseconds,
    // but on Wayland it can hang for good.
    EndProcessAfter(kTeardownLimit, status);
    return status;
}

} // namespace

int main(int argc, char** argv) {
    // First of all: a session that ends while the program starts must not
    // kill it half way.
    CatchTerminationSignals();
    try {
        return RunApplication(argc, argv, HooksOfThisBuild());
    } catch (...) {
        ShowFatalError(DescribeCurrentException());
        return 1;
    }
}
