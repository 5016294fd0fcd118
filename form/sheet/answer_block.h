// One purchase on a printed sheet: its number, the price, the money handed
// over with its currency, the change in euros and in pesetas as the fields
// show them, and the coins and notes of the change drawn with their counts.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/change_view.h"
#include "form/sheet/sheet_drawing.h"

namespace trumbel::print {

// What the window shows for a purchase, as UTF-8 texts.
struct PrintedPurchase {
    int number = 1;
    std::string price;   // display text of the price field
    std::string handed;  // display text of the amount handed over
    std::string change;  // display text of the change in euros
    std::string pesetas; // display text of the change in pesetas
    CurrencyButton currency = CurrencyButton::Euros;
    bool coinsOnly = false;
    bool falta = false;
    bool changeRed = false;
    // The count labels' captions, in the order of kDenominations.
    std::array<std::string, 15> counts;
    // The text of the error box the purchase raised, if any.
    std::optional<std::string> error;
};

enum class BlockForm {
    AnswerKey, // every answer filled in
    Exercise,  // the change, the pesetas and the counts left as boxes to fill in
};

// The height a block takes on the page, the same for every purchase: room
// for a child's handwriting in every box, and space between purchases.
constexpr double kBlockHeight = 84;

// Adds the block of `purchase` with its top edge at `top`.
void AddBlock(std::vector<SheetItem>& items, const PrintedPurchase& purchase, BlockForm form,
              double top);

} // namespace trumbel::print
