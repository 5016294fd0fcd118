#include "form/sheet/sheet_pages.h"

namespace trumbel::print {

namespace {

constexpr double kLeft = 15;
constexpr double kWidth = 180;
constexpr double kTitleTop = 8;
constexpr double kTitleWidth = 125;
constexpr double kNameTop = 18.5;
constexpr double kTaskTop = 25.5;
constexpr double kFirstBlockTop = 31;
constexpr double kSmallestTitlePoints = 11;
static_assert(kFirstBlockTop + kBlocksPerPage * kBlockHeight <= 290,
              "the blocks within a printer's margins");

// What each page asks, and the rate the answers are worked out with: a
// pupil who took the legal rate to more decimals would be a peseta out now
// and then.
constexpr const char* kTask =
    "Calcula la vuelta y cuántas monedas y billetes de cada clase te devuelven.";
constexpr const char* kRate = "1 € = 166,39 pesetas";

void AddText(PageDrawing& page, SheetText text) {
    page.items.emplace_back(std::in_place_type<SheetText>, std::move(text));
}

// A line to write on after `label`, from `left` to `right`, with `filled`
// printed on it when given.
void AddWritingLine(PageDrawing& page, const char* label, double left, double labelWidth,
                    double right, const std::string& filled = {}) {
    AddText(page, {{left, kNameTop, labelWidth, 6}, label, 11, true});
    page.items.emplace_back(
        std::in_place_type<SheetRule>,
        SheetRule{{left + labelWidth, kNameTop + 6, right - left - labelWidth, 0}});
    if (!filled.empty())
        AddText(page,
                {{left + labelWidth + 1, kNameTop, right - left - labelWidth - 1, 6}, filled, 12});
}

} // namespace

int PagesFor(int blocks) {
    return blocks <= 0 ? 1 : (blocks + kBlocksPerPage - 1) / kBlocksPerPage;
}

SheetComposer::SheetComposer(PageSink& sink, std::string title, int totalPages)
    : sink_(sink), title_(std::move(title)), totalPages_(totalPages) {}

void SheetComposer::StartSection(std::string heading, int pages, bool onNewSheet,
                                 std::string pupil) {
    if (sectionHasPage_)
        Finish();
    if (onNewSheet && pagesHanded_ % 2 == 1) {
        sink_.AddPage(PageDrawing{});
        ++pagesHanded_;
    }
    heading_ = std::move(heading);
    pupil_ = std::move(pupil);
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
    AddText(page_, {{kLeft, kTitleTop, kTitleWidth, 8},
                    title_,
                    16,
                    true,
                    Ink::Black,
                    TextAlign::Left,
                    kSmallestTitlePoints,
                    Overflow::Cut});
    std::string number =
        "Página " + std::to_string(pageNumber_) + " de " + std::to_string(totalPages_);
    if (!heading_.empty())
        number = heading_ + " · " + number;
    AddText(page_, {{kLeft + kTitleWidth, kTitleTop, kWidth - kTitleWidth, 8},
                    number,
                    10,
                    false,
                    Ink::Black,
                    TextAlign::Right});
    page_.items.emplace_back(std::in_place_type<SheetRule>, SheetRule{{kLeft, 17.5, kWidth, 0}});
    // The pupil writes a name and the date on an exercise; a pupil's own
    // sheets, answers included, come with the name printed.
    if (form == BlockForm::Exercise) {
        AddWritingLine(page_, "Nombre:", kLeft, 18, kLeft + 122, pupil_);
        AddWritingLine(page_, "Fecha:", kLeft + 130, 15, kLeft + kWidth);
    } else if (!pupil_.empty()) {
        AddWritingLine(page_, "Nombre:", kLeft, 18, kLeft + 122, pupil_);
    }
    AddText(page_, {{kLeft, kTaskTop, 140, 4.5}, kTask, 9});
    AddText(
        page_,
        {{kLeft + 140, kTaskTop, kWidth - 140, 4.5}, kRate, 9, true, Ink::Black, TextAlign::Right});
}

void SheetComposer::FinishPage() {
    sink_.AddPage(page_);
    ++pagesHanded_;
    page_ = PageDrawing{};
    blocksOnPage_ = 0;
}

} // namespace trumbel::print
