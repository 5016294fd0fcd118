// vuelta's printed sheet: purchases as blocks on A4 pages of a PDF file,
// through the PDF module, which is loaded only when a sheet is asked for.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "cli/purchase.h"
#include "core/change_view.h"
#include "ui/print/pdf_document.h"
#include "ui/print/sheet_pages.h"

namespace trumbel::vuelta {

class PdfOutput {
  public:
    PdfOutput();
    ~PdfOutput();

    // Creates the file; false with a Spanish message when it cannot.
    bool Open(const std::string& path, const std::string& title, std::string& problem);
    // The sheet holds `blocks` purchases, once, or twice for a worksheet
    // (exercises, then their answers).
    void Begin(int blocks, bool worksheet);
    // Starts the pages of the answers of a worksheet.
    void StartAnswers();
    void Add(const PurchaseOutcome& outcome, CurrencyButton currency, bool coinsOnly,
             print::BlockForm form);
    // False with a Spanish message when the file was not written completely.
    bool Close(std::string& problem);

  private:
    void* module_ = nullptr;
    std::unique_ptr<print::PdfDocument> document_;
    std::optional<print::SheetComposer> composer_;
    std::string title_;
    int number_ = 0;
};

// The block of a purchase as vuelta computed it: the texts as --json gives them.
print::PrintedPurchase PrintedFrom(const PurchaseOutcome& outcome, CurrencyButton currency,
                                   bool coinsOnly, int number);

} // namespace trumbel::vuelta
