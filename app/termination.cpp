/*
 * Turns termination signals into an ordinary exit from Qt's event loop. The handler writes a byte
 * to one end of a socket pair, and a notifier on the other end calls exit from normal code, where
 * Qt may be used.
 */
#include "desktop/app/termination.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

namespace trumbel {

namespace {

int signalPipe[2] = {-1, -1};

constexpr int kSessionEndSignals[] = {SIGTERM, SIGHUP, SIGINT};

void OnSessionEnd(int) {
    const char byte = 1;
    [[maybe_unused]] ssize_t written = write(signalPipe[0], &byte, 1);
}

void CatchUnlessIgnored(int signal) {
    struct sigaction previous {};
    // A signal the parent process set to be ignored, as nohup does with SIGHUP, stays ignored.
    if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler == SIG_IGN)
        return;
    struct sigaction action {};
    action.sa_handler = OnSessionEnd;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(signal, &action, nullptr);
}

} // namespace

void CatchTerminationSignals() {
    // A second call finds the pair open and changes nothing.
    if (signalPipe[0] >= 0)
        return;
    if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, signalPipe) != 0)
        return;
    // With a full buffer the handler's write fails at once instead of blocking; bytes already
    // waiting are enough to wake the notifier.
    fcntl(signalPipe[0], F_SETFL, O_NONBLOCK);
    for (int signal : kSessionEndSignals)
        CatchUnlessIgnored(signal);
}

void EndLoopOnTermination(QCoreApplication& application) {
    CatchTerminationSignals();
    if (signalPipe[1] < 0)
        return;
    auto* notifier = new QSocketNotifier(signalPipe[1], QSocketNotifier::Read, &application);
    QObject::connect(notifier, &QSocketNotifier::activated, &application, [] {
        char byte;
        [[maybe_unused]] ssize_t read_ = read(signalPipe[1], &byte, 1);
        QCoreApplication::exit(0);
    });
}

} // namespace trumbel
