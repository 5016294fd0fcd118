// How a currency field paints: the display text without the focus (right
// edge at the small gap, cut at the left, in the font colour), and the
// caret's width and height with the focus.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFontDatabase>
#include <QImage>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTest>

#include "caret_columns.h"
#include "core/number_formats.h"
#include "desktop/widgets/classic_style.h"
#include "desktop/widgets/currency_edit.h"
#include "desktop/widgets/display_face.h"

namespace trumbel {
namespace {

// Comma for the decimals and dot for the thousands: 1234.5 is written 1.234,5.
constexpr TNumberFormats kSpanish{',', '.'};

// Both ends stay -1 until a matching column turns up.
struct Ink {
    int left = -1;
    int right = -1;
    bool Found() const { return right >= 0; }
};

// The columns holding pixels of (nearly) the given pure colour.
Ink InkOf(const QImage& image, bool (*matches)(QColor)) {
    Ink ink;
    // Columns run left to right and each is left at its first match: matches in columns 5 and 9
    // give left 5 and right 9, whatever lies between.
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (matches(image.pixelColor(x, y))) {
                if (ink.left < 0)
                    ink.left = x;
                ink.right = x;
                break;
            }
    return ink;
}

// The limits drop pixels blended with the background: half red on white is about (255, 128, 128)
// and fails on green and blue.
bool Red(QColor c) {
    return c.red() > 150 && c.green() < 90 && c.blue() < 90;
}
bool Blue(QColor c) {
    return c.blue() > 150 && c.red() < 90 && c.green() < 90;
}

class PaintTest : public testing::Test {
  protected:
    // The field is never shown, so each grab paints it without the focus.
    PaintTest() {
        edit.Model().SetDisplayFormat(",0.00 euros;-,0.00 euros");
        edit.Model().SetFormatOnEditing(true);
        edit.Model().SetValue(1234.5L);
        edit.setGeometry(0, 0, 160, 24);
        edit.SetFontColor(Qt::red);
    }

    // Computed from the current geometry, so ask again after setGeometry.
    QRect Client() {
        QStyleOptionFrame panel;
        panel.initFrom(&edit);
        panel.rect = edit.rect();
        panel.lineWidth = edit.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &panel, &edit);
        return edit.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &edit);
    }

    // Declared before the field, which is built on it and must be destroyed first.
    DesktopSession session{kSpanish};
    TCurrencyEdit edit{session, CurrencyField::CurrencyEdit3};
};

TEST_F(PaintTest, DisplayTextIsRightAlignedWithTheSmallGapInTheFontColour) {
    const Ink ink = InkOf(edit.grab().toImage(), Red);
    ASSERT_TRUE(ink.Found());
    // A right-aligned text of width 0 starts where a wider one ends, so this is the text's right
    // edge.
    const int gapEdge = Client().left() + DisplayTextLeft(Client().width(), 0);
    EXPECT_LE(ink.right, gapEdge - 1);
    EXPECT_GE(ink.right, gapEdge - 3); // the last glyph's side bearing
    EXPECT_GT(ink.left, Client().left() + 20);
}

TEST_F(PaintTest, FontColourChangeShowsAtTheNextPaint) {
    edit.SetFontColor(Qt::blue);
    const QImage image = edit.grab().toImage();
    EXPECT_TRUE(InkOf(image, Blue).Found());
    EXPECT_FALSE(InkOf(image, Red).Found());
}

TEST_F(PaintTest, TextWiderThanTheFieldIsCutAtTheLeft) {
    // The distance from the field's right edge, a negative number: ink ending at column 155 of 160
    // gives -5, and at width 50 it must then end at column 45.
    const int rightBefore = InkOf(edit.grab().toImage(), Red).right - edit.width();
    edit.setGeometry(0, 0, 50, 24);
    const Ink ink = InkOf(edit.grab().toImage(), Red);
    ASSERT_TRUE(ink.Found());
    EXPECT_EQ(ink.right - edit.width(), rightBefore);
    EXPECT_LE(ink.left, Client().left() + 1);
}

TEST_F(PaintTest, DisabledFieldUsesTheDisabledTextColour) {
    edit.setEnabled(false);
    EXPECT_FALSE(InkOf(edit.grab().toImage(), Red).Found());
}

class CaretTest : public testing::Test {
  protected:
    void SetUp() override {
        edit.setGeometry(10, 10, 160, 60);
        edit.setFrame(false);
        window.show();
        // Focus asked for before activation becomes real once the window is active; without it no
        // caret is painted.
        edit.setFocus();
        QApplication::setActiveWindow(&window);
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    void SetFont(int pixels, bool bold) {
        QFont font = edit.font();
        font.setPixelSize(pixels);
        font.setBold(bold);
        edit.setFont(font);
    }

    // The window is the field's parent. Declared first, it is destroyed last, so the field has
    // already left it and is not deleted twice.
    QWidget window;
    DesktopSession session{kSpanish};
    TCurrencyEdit edit{session, CurrencyField::CurrencyEdit3, &window};
};

TEST_F(CaretTest, IsOnePixelWideTwoWhenBold) {
    SetFont(13, false);
    EXPECT_EQ(CaretColumns(edit, 0, 4), 1);
    SetFont(13, true);
    EXPECT_EQ(CaretColumns(edit, 0, 4), 2);
}

// As tall as the shorter of the lines of the system font and of the
// field's font.
TEST_F(CaretTest, IsAsTallAsTheShorterLine) {
    const int systemLine =
        QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).height();
    // The small size normally makes the field's line the shorter one and the large sizes the
    // system's, so both sides of the minimum are met.
    for (int pixels : {6, 29, 40}) {
        SetFont(pixels, false);
        EXPECT_EQ(CaretRows(edit, 0, 0), std::min(systemLine, edit.fontMetrics().height()))
            << pixels;
    }
}

} // namespace
} // namespace trumbel

int main(int argc, char** argv) {
    // QApplication reads the platform while it is constructed, so it is set before; a value from
    // the caller stays.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    trumbel::UseClassicStyle();          // the program's style, which draws the caret
    QApplication::setCursorFlashTime(0); // a steady caret, whenever it is grabbed
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
