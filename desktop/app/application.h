// The application object: Qt's application with the program's title and
// icon and the toolkit's texts in Spanish, the backstop for errors that
// escape an event, the reload of the separators when the desktop announces
// a locale change, and the end of the loop on SIGTERM.
#pragma once

#include <QApplication>

#include <string>

#include "core/number_formats.h"

namespace trumbel {

// The application title, derived once from the executable's path.
const std::string& Title();

class TrumbelApplication : public QApplication {
    Q_OBJECT

  public:
    // `backstopReached`, when given, is called each time an error reaches
    // the backstop in notify(), before it is reported.
    TrumbelApplication(int& argc, char** argv, void (*backstopReached)() = nullptr);
    ~TrumbelApplication() override;

    // Every event passes here: an error that escaped the handlers of our
    // own widgets (which report their own) is reported here instead of
    // unwinding Qt's event loop. A net that nothing should reach: by then
    // the error has unwound through Qt's own frames.
    bool notify(QObject* receiver, QEvent* event) override;

  signals:
    // The separators were loaded again after a locale change; a window
    // takes them from here.
    void NumberFormatsChanged(trumbel::TNumberFormats formats);

  protected:
    bool event(QEvent* event) override;

  private:
    void (*backstopReached_)();
};

} // namespace trumbel
