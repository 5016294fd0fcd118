/*
 * Builds a purchase's report in two steps: each line is first collected as a label, a number and a
 * unit, then the widest label and number are measured over the whole set before any row is
 * written. The amounts and the counts therefore share one set of columns, even with the shortfall
 * warning printed between them. Colour codes are added only after the measuring, so they shift no
 * column.
 */
#include "cli/text_report.h"

#include <algorithm>
#include <vector>

#include "cli/utf8_text.h"
#include "core/denominations.h"

namespace trumbel::vuelta {

namespace {

constexpr const char* kRed = "\x1b[31m";
constexpr const char* kBoldRed = "\x1b[1;31m";
constexpr const char* kReset = "\x1b[0m";

struct Row {
    std::string label;
    std::string number;
    std::string unit;
    bool red = false;
};

Row AmountRow(std::string label, const ShownAmount& amount) {
    return {std::move(label), amount.number, amount.unit};
}

// The group decides whether valueInGroup is in euros or in cents, and only 1 takes the singular:
// 20 outside the euro group gives "20 céntimos".
std::string DenominationName(const Denomination& d) {
    std::string name = d.kind == DenominationKind::Note ? "Billete de " : "Moneda de ";
    name += std::to_string(d.valueInGroup);
    if (d.group == DenominationGroup::WholeEuros)
        name += " €";
    else
        name += d.valueInGroup == 1 ? " céntimo" : " céntimos";
    return name;
}

// The count lines, largest denomination first.
void AddCountRows(std::vector<Row>& rows, const PurchaseSnapshot& purchase) {
    // The index is tested before it is decremented, so the unsigned counter ends at 0 without
    // wrapping. The same index reads counts and kDenominations, so both must keep the same order.
    for (std::size_t i = kDenominations.size(); i-- > 0;) {
        const ShownCount& count = purchase.counts[i];
        if (!count.CountsNothing())
            rows.push_back({"  " + DenominationName(kDenominations[i]), count.Caption(), {}});
    }
}

std::string Padding(std::size_t width, const std::string& text) {
    // Measured in characters because "céntimos" takes 9 bytes for 8 columns. The comparison below
    // keeps the unsigned subtraction from wrapping when the text is wider than the column.
    const std::size_t used = CharacterCount(text);
    return std::string(width > used ? width - used : 0, ' ');
}

struct Columns {
    std::size_t label = 0;
    std::size_t number = 0;
};

Columns WidestOf(const std::vector<Row>& rows) {
    Columns widths;
    for (const Row& row : rows) {
        widths.label = std::max(widths.label, CharacterCount(row.label));
        widths.number = std::max(widths.number, CharacterCount(row.number));
    }
    return widths;
}

void WriteRow(std::ostream& out, const Row& row, Columns widths, TextReportStyle style) {
    std::string value = row.number;
    if (!row.unit.empty())
        value += " " + row.unit;
    if (row.red && style.colour)
        value = kRed + value + kReset;
    // The padding comes from row.number, not from value, which by now may hold a unit and escape
    // codes. With a widest number of 6 characters, "3,50" gets two spaces before it and its unit
    // hangs to the right.
    out << row.label << Padding(widths.label, row.label) << "  "
        << Padding(widths.number, row.number) << value << '\n';
}

void WriteFalta(std::ostream& out, TextReportStyle style) {
    out << (style.colour ? kBoldRed : "") << "¡ FALTA DINERO !" << (style.colour ? kReset : "")
        << '\n';
}

} // namespace

void WriteTextReport(std::ostream& out, const PurchaseSnapshot& purchase,
                     const std::string& heading, TextReportStyle style) {
    if (!heading.empty())
        out << heading << '\n';

    std::vector<Row> rows;
    rows.push_back(AmountRow("Precio", purchase.price));
    Row handed = AmountRow("Entrega", purchase.handed);
    // An amount handed over without a unit of its own takes it from the selected currency button.
    if (handed.unit.empty())
        handed.unit = purchase.handedIn == CurrencyButton::Pesetas ? "pesetas" : "euros";
    rows.push_back(std::move(handed));
    Row change = AmountRow("Te devuelven ...", purchase.change);
    change.red = purchase.changeColor == ChangeColor::clRed;
    rows.push_back(std::move(change));
    rows.push_back(AmountRow("que son ...", purchase.pesetas));
    // Must be taken before AddCountRows appends to the list: it is the index of the first count
    // row.
    const std::size_t amountRows = rows.size();
    AddCountRows(rows, purchase);

    const Columns widths = WidestOf(rows);
    for (std::size_t i = 0; i < amountRows; ++i)
        WriteRow(out, rows[i], widths, style);
    if (purchase.moneyShort)
        WriteFalta(out, style);
    for (std::size_t i = amountRows; i < rows.size(); ++i)
        WriteRow(out, rows[i], widths, style);
    if (purchase.error)
        out << (style.colour ? kRed : "") << "Error: " << *purchase.error
            << (style.colour ? kReset : "") << '\n';
}

} // namespace trumbel::vuelta
