// The program's entry: start-up in a fixed order, the message loop, and
// shutdown with the exit status (0 normally, 1 after a fatal error).

#include <memory>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/error_display.h"
#include "core/load_number_formats.h"
#include "app/main_window.h"
#include "app/server_switches.h"
#include "app/test_hooks.h"
#include "core/amount.h"

namespace {

using namespace trumbel;

// Shows the window and runs the loop until the window is closed, SIGTERM
// arrives or the session ends; returns the exit status.
int RunMessageLoop(TrumbelApplication& application, QWidget& mainWindow) {
    mainWindow.show();
    TestHookLoopStarting(mainWindow);
    return application.exec();
}

int RunApplication(int& argc, char** argv) {
    // Recorded before Qt sees them: Qt takes its own options out of argv.
    const std::vector<std::string> arguments(argv + 1, argv + argc);

    SetUpFloatingPoint();
    LoadNumberFormats();
    Title();
    // Checked before Qt's application object exists: a server switch must
    // end the program silently even where Qt could not start (no display)
    // or would write warnings.
    if (ServerSwitchEndsProgram(arguments))
        return 0;

    TrumbelApplication application(argc, argv);
    int status = 1;
    {
        std::unique_ptr<QWidget> mainWindow;
        try {
            mainWindow = CreateMainWindow();
            status = RunMessageLoop(application, *mainWindow);
        } catch (...) {
            ShowFatalError(DescribeCurrentException());
            status = 1;
        }
    }
    TestHookShutDown();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    try {
        return RunApplication(argc, argv);
    } catch (...) {
        ShowFatalError(DescribeCurrentException());
        return 1;
    }
}
