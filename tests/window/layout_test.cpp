#include <QFontDatabase>
#include <QGroupBox>
#include <QRadioButton>
#include <QScrollBar>

#include "../qt/caret_columns.h"
#include "desktop/window/controls_extent.h"
#include "desktop/window/fonts.h"
#include "form/layout/layout.h"
#include "form/model/form_wiring.h"
#include "window_fixture.h"

namespace trumbel::testing_support {
namespace {

std::string Name(const QWidget* w) {
    return w->objectName().toStdString();
}

TEST_F(WindowTest, EveryControlIsBuiltAsItsTableSays) {
    int count = 0;
    ForEachControl(kTrumbelWindow.controls, nullptr,
                   [&](const ControlDescription& c, const ControlDescription* parent) {
                       ++count;
                       QWidget* w = Window().Control(c.name);
                       ASSERT_NE(w, nullptr) << c.name;
                       SCOPED_TRACE(std::string(c.name));
                       EXPECT_EQ(w->geometry(), QRect(c.left, c.top, c.width, c.height));
                       EXPECT_EQ(Name(w->parentWidget()),
                                 parent ? std::string(parent->name) : "client");
                       EXPECT_EQ(w->isVisibleTo(w->parentWidget()), c.visible);
                       if (c.font) {
                           EXPECT_EQ(w->font().pixelSize(), -c.font->height);
                           EXPECT_EQ(w->font().bold(), c.font->bold);
                           EXPECT_EQ(w->font().italic(), c.font->italic);
                           EXPECT_EQ(w->font().family(), "Liberation Sans");
                       }
                       if (c.kind == ControlKind::Label) {
                           auto* label = static_cast<LabelView*>(w);
                           EXPECT_EQ(label->Caption().toStdString(), c.text);
                           EXPECT_EQ(label->Transparent(), c.transparent);
                           EXPECT_EQ(label->TextColor(),
                                     QColorOf(c.font ? c.font->color : NamedColor::clWindowText));
                       }
                       if (c.kind == ControlKind::RadioButton) {
                           EXPECT_EQ(static_cast<QRadioButton*>(w)->isChecked(), c.checked);
                       }
                       if (c.kind == ControlKind::GroupBox || c.kind == ControlKind::RadioGroup) {
                           EXPECT_EQ(static_cast<QGroupBox*>(w)->title().toStdString(), c.text);
                       }
                   });
    EXPECT_EQ(count, 43);
    EXPECT_EQ(Window().windowTitle(), "Trumbel");
    EXPECT_EQ(Window().pos(), QPoint(184, 108));
}

TEST_F(WindowTest, FieldsCarryTheirPatternsAndDecimals) {
    const struct {
        CurrencyField field;
        const char* format;
        unsigned decimals;
    } cases[] = {
        {CurrencyField::CurrencyEdit1, "0,0.00 euros;-0,00.00 euros", 2},
        {CurrencyField::CurrencyEdit2, "0,0. ptas;-0,0. ptas", 1},
        {CurrencyField::CurrencyEdit3, ",0.00 euros;-,0.00 euros", 2},
        {CurrencyField::CurrencyEdit4, ",0.00 ;-,0.00 ", 2},
    };
    for (const auto& c : cases) {
        const CurrencyFieldModel& m = Field(c.field)->Model();
        EXPECT_EQ(m.DisplayFormat(), c.format);
        EXPECT_EQ(m.DecimalPlaces(), c.decimals);
        EXPECT_TRUE(m.FormatOnEditing());
    }
}

// The form behind the window starts in the state the table shows, so the
// views and the form never disagree before the first user action.
TEST_F(WindowTest, FormStartsAsTheTableSays) {
    TrumbelForm& form = Window().Form();
    ForEachControl(kTrumbelWindow.controls, nullptr, [&](const ControlDescription& c, const auto*) {
        SCOPED_TRACE(std::string(c.name));
        if (c.label) {
            EXPECT_EQ(form.Caption(*c.label), c.text);
        }
        if (c.button) {
            EXPECT_EQ(form.Checked(*c.button), c.checked);
        }
        if (c.name == kVueltaName) {
            EXPECT_EQ(form.ItemIndex(), c.itemIndex);
        }
        if (c.name == kFaltaName) {
            EXPECT_EQ(form.FaltaVisible(), c.visible);
        }
        if (c.field) {
            const CurrencyFieldModel& m = form.Field(*c.field);
            const FieldSettings& settings = kFieldSettings[static_cast<std::size_t>(*c.field)];
            EXPECT_EQ(m.DisplayFormat(), settings.displayFormat);
            EXPECT_EQ(m.DecimalPlaces(), settings.decimalPlaces);
            EXPECT_EQ(m.FormatOnEditing(), settings.formatOnEditing);
        }
    });
    EXPECT_EQ(form.CurrencyEdit1Color(), ChangeColor::clWindowText);
}

// The creation order is the paint order: later siblings lie above earlier
// ones, and windowed controls above every windowless one.
TEST_F(WindowTest, StackingFollowsCreationOrderWithWindowedControlsOnTop) {
    const QObjectList& children = Window().Canvas()->children();
    std::vector<std::string> order;
    for (QObject* o : children)
        if (auto* w = qobject_cast<QWidget*>(o))
            order.push_back(Name(w));
    const std::vector<std::string> expected = {
        "Image1", "Image2",        "Image3",  "cent1",      "cent2",  "cent5",  "cent10",
        "cent20", "cent50",        "euro1",   "euro2",      "euro5",  "euro10", "euro20",
        "euro50", "euro100",       "euro200", "euro500",    "Label1", "Label2", "Label5",
        "Label6", "Label7",        "FALTA",   "Label11",    "Image4", "Image5", "CurrencyEdit2",
        "Panel1", "CurrencyEdit1", "Panel2",  "RadioGroup1"};
    EXPECT_EQ(order, expected);
}

TEST_F(WindowTest, ShadowsAndOverlapsOfTheLayout) {
    auto geometry = [&](const char* name) { return Window().Control(name)->geometry(); };
    // Headline: aqua over gray, 2 right and 1 down; levels: maroon over white, 2 left and 1 down.
    EXPECT_EQ(geometry("Label11").topLeft() - geometry("Label5").topLeft(), QPoint(2, 1));
    EXPECT_EQ(geometry("Label10").topLeft() - geometry("Label9").topLeft(), QPoint(-2, 1));
    // The warning covers the top two rows of "Te devuelven ..." where they meet.
    const QRect overlap = geometry("FALTA").intersected(geometry("Label6"));
    EXPECT_EQ(overlap.top(), 312);
    EXPECT_EQ(overlap.height(), 2);
    // Every visible control fits in 721 × 521.
    QRect reach;
    for (QWidget* w : Window().Canvas()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w->isVisibleTo(Window().Canvas()))
            reach |= w->geometry();
    EXPECT_EQ(reach.bottomRight(), QPoint(720, 520));
    EXPECT_EQ(Window().Canvas()->minimumSize(), QSize(721, 521));
}

TEST_F(WindowTest, OneDigitCountsStandCentredUnderTheirCoinOrNote) {
    // Boxes of the coins and notes in the picture's own pixels.
    const struct {
        BreakdownLabel label;
        int x0, x1;
    } boxes[] = {
        {BreakdownLabel::cent1, 11, 55},     {BreakdownLabel::cent2, 66, 122},
        {BreakdownLabel::cent5, 131, 195},   {BreakdownLabel::cent10, 211, 279},
        {BreakdownLabel::cent20, 299, 371},  {BreakdownLabel::cent50, 387, 460},
        {BreakdownLabel::euro1, 475, 555},   {BreakdownLabel::euro2, 571, 659},
        {BreakdownLabel::euro5, 11, 83},     {BreakdownLabel::euro10, 91, 171},
        {BreakdownLabel::euro20, 179, 259},  {BreakdownLabel::euro50, 267, 355},
        {BreakdownLabel::euro100, 363, 451}, {BreakdownLabel::euro200, 459, 547},
        {BreakdownLabel::euro500, 555, 659},
    };
    const int imageLeft = Window().Control("Image3")->x();
    for (const auto& b : boxes) {
        LabelView* label = Window().LabelFor(b.label);
        label->SetCaption("7");
        const double digitCentre = label->x() + label->width() / 2.0;
        EXPECT_NEAR(digitCentre, imageLeft + (b.x0 + b.x1) / 2.0, 5.0) << Name(label);
    }
}

// The caret as the window shows it: 2 pixels wide in the bold amount
// field, 1 pixel in the others; as tall as the shorter of the lines of the
// system font and of the field's font, which in every field here is the
// system font's, shorter than a line of the field's.
TEST_F(WindowTest, CaretIsTwoPixelsWideInBoldFieldsOneInTheOthers) {
    const int flashTime = QApplication::cursorFlashTime();
    QApplication::setCursorFlashTime(0); // steady, whenever it is grabbed
    const int systemLine =
        QFontMetrics(QFontDatabase::systemFont(QFontDatabase::GeneralFont)).height();
    int bold = 0;
    int shortened = 0;
    ForEachControl(kTrumbelWindow.controls, nullptr, [&](const ControlDescription& c, const auto*) {
        if (!c.field)
            return;
        TCurrencyEdit* field = Field(*c.field);
        field->setFocus(Qt::TabFocusReason);
        ASSERT_TRUE(field->hasFocus()) << c.name;
        ASSERT_TRUE(field->text().isEmpty()) << c.name; // nothing but the caret inside
        bold += c.font->bold;
        // Inside the 2-pixel sunken edge.
        EXPECT_EQ(CaretColumns(*field, 2, 4), c.font->bold ? 2 : 1) << c.name;
        const int fieldLine = field->fontMetrics().height();
        EXPECT_EQ(CaretRows(*field, 2, 2), std::min(systemLine, fieldLine)) << c.name;
        shortened += systemLine < fieldLine;
    });
    EXPECT_EQ(bold, 1);
    EXPECT_EQ(shortened, 4);
    QApplication::setCursorFlashTime(flashTime);
}

// A count too wide for the client area: the 2-euro count of the change,
// in coins only, for what is typed into "¿Cuanto entregas?" (euros, no
// price). The scroll range widens with the label, its whole text can be
// scrolled into view, and the range narrows again when it shrinks.
TEST_F(WindowTest, TheScrollRangeFollowsAGrowingCount) {
    EXPECT_EQ(VisibleControlsReach(*Window().Canvas()),
              QSize(ControlsReach(kTrumbelWindow).width, ControlsReach(kTrumbelWindow).height));
    ClickOn(Window().VueltaItem(0));
    const struct {
        const char* handedOver;
        const char* count;
    } cases[] = {{"20000000", "10000000"}, {"2147483647,99", "1073741823"}};
    LabelView* euro2 = Window().LabelFor(BreakdownLabel::euro2);
    QScrollBar* bar = Window().horizontalScrollBar();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.handedOver);
        ClickOn(Field(CurrencyField::CurrencyEdit4));
        Key(Qt::Key_A, Qt::ControlModifier); // selects all, as the pupil would
        Type(c.handedOver);
        ASSERT_EQ(Caption(BreakdownLabel::euro2), c.count);
        QApplication::processEvents();
        EXPECT_EQ(Window().Canvas()->minimumWidth(), euro2->geometry().right() + 1);
        ASSERT_TRUE(bar->isVisible());
        bar->setValue(bar->maximum());
        QApplication::processEvents();
        const QRect onScreen(euro2->mapTo(Window().viewport(), QPoint(0, 0)), euro2->size());
        EXPECT_TRUE(Window().viewport()->rect().contains(onScreen)) << onScreen.x();
        // The last digit is drawn: dark pixels in the label's last columns.
        const QImage shown = Window().viewport()->grab().toImage();
        const int digitWidth = euro2->fontMetrics().horizontalAdvance(QLatin1Char('3'));
        int dark = 0;
        for (int x = onScreen.right() - digitWidth; x <= onScreen.right(); ++x)
            for (int y = onScreen.top(); y <= onScreen.bottom(); ++y)
                dark += qGray(shown.pixel(x, y)) < 64;
        EXPECT_GT(dark, 10);
    }
    // Back to one coin: the count shrinks and so does the range.
    Key(Qt::Key_A, Qt::ControlModifier);
    Type("2");
    ASSERT_EQ(Caption(BreakdownLabel::euro2), "1");
    QApplication::processEvents();
    EXPECT_EQ(Window().Canvas()->minimumSize(), QSize(721, 521));
    EXPECT_FALSE(bar->isVisible());
}

TEST_F(WindowTest, SmallWindowScrollsLargeWindowKeepsTheLayoutTopLeft) {
    Window().resize(400, 300);
    QApplication::processEvents();
    EXPECT_TRUE(Window().horizontalScrollBar()->isVisible());
    EXPECT_TRUE(Window().verticalScrollBar()->isVisible());
    Window().resize(1200, 900);
    QApplication::processEvents();
    EXPECT_FALSE(Window().horizontalScrollBar()->isVisible());
    EXPECT_EQ(Window().Control("RadioGroup1")->geometry(), QRect(584, 0, 137, 57));
    EXPECT_EQ(Window().Canvas()->pos(), QPoint(0, 0));
}

} // namespace
} // namespace trumbel::testing_support
