// Hooks that let tests of the real executable reach the frame's error and
// shutdown paths. They exist only in builds configured with
// TRUMBEL_TEST_HOOKS (on when the tests are built); elsewhere they do
// nothing. The environment variable TRUMBEL_TEST_HOOK holds a
// comma-separated list of:
//   fail-window-creation  window creation raises an error (fatal box, status 1)
//   fail-in-event         once the loop runs, an event handler raises
//                         EOverflow (error box), then the main window closes
//   announce              "running" on standard output once the loop runs,
//                         "shut down" after the window is destroyed
#pragma once

class QWidget;

namespace trumbel {

void TestHookBeforeWindowCreation();
void TestHookLoopStarting(QWidget& mainWindow);
void TestHookShutDown();

} // namespace trumbel
