/*
 * Checks how currency amounts become text, both the edit text of a field and the display text laid
 * out from its pattern. A table of amounts goes through a TrumbelForm once per pair of separators,
 * and ForSeparators turns the one set of expected texts into the form for each pair. The other
 * tests call the pattern code directly: the placeholder counts scanned from a section, then
 * FormatFloat on rounding, choice of section, general notation and pattern length.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/errors.h"
#include "form/model/format_float.h"
#include "form/model/number_pattern.h"
#include "form/model/trumbel_form.h"
#include "tests/amount_literal.h"

namespace trumbel {
namespace {

using testing_support::operator""_amount;

constexpr TNumberFormats kSpanish{',', '.'};
constexpr TNumberFormats kEnglish{'.', ','};

// The expected texts are written with Spanish separators; with the English
// ones every "." and "," trades places.
std::string ForSeparators(std::string text, const TNumberFormats& seps) {
    if (seps.DecimalSep == ',')
        return text;
    // Both swaps happen in one pass over the characters; replacing every dot first and every comma
    // afterwards would turn the new commas back. 1.234,50 becomes 1,234.50.
    for (char& c : text)
        c = c == '.' ? ',' : c == ',' ? '.' : c;
    return text;
}

struct EditTextRow {
    Amount value;
    const char* twoDecimals;
    const char* oneDecimal;
    const char* display[4]; // CurrencyEdit1 … CurrencyEdit4
};

// Edit texts have no grouping, and zero gives an empty one. Halves go away from zero: -3.25 at one
// decimal is -3,3. An amount just under the last place kept still shows its places, 0.004 as 0,00
// at two decimals, while 0.0004 is a plain 0.
const EditTextRow kEditTextTable[] = {
    {0, "", "", {"00,00 euros", "00 ptas", "0,00 euros", "0,00 "}},
    {5, "5", "5", {"05,00 euros", "05 ptas", "5,00 euros", "5,00 "}},
    {0.5L, "0,5", "0,5", {"00,50 euros", "01 ptas", "0,50 euros", "0,50 "}},
    {12.5L, "12,5", "12,5", {"12,50 euros", "13 ptas", "12,50 euros", "12,50 "}},
    {100.46L, "100,46", "100,5", {"100,46 euros", "100 ptas", "100,46 euros", "100,46 "}},
    {1234.5L, "1234,5", "1234,5", {"1.234,50 euros", "1.235 ptas", "1.234,50 euros", "1.234,50 "}},
    {1663.9L, "1663,9", "1663,9", {"1.663,90 euros", "1.664 ptas", "1.663,90 euros", "1.663,90 "}},
    {1000000,
     "1000000",
     "1000000",
     {"1.000.000,00 euros", "1.000.000 ptas", "1.000.000,00 euros", "1.000.000,00 "}},
    {-3.25L, "-3,25", "-3,3", {"-003,25 euros", "-03 ptas", "-3,25 euros", "-3,25 "}},
    {-0.01L, "-0,01", "-0,0", {"-000,01 euros", "00 ptas", "-0,01 euros", "-0,01 "}},
    {-1234.5L,
     "-1234,5",
     "-1234,5",
     {"-1.234,50 euros", "-1.235 ptas", "-1.234,50 euros", "-1.234,50 "}},
    {0.004L, "0,00", "0", {"00,00 euros", "00 ptas", "0,00 euros", "0,00 "}},
    {-0.004L, "-0,00", "0", {"-00,00 euros", "00 ptas", "-0,00 euros", "-0,00 "}},
    {0.0004L, "0", "0", {"00,00 euros", "00 ptas", "0,00 euros", "0,00 "}},
};

class EditTextTable : public ::testing::TestWithParam<TNumberFormats> {};

TEST_P(EditTextTable, EveryCellOfAllFourFields) {
    const TNumberFormats seps = GetParam();
    TrumbelForm form(seps);
    // Same order as EditTextRow::display, since the loop pairs fields[i] with display[i].
    const CurrencyField fields[] = {CurrencyField::CurrencyEdit1, CurrencyField::CurrencyEdit2,
                                    CurrencyField::CurrencyEdit3, CurrencyField::CurrencyEdit4};
    for (const EditTextRow& row : kEditTextTable) {
        SCOPED_TRACE(static_cast<double>(row.value));
        EXPECT_EQ(form.CurrencyEdit1.EditTextOf(row.value), ForSeparators(row.twoDecimals, seps));
        EXPECT_EQ(form.CurrencyEdit2.EditTextOf(row.value), ForSeparators(row.oneDecimal, seps));
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(FormatFloat(form.Field(fields[i]).DisplayFormat(), row.value, seps),
                      ForSeparators(row.display[i], seps))
                << "CurrencyEdit" << (i + 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Separators, EditTextTable, ::testing::Values(kSpanish, kEnglish));

TEST(SectionScan, CountsPlaceholdersOfTheFieldPatterns) {
    struct Row {
        const char* section;
        // Expected integerPlaceholders, decimals, mandatoryInteger and mandatoryFraction. A #
        // counts as a decimal place but not as a mandatory one, so 0.## has 2 decimals and f 0.
        int d, decimals, m, f;
        bool grouping;
    };
    const Row rows[] = {
        {"0,0.00 euros", 2, 2, 2, 2, true}, {"-0,00.00 euros", 3, 2, 3, 2, true},
        {"0,0. ptas", 2, 0, 2, 0, true},    {",0.00 ", 1, 2, 1, 2, true},
        {"0.##", 1, 2, 1, 0, false},        {"0.#", 1, 1, 1, 0, false},
        {"'0,0.'#", 1, 0, 0, 0, false}, // quoted placeholders are text
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.section);
        // Held by value, because the compiled pattern is a temporary that ends with this
        // statement.
        const SectionScan s = CompilePattern(r.section).Scan(SectionIndex::Positive);
        EXPECT_EQ(s.integerPlaceholders, r.d);
        EXPECT_EQ(s.decimals, r.decimals);
        EXPECT_EQ(s.mandatoryInteger, r.m);
        EXPECT_EQ(s.mandatoryFraction, r.f);
        EXPECT_EQ(s.grouping, r.grouping);
    }
}

// Semicolons split a pattern into sections for positive, negative and zero amounts. The negative
// section brings its own sign, so -4 through (0) gets no minus. At two decimals -0.0004 keeps no
// digit and takes the first section, unsigned. An empty first section gives general notation,
// 12,5.
TEST(FormatFloat, RoundingAndFallbacks) {
    struct Row {
        const char* pattern;
        Amount value;
        const char* text;
    };
    const Row rows[] = {
        {"0.##", 0.125_amount, "0,13"},
        {"0.##", 2.675_amount, "2,68"},
        {",0.00 euros;-,0.00 euros", 0.125_amount, "0,13 euros"},
        {",0.00 euros;-,0.00 euros", 2.675_amount, "2,68 euros"},
        {",0.00 euros;-,0.00 euros", -0.0004_amount, "0,00 euros"},
        {",0.00 euros;-,0.00 euros", -0.0_amount, "0,00 euros"},
        // Half away from zero at the last decimal; the Amount nearest 0.005
        // lies just above it.
        {"0.##", 0.005_amount, "0,01"},
        {"0.##", 0.0049_amount, "0,00"},
        {"0.##", 0.999_amount, "1"},
        {"0.##", 9.995_amount, "10"},
        // From 10^18 on: general notation, the literal text dropped.
        {"0,0.00 euros;-0,00.00 euros", 1e18_amount, "1E18"},
        {"0,0. ptas;-0,0. ptas", -1e18_amount, "-1E18"},
        {"0.##", 999999999999999999.0_amount, "999999999999999999"},
        {"", 12.5_amount, "12,5"},
        {";x", 12.5_amount, "12,5"},
        // Quotes, third section, literal "-" in a second section.
        {"'a;b'0", 7, "a;b7"},
        {"0;(0);'nada'", 0, "nada"},
        {"0;(0);'nada'", -4, "(4)"},
        {"#,##0", 1234567, "1.234.567"},
        {"0E5", 3, "3E5"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pattern);
        EXPECT_EQ(FormatFloat(r.pattern, r.value, kSpanish), r.text)
            << static_cast<double>(r.value);
    }
}

// One 0 and 223 literal x make 224 characters, and the 0 prints as the single digit 1, so the text
// is as long as its pattern.
TEST(FormatFloat, RefusesPatternsLongerThan224Characters) {
    const std::string longest = "0" + std::string(223, 'x');
    EXPECT_EQ(FormatFloat(longest, 1, kSpanish).size(), 224u);
    // EXPECT_THROW would check the type alone; the message matters here, and so does the class
    // name, as this catch also takes derived classes.
    try {
        FormatFloat(longest + "x", 1, kSpanish);
        FAIL() << "no error";
    } catch (const Exception& e) {
        EXPECT_EQ(e.Message(), "Format string too long");
        EXPECT_STREQ(e.ClassName(), "Exception");
    }
}

} // namespace
} // namespace trumbel
