// The points at which a build of the program made for its tests steps in:
// to fail on purpose, to say when the loop runs and ends, and to mark an
// error that reached the application's backstop. The program that ships
// leaves every one empty; the code behind them lives with the tests and is
// linked only into their build of the program.
#pragma once

class QWidget;

namespace trumbel {

struct ProgramHooks {
    // Before the main window is created; may raise an error.
    void (*beforeWindowCreation)() = nullptr;
    // Once the main window shows, before the message loop runs.
    void (*loopStarting)(QWidget& mainWindow) = nullptr;
    // An error escaped every guard of the widgets and reached the backstop.
    void (*backstopReached)() = nullptr;
    // After the main window has been destroyed.
    void (*shutDown)() = nullptr;
};

// The hooks of the build being run, asked for first thing in main(). Each
// executable defines it once: the program that ships returns no hooks.
ProgramHooks HooksOfThisBuild();

} // namespace trumbel
