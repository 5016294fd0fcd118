/*
 * Every box goes through one replaceable function held in CurrentBox. Unless another has been
 * installed, DefaultBox handles it: it appends to a log file if the environment names one, writes
 * to standard error while no QApplication exists, and otherwise shows a modal Qt box.
 * ShowAppMessage adds the return of activation to the window that had it.
 */
#include "app/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace trumbel {

namespace {

int AppendToLog(const char* logPath, const std::string& text, const std::string& caption,
                unsigned style) {
    if (std::FILE* log = std::fopen(logPath, "a")) {
        // Caption "Error" with style 16 starts the entry with "[Error] 0x10"; the "--" line ends
        // it, as the text may span several lines.
        std::fprintf(log, "[%s] 0x%X\n%s\n--\n", caption.c_str(), style, text.c_str());
        std::fclose(log);
    }
    return kOkButton;
}

int ShowQtBox(const std::string& text, const std::string& caption, unsigned /*style*/) {
    if (!qApp) { // too early for any window: the standard error stream is all there is
        WriteBoxToStandardError(text, caption);
        return kOkButton;
    }
    QMessageBox box(QMessageBox::Critical, QString::fromStdString(caption),
                    QString::fromStdString(text), QMessageBox::Ok);
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
    return kOkButton;
}

int DefaultBox(const std::string& text, const std::string& caption, unsigned style) {
    // A variable that is set but empty counts as not set.
    if (const char* logPath = std::getenv("TRUMBEL_MESSAGE_LOG"); logPath && *logPath)
        return AppendToLog(logPath, text, caption, style);
    return ShowQtBox(text, caption, style);
}

MessageBoxFunction& CurrentBox() {
    // Local to the function, so it is initialised on first use, whatever the order of static
    // initialisation elsewhere.
    static MessageBoxFunction box = DefaultBox;
    return box;
}

} // namespace

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) {
    // The old function goes back to the caller, who can reinstall it later.
    return std::exchange(CurrentBox(), std::move(function));
}

int ShowMessageBox(const std::string& text, const std::string& caption, unsigned style) {
    return CurrentBox()(text, caption, style);
}

void WriteBoxToStandardError(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s\n%s\n", caption.c_str(), text.c_str());
    std::fflush(stderr);
}

int ShowAppMessage(const std::string& text, const std::string& caption, unsigned style) {
    // Application modality disables the other windows while the box is up;
    // the activation is given back explicitly, as the window manager may not.
    QPointer<QWidget> active = QApplication::activeWindow();
    int button = ShowMessageBox(text, caption, style);
    // The box may run its own event loop, during which the widget can be destroyed; the QPointer
    // is then null.
    if (active)
        active->activateWindow();
    return button;
}

} // namespace trumbel
