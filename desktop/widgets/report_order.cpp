/*
 * Gathers callbacks in one shared queue and runs them together in a single queued call on the
 * application object. The first callback posts that call, and later ones join it until it runs.
 */
#include "desktop/widgets/report_order.h"

#include <QCoreApplication>
#include <QPointer>

#include <utility>
#include <vector>

namespace trumbel {

namespace {

struct Pending {
    std::vector<std::function<void()>> arriving;
    std::vector<std::function<void()>> departing;
    std::vector<std::pair<QPointer<QObject>, std::function<void()>>> after;
    bool posted = false;
};

Pending& Queue() {
    static Pending pending;
    return pending;
}

// Emptying the queue first also clears `posted`, so a callback that adds another posts a new call
// and never grows a list being walked.
void Release() {
    // What the releases hold back anew goes out in the next turn.
    Pending batch = std::exchange(Queue(), Pending{});
    for (auto& release : batch.arriving)
        release();
    for (auto& release : batch.departing)
        release();
    for (auto& [context, action] : batch.after)
        if (context)
            action();
}

void PostRelease() {
    // Without an application the callbacks stay queued until a later addition can post.
    if (Queue().posted || !qApp)
        return;
    Queue().posted = true;
    QMetaObject::invokeMethod(qApp, &Release, Qt::QueuedConnection);
}

} // namespace

void ReleaseWhenIdle(HeldReports kind, std::function<void()> release) {
    auto& list = kind == HeldReports::Arriving ? Queue().arriving : Queue().departing;
    list.push_back(std::move(release));
    PostRelease();
}

void AfterHeldReports(QObject* context, std::function<void()> action) {
    Queue().after.emplace_back(context, std::move(action));
    PostRelease();
}

} // namespace trumbel
