// How a sheet's text fits its box: a table of widths around the limit, with
// a measure that, like a real font, does not scale exactly with the size.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "form/sheet/text_fit.h"

namespace trumbel::print {
namespace {

// 0.2 mm a character a point, the size first snapped up to half a point:
// a proportional guess at a smaller size can come out too wide, as the
// hinted widths of a font at a size rounded to whole dots do.
double SnappedWidth(std::string_view text, double points) {
    std::size_t characters = 0;
    for (const char c : text)
        characters += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
    return double(characters) * 0.2 * std::ceil(points * 2) / 2;
}

std::string Joined(const FittedText& fitted) {
    std::string all;
    for (const std::string& line : fitted.lines)
        all += line;
    return all;
}

// A box 40 mm wide and 9 mm high for a number set at 10 points: 20 digits
// fill it at 10 points, 28 at 7 (28.57 would).
constexpr TextFrame kBox{40, 9, 10, 7, Overflow::Wrap};

TEST(TextFit, WidthsAroundTheLimit) {
    struct Row {
        std::size_t digits;
        double points; // expected size, or 0 for "smaller than 10"
        std::size_t lines;
    };
    const Row rows[] = {
        {19, 10, 1},
        {20, 10, 1}, // narrower than the box, or exactly as wide
        {21, 0, 1},
        {27, 0, 1}, // a little too wide: set smaller
        {28, 7, 1}, // exactly as wide at the smallest size
        {29, 10, 2},
        {40, 10, 2}, // too wide even at 7 points: two lines, as
                     // large as two lines fit
        {56, 0, 3},  // three lines of 7.35 points fit 9 mm
    };
    for (const Row& row : rows) {
        SCOPED_TRACE("digits " + std::to_string(row.digits));
        const std::string digits(row.digits, '8');
        const FittedText fitted = FitText(digits, kBox, SnappedWidth);
        EXPECT_FALSE(fitted.cut);
        EXPECT_EQ(fitted.lines.size(), row.lines);
        EXPECT_EQ(Joined(fitted), digits); // every digit, in order
        if (row.points > 0) {
            EXPECT_EQ(fitted.points, row.points);
        } else {
            EXPECT_LT(fitted.points, 10);
        }
        EXPECT_GE(fitted.points, 7);
        for (const std::string& line : fitted.lines)
            EXPECT_LE(SnappedWidth(line, fitted.points), kBox.width) << line;
        // As large as fits: half a point more no longer does.
        if (row.lines == 1 && fitted.points < 10) {
            EXPECT_GT(SnappedWidth(digits, fitted.points + 0.5), kBox.width);
        }
    }
}

TEST(TextFit, MoreLinesThanTheBoxHoldsAreSetSmallerStillNeverCut) {
    const std::string digits(200, '8');
    const FittedText fitted = FitText(digits, kBox, SnappedWidth);
    EXPECT_EQ(Joined(fitted), digits);
    EXPECT_LT(fitted.points, 7);
    EXPECT_LE(double(fitted.lines.size()) * LineHeight(fitted.points), kBox.height);
}

TEST(TextFit, LinesEndAtABlankThenAfterASeparator) {
    const FittedText two = FitText("123.456.789.012 123.456.789.012", kBox, SnappedWidth);
    EXPECT_EQ(two.lines, (std::vector<std::string>{"123.456.789.012", "123.456.789.012"}));
    const TextFrame narrow{30, 9, 10, 7, Overflow::Wrap};
    const FittedText number = FitText("-534.220.138.763.681.044.000,00", narrow, SnappedWidth);
    ASSERT_EQ(number.lines.size(), 2u);
    EXPECT_EQ(number.lines[0].back(), '.');
    EXPECT_EQ(Joined(number), "-534.220.138.763.681.044.000,00");
}

TEST(TextFit, AFreeTextIsCutAtItsSmallestSize) {
    const TextFrame title{40, 9, 16, 11, Overflow::Cut};
    const FittedText fits = FitText(std::string(12, 'a'), title, SnappedWidth);
    EXPECT_FALSE(fits.cut);
    EXPECT_EQ(fits.points, 16);
    const FittedText cut = FitText(std::string(30, 'a'), title, SnappedWidth);
    EXPECT_TRUE(cut.cut);
    EXPECT_EQ(cut.points, 11);
    EXPECT_EQ(cut.lines.size(), 1u);
}

} // namespace
} // namespace trumbel::print
