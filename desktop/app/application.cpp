#include "desktop/app/application.h"

#include <QIcon>

#include <clocale>

#include "core/load_number_formats.h"
#include "desktop/app/error_display.h"
#include "desktop/app/termination.h"
#include "desktop/app/title.h"
#include "desktop/app/toolkit_texts.h"
#include "desktop/widgets/error_hook.h"
#include "desktop/window/decoded_picture.h"

namespace trumbel {

const std::string& Title() {
    static const std::string title = TitleFromPath(ExecutablePath());
    return title;
}

namespace {

constexpr const char* kIconResource = ":/art/trumbel.png";

void SetTitleAndIcon() {
    const QString title = QString::fromStdString(Title());
    // The application name becomes the window class the desktop groups the
    // task bar entry by. The display name is left unset: Qt would append it
    // to every window caption, and the main window's caption is its own.
    QApplication::setApplicationName(title);
    QApplication::setApplicationVersion(QStringLiteral(TRUMBEL_VERSION));
    QGuiApplication::setDesktopFileName(title);
    // From the pixels the build decoded: an icon made from the file would
    // decode it at once, setting up the toolkit's image readers for it.
    const QPixmap icon = LoadPicture(kIconResource);
    if (!icon.isNull())
        QApplication::setWindowIcon(QIcon(icon));
}

} // namespace

TrumbelApplication::TrumbelApplication(int& argc, char** argv, void (*backstopReached)())
    : QApplication(argc, argv), backstopReached_(backstopReached) {
    // Qt's constructor switched the C library to the user's locale; number
    // conversions must not follow it.
    std::setlocale(LC_NUMERIC, "C");
    SetTitleAndIcon();
    UseSpanishToolkitTexts(*this);
    SetErrorReporter(ReportCurrentException);
    EndLoopOnTermination(*this);
}

TrumbelApplication::~TrumbelApplication() {
    SetErrorReporter(nullptr);
}

bool TrumbelApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        if (backstopReached_)
            backstopReached_();
        ReportCurrentException();
        return true;
    }
}

bool TrumbelApplication::event(QEvent* event) {
    if (event->type() == QEvent::LocaleChange) {
        LoadNumberFormats();
        emit NumberFormatsChanged(NumberFormats);
    }
    return QApplication::event(event);
}

} // namespace trumbel
