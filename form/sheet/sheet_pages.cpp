#include "form/sheet/sheet_pages.h"

namespace trumbel::print {

namespace {

constexpr double kLeft = 15;
constexpr double kWidth = 180;
constexpr double kFirstBlockTop = 33;
constexpr double kSmallestTitlePoints = 11;

// A line to write on after `label`, from `left` to `right`.
void AddWritingLine(PageDrawing& page, const char* label, double left, double labelWidth,
                    double right) {
    page.items.emplace_back(std::in_place_type<SheetText>,
                            SheetText{{left, 23, labelWidth, 7}, label, 11, true});
    page.items.emplace_back(std::in_place_type<SheetRule>,
                            SheetRule{{left + labelWidth, 29.5, right - left - labelWidth, 0}});
}

} // namespace

int PagesFor(int blocks) {
    return blocks <= 0 ? 1 : (blocks + kBlocksPerPage - 1) / kBlocksPerPage;
}

SheetComposer::SheetComposer(PageSink& sink, std::string title, int totalPages)
    : sink_(sink), title_(std::move(title)), totalPages_(totalPages) {}

void SheetComposer::StartSection(std::string heading, int pages, bool onNewSheet) {
    if (sectionHasPage_)
        Finish();
    if (onNewSheet && pagesHanded_ % 2 == 1) {
        sink_.AddPage(PageDrawing{});
        ++pagesHanded_;
    }
    heading_ = std::move(heading);
    totalPages_ = pages;
    pageNumber_ = 0;
    sectionHasPage_ = false;
}

void SheetComposer::Add(const PurchaseSnapshot& purchase, int number, BlockForm form) {
    if (blocksOnPage_ == 0)
        StartPage(form);
    AddBlock(page_.items, purchase, number, form, kFirstBlockTop + blocksOnPage_ * kBlockHeight);
    if (++blocksOnPage_ == kBlocksPerPage)
        FinishPage();
}

void SheetComposer::Finish() {
    if (!sectionHasPage_)
        StartPage(BlockForm::AnswerKey);
    if (blocksOnPage_ > 0 || !page_.items.empty())
        FinishPage();
}

void SheetComposer::StartPage(BlockForm form) {
    page_ = PageDrawing{};
    sectionHasPage_ = true;
    ++pageNumber_;
    // A long title is set smaller, down to a size still read at arm's
    // length, and then cut.
    page_.items.emplace_back(std::in_place_type<SheetText>, SheetText{{kLeft, 10, 125, 9},
                                                                      title_,
                                                                      16,
                                                                      true,
                                                                      Ink::Black,
                                                                      TextAlign::Left,
                                                                      kSmallestTitlePoints});
    std::string number =
        "Página " + std::to_string(pageNumber_) + " de " + std::to_string(totalPages_);
    if (!heading_.empty())
        number = heading_ + " · " + number;
    page_.items.push_back(SheetText{
        {kLeft + 125, 10, kWidth - 125, 9}, number, 10, false, Ink::Black, TextAlign::Right});
    page_.items.emplace_back(std::in_place_type<SheetRule>, SheetRule{{kLeft, 20.5, kWidth, 0}});
    if (form == BlockForm::Exercise) {
        AddWritingLine(page_, "Nombre:", kLeft, 18, kLeft + 122);
        AddWritingLine(page_, "Fecha:", kLeft + 130, 15, kLeft + kWidth);
    }
}

void SheetComposer::FinishPage() {
    sink_.AddPage(page_);
    ++pagesHanded_;
    page_ = PageDrawing{};
    blocksOnPage_ = 0;
}

} // namespace trumbel::print
