/*
 * Binds the platform's print key to a one-block sheet of the form. Each activation sets up a fresh
 * printer, lets `choose` accept or refuse it, and only then takes the snapshot and composes the
 * pages, which are painted on the printer through PrinterPages.
 */
#include "desktop/window/print_shortcut.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QShortcut>

#include "desktop/print/sheet_painter.h"
#include "desktop/widgets/error_hook.h"
#include "desktop/window/trumbel_window.h"
#include "form/model/purchase_snapshot.h"
#include "form/sheet/sheet_pages.h"

namespace trumbel {

namespace {

constexpr const char* kSheetTitle = "La vuelta en euros";

class PrinterPages final : public print::PageSink {
  public:
    explicit PrinterPages(QPrinter& printer) : printer_(printer) {}

    void AddPage(const print::PageDrawing& page) override {
        // Beginning the painter opens the first page itself, so newPage is called only from the
        // second on.
        if (!painter_.isActive()) {
            if (!painter_.begin(&printer_))
                return;
        } else {
            printer_.newPage();
        }
        // Dots per inch over 25.4 gives dots per millimetre: 600 dpi is about 23.6.
        sheet_.Paint(painter_, page, printer_.resolution() / 25.4);
    }

  private:
    QPrinter& printer_;
    // Its destructor ends the print job when PrintForm returns, while the caller's printer still
    // lives.
    QPainter painter_;
    print::SheetPainter sheet_;
};

void PrintForm(const TrumbelForm& form, QPrinter& printer) {
    print::LoadSheetFonts();
    PrinterPages pages(printer);
    print::SheetComposer sheet(pages, kSheetTitle, 1);
    sheet.Add(TakeSnapshot(form), 1, print::BlockForm::AnswerKey);
    sheet.Finish();
}

} // namespace

bool AskWithPrintDialog(QPrinter& printer, QWidget* parent) {
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

void InstallPrintShortcut(TTrumbel& window, PrinterChoice choose) {
    auto* shortcut = new QShortcut(QKeySequence::Print, &window);
    // `choose` is copied because the connection outlives this call.
    QObject::connect(shortcut, &QShortcut::activated, &window, [&window, choose] {
        GuardedCall([&] {
            QPrinter printer(QPrinter::HighResolution);
            printer.setFullPage(true);
            printer.setPageSize(QPageSize(QPageSize::A4));
            printer.setDocName(QString::fromUtf8(kSheetTitle));
            printer.setCreator(QStringLiteral("Trumbel"));
            if (choose(printer, &window))
                PrintForm(window.Form(), printer);
        });
    });
}

} // namespace trumbel
