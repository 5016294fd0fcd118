/*
 * Builds the JSON object by hand in one string and streams it in a single insertion. The breakdown
 * goes through a table of indices worked out on first use, because purchase.counts shares its
 * index with kDenominations while "desglose" follows kCountLabelOrder.
 */
#include "cli/json_report.h"

#include <array>

#include "core/denominations.h"
#include "form/model/json_text.h"

namespace trumbel::vuelta {

namespace {

// Where each count stands in kDenominations, in the order the breakdown
// clears the labels (euro1 … euro500, cent1 … cent50), the order of "desglose".
const std::array<std::size_t, 15>& CountsInLabelOrder() {
    static const auto order = [] {
        // A label with no match in kDenominations would keep index 0 and print the first
        // denomination again, so both tables must hold the same labels.
        std::array<std::size_t, 15> indices{};
        for (std::size_t i = 0; i < kCountLabelOrder.size(); ++i)
            for (std::size_t k = 0; k < kDenominations.size(); ++k)
                if (kDenominations[k].label == kCountLabelOrder[i])
                    indices[i] = k;
        return indices;
    }();
    return order;
}

} // namespace

void WriteJsonLine(std::ostream& out, const PurchaseSnapshot& purchase) {
    std::string line;
    line.reserve(512);
    line += "{\"precio\":";
    AppendJsonString(line, purchase.price.text);
    line += ",\"entrega\":";
    AppendJsonString(line, purchase.handed.text);
    line += ",\"cambio\":";
    AppendJsonString(line, purchase.change.text);
    line += ",\"pesetas\":";
    AppendJsonString(line, purchase.pesetas.text);
    line += purchase.moneyShort ? ",\"falta\":true" : ",\"falta\":false";
    line += ",\"desglose\":{";
    // The first entry opens with a bare quote, later ones with a comma and a quote, so no comma
    // trails.
    const char* separator = "\"";
    for (const std::size_t k : CountsInLabelOrder()) {
        line += separator;
        separator = ",\"";
        line += kDenominations[k].name;
        line += "\":\"";
        line += purchase.counts[k].Caption();
        line += '"';
    }
    line += "},\"error\":";
    if (purchase.error)
        AppendJsonString(line, *purchase.error);
    else
        line += "null";
    line += "}\n";
    out << line;
}

} // namespace trumbel::vuelta
