// A purchase as a short Spanish report, in aligned columns: price, amount
// handed over, the change and its pesetas, the shortfall warning, one line
// per coin or note with a count (largest first) and the error box text.
#pragma once

#include <ostream>
#include <string>

#include "form/model/purchase_snapshot.h"

namespace trumbel::vuelta {

struct TextReportStyle {
    bool colour = false; // ANSI colours, for a terminal
};

// `heading`, when not empty, is printed above the report.
void WriteTextReport(std::ostream& out, const PurchaseSnapshot& purchase,
                     const std::string& heading, TextReportStyle style);

} // namespace trumbel::vuelta
