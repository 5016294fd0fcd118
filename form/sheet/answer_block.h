// One purchase on a printed sheet: its number, the price, the money handed
// over with its currency, the change in euros and in pesetas as the fields
// show them, and the coins and notes of the change drawn with their counts.
#pragma once

#include <vector>

#include "form/model/purchase_snapshot.h"
#include "form/sheet/sheet_drawing.h"

namespace trumbel::print {

enum class BlockForm {
    AnswerKey, // every answer filled in
    Exercise,  // the change, the pesetas and the counts left as boxes to fill in
};

// The height a block takes on the page, the same for every purchase: room
// for a child's handwriting in every box, and space between purchases.
constexpr double kBlockHeight = 86;

// Adds the block of `purchase`, "Compra `number`", with its top edge at `top`.
void AddBlock(std::vector<SheetItem>& items, const PurchaseSnapshot& purchase, int number,
              BlockForm form, double top);

} // namespace trumbel::print
