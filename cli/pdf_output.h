// vuelta's printed sheet: purchases as blocks on A4 pages of a PDF file,
// through the PDF module, which is loaded only when a sheet is asked for.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cli/sheet_target.h"
#include "form/model/purchase_snapshot.h"
#include "form/sheet/pdf_document.h"
#include "form/sheet/sheet_pages.h"

namespace trumbel::vuelta {

// The first character of `utf8` that the sheet's fonts cannot draw, or none;
// none with a message in `problem` when the PDF module cannot tell.
std::optional<char32_t> UndrawableCharacter(const std::string& utf8, std::string& problem);

class PdfOutput {
  public:
    PdfOutput();
    ~PdfOutput();

    // Opens the target; false with a Spanish message when it cannot be.
    bool Open(const std::string& path, const std::string& title, std::string& problem);
    // Starts a part of the sheet of `blocks` purchases, numbered on its own
    // pages under `heading` (none for an answer key alone), for `pupil`
    // when given; on a new sheet of paper when `onNewSheet`.
    void StartSection(const std::string& heading, int blocks, bool onNewSheet,
                      const std::string& pupil = {});
    void Add(const PurchaseSnapshot& purchase, print::BlockForm form);
    // Ends every sheet of `outputs` and replaces their targets together,
    // only when all were written completely; false with a Spanish message
    // otherwise, every target then left as it was (see SheetTarget).
    static bool ReplaceAll(const std::vector<PdfOutput*>& outputs, std::string& problem);

  private:
    bool Close(std::string& problem);

    SheetTarget target_;
    std::unique_ptr<print::PdfDocument> document_;
    std::optional<print::SheetComposer> composer_;
    std::string title_;
    int number_ = 0;
};

} // namespace trumbel::vuelta
