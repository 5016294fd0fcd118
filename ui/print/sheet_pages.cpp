/*
 * Turns a stream of purchases into finished pages and passes each to the sink as soon as it is
 * full. Add opens a page when none holds blocks, places the block by its position and closes the
 * page once it has kBlocksPerPage. Finish must follow the last Add, or a partly filled page never
 * reaches the sink.
 */
#include "ui/print/sheet_pages.h"

namespace trumbel::print {

namespace {

constexpr double kLeft = 15;
constexpr double kWidth = 180;
constexpr double kFirstBlockTop = 24;

} // namespace

// Rounds up: 6 blocks give 11 / 6 = 1 page, 7 give 12 / 6 = 2.
int PagesFor(int blocks) {
    return blocks <= 0 ? 1 : (blocks + kBlocksPerPage - 1) / kBlocksPerPage;
}

SheetComposer::SheetComposer(PageSink& sink, std::string title, int totalPages)
    : sink_(sink), title_(std::move(title)), totalPages_(totalPages) {}

void SheetComposer::StartSection(std::string heading) {
    // With no blocks since the previous heading, this emits a page with only its header.
    Finish();
    heading_ = std::move(heading);
    sectionHasPage_ = false;
}

void SheetComposer::Add(const PrintedPurchase& purchase, BlockForm form) {
    if (blocksOnPage_ == 0)
        StartPage();
    AddBlock(page_.items, purchase, form, kFirstBlockTop + blocksOnPage_ * kBlockHeight);
    if (++blocksOnPage_ == kBlocksPerPage)
        FinishPage();
}

void SheetComposer::Finish() {
    if (!sectionHasPage_)
        StartPage();
    if (blocksOnPage_ > 0 || !page_.items.empty())
        FinishPage();
}

void SheetComposer::StartPage() {
    page_ = PageDrawing{};
    sectionHasPage_ = true;
    ++pageNumber_;
    page_.items.emplace_back(std::in_place_type<SheetText>,
                             SheetText{{kLeft, 10, 125, 9}, title_, 16, true});
    std::string number =
        "Página " + std::to_string(pageNumber_) + " de " + std::to_string(totalPages_);
    if (!heading_.empty())
        number = heading_ + " · " + number;
    page_.items.push_back(SheetText{
        {kLeft + 125, 10, kWidth - 125, 9}, number, 10, false, Ink::Black, TextAlign::Right});
    page_.items.emplace_back(std::in_place_type<SheetRule>, SheetRule{{kLeft, 20.5, kWidth, 0}});
}

void SheetComposer::FinishPage() {
    sink_.AddPage(page_);
    page_ = PageDrawing{};
    blocksOnPage_ = 0;
}

} // namespace trumbel::print
