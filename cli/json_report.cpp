#include "cli/json_report.h"

#include <algorithm>
#include <array>

#include "cli/utf8_text.h"
#include "core/denominations.h"

namespace trumbel::vuelta {

namespace {

void AppendEscaped(std::string& out, char c) {
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out += "\\\"";
        return;
    case '\\':
        out += "\\\\";
        return;
    case '\b':
        out += "\\b";
        return;
    case '\f':
        out += "\\f";
        return;
    case '\n':
        out += "\\n";
        return;
    case '\r':
        out += "\\r";
        return;
    case '\t':
        out += "\\t";
        return;
    default:
        break;
    }
    const auto b = static_cast<unsigned char>(c);
    if (b < 0x20) {
        out += "\\u00";
        out += kHex[b >> 4];
        out += kHex[b & 0xF];
    } else {
        out += c;
    }
}

} // namespace

std::string JsonString(std::string_view bytes) {
    const std::string utf8 = Utf8FromMixedText(bytes);
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (char c : utf8)
        AppendEscaped(out, c);
    out += '"';
    return out;
}

void AppendJsonString(std::string& out, std::string_view bytes) {
    const bool plain = std::all_of(bytes.begin(), bytes.end(), [](char c) {
        return c >= 0x20 && c < 0x7F && c != '"' && c != '\\';
    });
    if (!plain) {
        out += JsonString(bytes);
        return;
    }
    out += '"';
    out += bytes;
    out += '"';
}

namespace {

// Where each count stands in kDenominations, in the order the breakdown
// clears the labels (euro1 … euro500, cent1 … cent50), the order of "desglose".
const std::array<std::size_t, 15>& CountsInLabelOrder() {
    static const auto order = [] {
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
