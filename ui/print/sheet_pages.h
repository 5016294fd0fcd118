// Purchases laid out on A4 pages: a header with the sheet's title and
// "Página N de M", then a fixed number of blocks per page, none split. Pages
// are handed on as they fill, so no more than one is ever held.
#pragma once

#include <string>

#include "ui/print/answer_block.h"
#include "ui/print/sheet_drawing.h"

namespace trumbel::print {

constexpr int kBlocksPerPage = 6;

// The pages `blocks` purchases take; a section without purchases still has one.
int PagesFor(int blocks);

// Where finished pages go (a PDF file, a printer).
class PageSink {
  public:
    virtual ~PageSink() = default;
    virtual void AddPage(const PageDrawing& page) = 0;
};

class SheetComposer {
  public:
    // `totalPages` is what the headers announce.
    SheetComposer(PageSink& sink, std::string title, int totalPages);

    // Ends the current page: the next block starts a page whose header
    // names `heading` ("Soluciones") beside the page number.
    void StartSection(std::string heading);
    void Add(const PrintedPurchase& purchase, BlockForm form);
    // Hands on the last page, or an empty one when the section has none.
    void Finish();

  private:
    void StartPage();
    void FinishPage();

    PageSink& sink_;
    std::string title_;
    std::string heading_;
    int totalPages_;
    int pageNumber_ = 0;
    int blocksOnPage_ = 0;
    bool sectionHasPage_ = false;
    PageDrawing page_;
};

} // namespace trumbel::print
