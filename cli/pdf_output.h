// vuelta's printed sheet: purchases as blocks on A4 pages of a PDF file,
// through the PDF module, which is loaded only when a sheet is asked for.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "form/model/purchase_snapshot.h"
#include "form/sheet/pdf_document.h"
#include "form/sheet/sheet_pages.h"

namespace trumbel::vuelta {

class PdfOutput {
  public:
    PdfOutput();
    ~PdfOutput();

    // Creates the file; false with a Spanish message when it cannot.
    bool Open(const std::string& path, const std::string& title, std::string& problem);
    // Starts a part of the sheet of `blocks` purchases, numbered on its own
    // pages under `heading` (none for an answer key alone); on a new sheet
    // of paper when `onNewSheet`.
    void StartSection(const std::string& heading, int blocks, bool onNewSheet);
    void Add(const PurchaseSnapshot& purchase, print::BlockForm form);
    // Replaces the file with the sheet; false with a Spanish message when
    // the sheet was not written completely, the file then left as it was.
    bool Close(std::string& problem);

  private:
    void* module_ = nullptr;
    std::unique_ptr<print::PdfDocument> document_;
    std::optional<print::SheetComposer> composer_;
    std::string path_;
    std::string title_;
    int number_ = 0;
};

} // namespace trumbel::vuelta
