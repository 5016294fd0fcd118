#include "cli/json_report.h"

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
    const std::string utf8 = ToUtf8(bytes);
    std::string out;
    out.reserve(utf8.size() + 2);
    out += '"';
    for (char c : utf8)
        AppendEscaped(out, c);
    out += '"';
    return out;
}

void WriteJsonLine(std::ostream& out, const PurchaseOutcome& outcome) {
    std::string line;
    line.reserve(512);
    line += "{\"precio\":" + JsonString(outcome.price);
    line += ",\"entrega\":" + JsonString(outcome.handed);
    line += ",\"cambio\":" + JsonString(outcome.change);
    line += ",\"pesetas\":" + JsonString(outcome.pesetas);
    line += outcome.faltaVisible ? ",\"falta\":true" : ",\"falta\":false";
    line += ",\"desglose\":{";
    for (std::size_t i = 0; i < kCountLabelOrder.size(); ++i) {
        if (i > 0)
            line += ',';
        line += '"';
        line += LabelName(kCountLabelOrder[i]);
        line += "\":" + JsonString(outcome.captions[i]);
    }
    line += "},\"error\":";
    line += outcome.error ? JsonString(*outcome.error) : "null";
    line += "}\n";
    out << line;
}

} // namespace trumbel::vuelta
