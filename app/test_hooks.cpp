/*
 * Lets an environment variable trigger failures and progress lines at fixed points of the
 * program's run. Work for the running loop is posted to Qt's event queue rather than done at once,
 * so it happens only when events are processed.
 */
#include "app/test_hooks.h"

#ifdef TRUMBEL_TEST_HOOKS

#include <QCoreApplication>
#include <QEvent>
#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/errors.h"

namespace trumbel {

namespace {

bool HookRequested(const std::string& name) {
    const char* hooks = std::getenv("TRUMBEL_TEST_HOOK");
    if (!hooks)
        return false;
    // Commas at both ends let a search for ",announce," match a whole entry at any position, but
    // not part of a longer name.
    const std::string list = std::string(",") + hooks + ",";
    return list.find("," + name + ",") != std::string::npos;
}

// An object whose event handler fails, to reach the application's backstop.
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
    // Flushed at once, so a reader on a pipe sees the line while the program is still running.
    std::fflush(stdout);
}

} // namespace

void TestHookBeforeWindowCreation() {
    if (HookRequested("fail-window-creation"))
        throw EConvertError(NotAValidInteger("window"));
}

void TestHookLoopStarting(QWidget& mainWindow) {
    if (HookRequested("announce"))
        QMetaObject::invokeMethod(
            qApp, [] { Announce("running"); }, Qt::QueuedConnection);
    if (HookRequested("fail-in-event")) {
        auto* receiver = new FailingReceiver;
        receiver->setParent(qApp);
        // Posted before the close request below; Qt delivers events of equal priority in posting
        // order, so the failure comes first.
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

void TestHookShutDown() {
    if (HookRequested("announce"))
        Announce("shut down");
}

} // namespace trumbel

#else

namespace trumbel {
// Empty versions let callers use the hooks without conditional compilation.
void TestHookBeforeWindowCreation() {}
void TestHookLoopStarting(QWidget&) {}
void TestHookShutDown() {}
} // namespace trumbel

#endif
