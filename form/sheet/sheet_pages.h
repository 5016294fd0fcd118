// Purchases laid out on A4 pages: a header with the sheet's title and
// "Página N de M" (on the pupils' pages a line for their name and the date,
// the name printed when the sheet is a pupil's own), what to do and the
// rate, then a fixed number of blocks per page, none split. Pages are
// handed on as they fill, so no more than one is ever held.
#pragma once

#include <string>

#include "form/sheet/answer_block.h"
#include "form/sheet/sheet_drawing.h"

namespace trumbel::print {

constexpr int kBlocksPerPage = 3;

// The pages `blocks` purchases take; a section without purchases still has one.
int PagesFor(int blocks);

// Where finished pages go (a PDF file, a printer).
class PageSink {
  public:
    virtual ~PageSink() = default;
    virtual void AddPage(const PageDrawing& page) = 0;
};

// A sheet in sections (the exercises, their answers), each numbered on its
// own: "Ejercicios · Página 1 de 3".
class SheetComposer {
  public:
    // One section without a heading, of `totalPages` pages.
    SheetComposer(PageSink& sink, std::string title, int totalPages);

    // Ends the current section: the next block starts a page whose header
    // names `heading` ("Soluciones") beside its number within the section,
    // which takes `pages` pages. On a new sheet of paper, it starts on an odd
    // page, a blank page left before it where needed, so that in a
    // double-sided print it never shares a sheet with the section before.
    // The pages of a section for one pupil carry `pupil`'s name.
    void StartSection(std::string heading, int pages, bool onNewSheet, std::string pupil = {});
    // The block of `purchase`, headed "Compra `number`".
    void Add(const PurchaseSnapshot& purchase, int number, BlockForm form);
    // Hands on the last page, or an empty one when the section has none.
    void Finish();

  private:
    void StartPage(BlockForm form);
    void FinishPage();

    PageSink& sink_;
    std::string title_;
    std::string heading_;
    std::string pupil_;
    int totalPages_;
    int pageNumber_ = 0;
    int pagesHanded_ = 0;
    int blocksOnPage_ = 0;
    bool sectionHasPage_ = false;
    PageDrawing page_;
};

} // namespace trumbel::print
