// The purchase a window's form shows, as a block to print: the texts the
// four fields show at this moment (the edit text of the field with the
// focus, as typed, even when it is no number), the counts as the labels
// show them, the currency and the way of paying chosen.
#pragma once

#include "form/model/trumbel_form.h"
#include "form/sheet/answer_block.h"

namespace trumbel::print {

PrintedPurchase PrintedFromForm(const TrumbelForm& form);

} // namespace trumbel::print
