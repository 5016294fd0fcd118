// Ends the event loop once the first frame of a window has been painted:
// the first paint event of any widget in it queues the quit, which runs
// after the whole repaint (one synchronous pass) has been flushed.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

class QuitAtFirstFrame : public QObject {
  public:
    explicit QuitAtFirstFrame(QWidget* window) : window_(window) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!queued_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            queued_ = true;
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return false;
    }

  private:
    QWidget* window_;
    bool queued_ = false;
};
