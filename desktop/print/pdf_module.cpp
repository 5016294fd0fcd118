// The module behind PdfDocument: QPdfWriter on Qt's offscreen platform, so
// no display is needed, with the sheet painter drawing each page.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <cerrno>
#include <clocale>
#include <exception>
#include <memory>

#include "desktop/print/sheet_painter.h"
#include "desktop/widgets/qt_text.h"
#include "form/sheet/pdf_document.h"

namespace trumbel::print {

namespace {

constexpr int kDotsPerInch = 1200;

// Qt's own warnings are no part of the program's messages.
void Silence(QtMsgType, const QMessageLogContext&, const QString&) {}

// One application object for the process, on the offscreen platform
// whatever the environment says, keeping the process's C locale as it was.
// It is never destroyed: it lives until the process ends, after the module's
// own statics could have gone.
void StartGuiOnce() {
    if (QGuiApplication::instance())
        return;
    qInstallMessageHandler(Silence);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::string locale = std::setlocale(LC_ALL, nullptr);
    static int argc = 1;
    static char name[] = "vuelta";
    static char* argv[] = {name, nullptr};
    new QGuiApplication(argc, argv);
    std::setlocale(LC_ALL, locale.c_str());
}

// The open file the document goes to, which keeps the system's error
// number of the first failure: the toolkit's own texts for them are English
// whatever the user's language.
class SheetFile final : public QFile {
  public:
    bool Open(int descriptor) {
        errno = 0;
        const bool opened = open(descriptor, QIODevice::WriteOnly, QFileDevice::DontCloseHandle);
        if (!opened)
            Note(errno);
        return opened;
    }

    // Writes out what is still buffered; false when anything was lost.
    bool Finish() {
        errno = 0;
        if (!flush())
            Note(errno);
        return systemError_ == 0 && error() == QFileDevice::NoError;
    }

    WriteProblem Problem() const { return {systemError_, errorString().toStdString()}; }

  protected:
    // A write that stores fewer bytes than it was given loses the rest: the
    // document is then failed, even though its writer carries on.
    qint64 writeData(const char* data, qint64 length) override {
        errno = 0;
        const qint64 written = QFile::writeData(data, length);
        if (written != length)
            Note(errno != 0 ? errno : EIO);
        return written;
    }

  private:
    void Note(int error) {
        if (systemError_ == 0)
            systemError_ = error;
    }

    int systemError_ = 0;
};

class QtPdfDocument final : public PdfDocument {
  public:
    QtPdfDocument(int descriptor, const PdfInfo& info) : writer_(&file_) {
        if (!file_.Open(descriptor))
            return;
        writer_.setResolution(kDotsPerInch);
        writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer_.setTitle(QStringFromUtf8(info.title));
        writer_.setCreator(QStringFromUtf8(info.creator));
    }

    bool Opened(WriteProblem& problem) const {
        problem = file_.Problem();
        return file_.isOpen();
    }

    void AddPage(const PageDrawing& page) override {
        if (!painter_.isActive()) {
            if (!painter_.begin(&writer_))
                return;
        } else {
            writer_.newPage();
        }
        sheet_.Paint(painter_, page, kDotsPerInch / 25.4);
    }

    bool Close(WriteProblem& problem) override {
        if (painter_.isActive())
            painter_.end();
        if (!file_.Finish()) {
            problem = file_.Problem();
            return false;
        }
        return true;
    }

  private:
    SheetFile file_;
    QPdfWriter writer_;
    QPainter painter_;
    SheetPainter sheet_;
};

} // namespace

} // namespace trumbel::print

extern "C" __attribute__((visibility("default"))) trumbel::print::PdfDocument*
TrumbelOpenPdf(int descriptor, const trumbel::print::PdfInfo& info,
               trumbel::print::WriteProblem& problem) {
    using namespace trumbel::print;
    try {
        StartGuiOnce();
        LoadSheetFonts();
        auto document = std::make_unique<QtPdfDocument>(descriptor, info);
        if (!document->Opened(problem))
            return nullptr;
        return document.release();
    } catch (const std::exception& e) {
        problem = {0, e.what()};
        return nullptr;
    }
}

extern "C" __attribute__((visibility("default"))) long
TrumbelUndrawableCharacter(const char* utf8, trumbel::print::WriteProblem& problem) {
    using namespace trumbel::print;
    try {
        StartGuiOnce();
        return long(UndrawableCharacter(utf8).value_or(0));
    } catch (const std::exception& e) {
        problem = {0, e.what()};
        return -1;
    }
}
