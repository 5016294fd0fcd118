// A purchase as one line of JSON.
#pragma once

#include <ostream>
#include <string>
#include <string_view>

#include "form/model/purchase_snapshot.h"

namespace trumbel::vuelta {

// A JSON string literal (quotes included) for any bytes: valid UTF-8 is
// kept, other bytes are read as Latin-1, control characters are escaped.
std::string JsonString(std::string_view bytes);

// JsonString(bytes) appended to `out`. Printable ASCII without quote or
// backslash, what nearly every text is, is copied as it stands; anything
// else goes through JsonString.
void AppendJsonString(std::string& out, std::string_view bytes);

// {"precio":…,"entrega":…,"cambio":…,"pesetas":…,"falta":…,
//  "desglose":{"euro1":… "cent50":…},"error":…} and a line feed.
void WriteJsonLine(std::ostream& out, const PurchaseSnapshot& purchase);

} // namespace trumbel::vuelta
