// What a screen reader says for the window's controls: the counts put into
// words, the fields named by the questions they answer, the pictures
// described, and which labels are only decoration.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/change_view.h"
#include "core/denominations.h"
#include "form/layout/layout.h"
#include "form/model/purchase_snapshot.h"

namespace trumbel {

// A count label's caption put into words ("2 monedas de 20 céntimos", "1
// billete de 500 euros", "ningún billete de 5 euros"), so a pupil who cannot
// see the picture hears the breakdown.
std::string AccessibleCountText(const Denomination& denomination, const ShownCount& count);

// The change and its coins and notes in one sentence, largest first ("Te
// devuelven 7,01 euros: 1 billete de 5 euros, 1 moneda de 2 euros, 1 moneda
// de 1 céntimo"), from the change as its field shows it and the counts.
// While the money is short there is no change to pay: the warning is said
// instead.
std::string AccessibleChangeSummary(const PurchaseSnapshot& purchase);

// The outcome of a purchase as its fields show it ("Te devuelven 07,01
// euros, que son 1.166 ptas"), or the warning while the money is short.
std::string AccessibleOutcome(const PurchaseSnapshot& purchase);

// One of the labels under the coins and notes that count them.
bool IsCountLabel(const ControlDescription& control);

// What each currency field is for, in the words of the questions beside
// it; the amount handed over names the currency chosen for it.
std::string AccessibleFieldName(CurrencyField field, CurrencyButton handedOverIn);

// The field a caption stands over: the questions over the price and the
// money handed over, and the captions over the change in euros and in
// pesetas. None for any other control.
std::optional<CurrencyField> CaptionedField(const ControlDescription& control);

struct PictureWords {
    std::string_view name;
    std::string_view description;
};

// The short name and the description of a picture of the window, by its
// art file; none for an unknown file.
std::optional<PictureWords> AccessiblePictureWords(std::string_view pictureFile);

// A fixed label that repeats the caption of a label created before it
// under the same parent: drawn offset from it as a shadow, it would be
// heard twice.
bool IsDecorativeCopy(const ControlDescription& control);

// The label that warns of a shortfall: announced as soon as it appears.
bool IsShortfallWarning(const ControlDescription& control);

} // namespace trumbel
