// The module behind PdfDocument: QPdfWriter on Qt's offscreen platform, so
// no display is needed, with the sheet painter drawing each page.
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <clocale>
#include <exception>
#include <memory>

#include "ui/print/pdf_document.h"
#include "ui/print/sheet_painter.h"
#include "ui/qt/qt_text.h"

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

class QtPdfDocument final : public PdfDocument {
  public:
    QtPdfDocument(const QString& path, const PdfInfo& info) : file_(path), writer_(&file_) {
        if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return;
        writer_.setResolution(kDotsPerInch);
        writer_.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                          QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter));
        writer_.setTitle(QStringFromUtf8(info.title));
        writer_.setCreator(QStringFromUtf8(info.creator));
    }

    bool Opened(std::string& problem) const {
        problem = file_.errorString().toStdString();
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

    bool Close(std::string& problem) override {
        if (painter_.isActive())
            painter_.end();
        file_.close();
        if (file_.error() != QFileDevice::NoError) {
            problem = file_.errorString().toStdString();
            return false;
        }
        return true;
    }

  private:
    QFile file_;
    QPdfWriter writer_;
    QPainter painter_;
    SheetPainter sheet_;
};

} // namespace

} // namespace trumbel::print

extern "C" __attribute__((visibility("default"))) trumbel::print::PdfDocument*
TrumbelOpenPdf(const char* path, const trumbel::print::PdfInfo& info, std::string& problem) {
    using namespace trumbel::print;
    try {
        StartGuiOnce();
        LoadSheetFonts();
        auto document = std::make_unique<QtPdfDocument>(QString::fromLocal8Bit(path), info);
        if (!document->Opened(problem))
            return nullptr;
        return document.release();
    } catch (const std::exception& e) {
        problem = e.what();
        return nullptr;
    }
}
