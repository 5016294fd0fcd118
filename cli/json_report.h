// A purchase as one line of JSON.
#pragma once

#include <ostream>

#include "form/model/purchase_snapshot.h"

namespace trumbel::vuelta {

// {"precio":…,"entrega":…,"cambio":…,"pesetas":…,"falta":…,
//  "desglose":{"euro1":… "cent50":…},"error":…} and a line feed.
void WriteJsonLine(std::ostream& out, const PurchaseSnapshot& purchase);

} // namespace trumbel::vuelta
