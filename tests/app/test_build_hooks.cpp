// The hooks of the tests' build of the program, which lets tests of the
// real executable reach its error and shutdown paths. The program that
// ships has none of this.
//
// TRUMBEL_MESSAGE_LOG=FILE: every message box is appended to FILE instead
// of being shown, and answered as if OK had been pressed:
//     [<caption>] 0x<style in hex>
//     <text, one or more lines>
//     --
// TRUMBEL_TEST_HOOK: a comma-separated list of
//   fail-window-creation  window creation raises an error (fatal box, status 1)
//   fail-in-event         once the loop runs, an object outside the window
//                         raises EOverflow from its event handler (error box,
//                         reported by the backstop), then the main window
//                         closes
//   announce              "running" on standard output once the loop runs,
//                         "shut down" after the window is destroyed
// An error that reaches the application's backstop is always marked with
// the line "backstop reached" on standard error.
#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/errors.h"
#include "desktop/app/message_box.h"
#include "desktop/app/program_hooks.h"

namespace trumbel {

namespace {

bool HookRequested(const std::string& name) {
    const char* hooks = std::getenv("TRUMBEL_TEST_HOOK");
    if (!hooks)
        return false;
    const std::string list = std::string(",") + hooks + ",";
    return list.find("," + name + ",") != std::string::npos;
}

void LogBoxesTo(std::string path) {
    SetMessageBoxFunction(
        [path](const std::string& text, const std::string& caption, unsigned style) {
            if (std::FILE* log = std::fopen(path.c_str(), "a")) {
                std::fprintf(log, "[%s] 0x%X\n%s\n--\n", caption.c_str(), style, text.c_str());
                std::fclose(log);
            }
            return kOkButton;
        });
}

// An object whose event handler fails: no widget guard stands between it
// and the application's backstop.
class FailingReceiver : public QObject {
  protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User)
            throw EOverflow();
        return QObject::event(event);
    }
};

void Announce(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
}

void FailWindowCreation() {
    throw EConvertError(NotAValidInteger("window"));
}

void LoopStarting(QWidget& mainWindow) {
    if (HookRequested("announce"))
        QMetaObject::invokeMethod(
            qApp, [] { Announce("running"); }, Qt::QueuedConnection);
    if (HookRequested("fail-in-event")) {
        auto* receiver = new FailingReceiver;
        receiver->setParent(qApp);
        QCoreApplication::postEvent(receiver, new QEvent(QEvent::User));
        QPointer<QWidget> window = &mainWindow;
        QMetaObject::invokeMethod(
            qApp,
            [window] {
                if (window)
                    window->close();
            },
            Qt::QueuedConnection);
    }
}

void MarkBackstop() {
    std::fputs("backstop reached\n", stderr);
    std::fflush(stderr);
}

void ShutDown() {
    if (HookRequested("announce"))
        Announce("shut down");
}

} // namespace

// Called first thing in main(), so the message log is in place before
// anything can show a box.
ProgramHooks HooksOfThisBuild() {
    if (const char* log = std::getenv("TRUMBEL_MESSAGE_LOG"); log && *log)
        LogBoxesTo(log);
    ProgramHooks hooks;
    if (HookRequested("fail-window-creation"))
        hooks.beforeWindowCreation = FailWindowCreation;
    hooks.loopStarting = LoopStarting;
    hooks.backstopReached = MarkBackstop;
    hooks.shutDown = ShutDown;
    return hooks;
}

} // namespace trumbel
