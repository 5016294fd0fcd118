#include "desktop/app/message_box.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <chrono>
#include <cstdio>
#include <utility>

namespace trumbel {

namespace {

// With a screen reader listening to the keyboard, the toolkit holds each
// key until the screen reader says whether it took it (a tenth of a second
// at most), then hands it on to the widget it was for; a key whose widget
// is gone by then is lost and never freed. The release of the key that
// closes the box is still held as the box closes: the box goes a while
// later, or as the program ends.
constexpr std::chrono::seconds kScreenReaderAnswer{1};

void DeleteOnceTheScreenReaderAnswered(QWidget* box) {
    QTimer::singleShot(kScreenReaderAnswer, box, &QObject::deleteLater);
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, box, &QObject::deleteLater);
}

int ShowQtBox(const std::string& text, const std::string& caption, unsigned /*style*/) {
    if (!qApp) { // too early for any window: the standard error stream is all there is
        WriteBoxToStandardError(text, caption);
        return kOkButton;
    }
    auto* box = new QMessageBox(QMessageBox::Critical, QString::fromStdString(caption),
                                QString::fromStdString(text), QMessageBox::Ok);
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    DeleteOnceTheScreenReaderAnswered(box);
    return kOkButton;
}

MessageBoxFunction& CurrentBox() {
    static MessageBoxFunction box = ShowQtBox;
    return box;
}

} // namespace

MessageBoxFunction SetMessageBoxFunction(MessageBoxFunction function) {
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
    if (active)
        active->activateWindow();
    return button;
}

} // namespace trumbel
