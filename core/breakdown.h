// The breakdown of the change into coins and notes. The whole euros and the
// cents of the change go to integers through text: they are written into the
// hidden labels Label1 and Label2 in general notation and parsed back, which
// decides how cents are rounded and where a change is too large to break
// down (the parse raises EConvertError). The general notation writes the
// decimal separator it is given.
#pragma once

#include <cstdint>

#include "change_view.h"
#include "number_formats.h"
#include "real6.h"

namespace trumbel {

// What is still to be paid out, shared by both procedures. A complete run
// leaves both at 0; a failed one leaves what it had set.
struct Remainders {
    std::int32_t wholeEuros = 0;
    std::int32_t cents = 0;
};

// "Monedas y billetes": notes and coins.
void DesgloseMonedasYBilletes(ChangeView& view, Remainders& remainders,
                              const TNumberFormats& formats);
// "Sólo monedas": coins only; every pair of whole euros is a 2-euro coin.
void DesgloseSoloMonedas(ChangeView& view, Remainders& remainders, const TNumberFormats& formats);

} // namespace trumbel
