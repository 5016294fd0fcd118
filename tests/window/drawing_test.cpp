// The window as drawn, probed pixel by pixel at the scale the test runs at
// (QT_SCALE_FACTOR): the sunken edges of the fields, the panels' bevels on
// their outermost pixels, the group boxes' etched frames with the caption
// cutting the line, and the pictures (exact at whole pixel ratios, smooth
// at the others).
#include <QFontMetrics>
#include <QGroupBox>
#include <QImage>
#include <QRadioButton>

#include <cmath>
#include <functional>

#include "desktop/window/fonts.h"
#include "desktop/window/picture_view.h"
#include "form/layout/layout.h"
#include "window_fixture.h"

// Colours in failure messages as "(r, g, b)".
void PrintTo(const QColor& c, std::ostream* os) {
    *os << '(' << c.red() << ", " << c.green() << ", " << c.blue() << ')';
}

namespace trumbel::testing_support {
namespace {

const QColor kHighlight(255, 255, 255);
const QColor kShadow(128, 128, 128);
const QColor kDarkShadow(64, 64, 64);
const QColor kFace(212, 208, 200);
const QColor kBase(255, 255, 255);

// A probe position inside a control: from the left or top edge when not
// negative, from the right or bottom edge when negative (-1 is the last
// pixel), or the middle.
constexpr int kMiddle = 10000;

int Resolve(int offset, int size) {
    if (offset == kMiddle)
        return size / 2;
    return offset >= 0 ? offset : size + offset;
}

struct Probe {
    const char* where;
    int x, y;
    QColor expected;
};

const Probe kSunkenEdge[] = {
    {"outer top line", kMiddle, 0, kShadow},
    {"inner top line", kMiddle, 1, kDarkShadow},
    {"outer left line", 0, kMiddle, kShadow},
    {"inner left line", 1, kMiddle, kDarkShadow},
    {"outer right line", -1, kMiddle, kHighlight},
    {"inner right line", -2, kMiddle, kFace},
    {"outer bottom line", kMiddle, -1, kHighlight},
    {"inner bottom line", kMiddle, -2, kFace},
    {"top-right corner", -1, 0, kHighlight},
    {"bottom-left corner", 0, -1, kHighlight},
    {"client area", 2, kMiddle, kBase},
};

const Probe kRaisedBevel[] = {
    {"top line", kMiddle, 0, kHighlight},
    {"left line", 0, kMiddle, kHighlight},
    {"bottom line", kMiddle, -1, kShadow},
    {"right line", -1, kMiddle, kShadow},
    {"top-right corner", -1, 0, kShadow},
    {"bottom-left corner", 0, -1, kShadow},
    {"face inside the right line", -2, kMiddle, kFace},
    {"face inside the bottom line", kMiddle, -2, kFace},
};

// The etched frame below its top line (found by the test).
const Probe kEtchedSides[] = {
    {"left shadow line", 0, kMiddle, kShadow},
    {"left highlight line", 1, kMiddle, kHighlight},
    {"right shadow line", -2, kMiddle, kShadow},
    {"right highlight line", -1, kMiddle, kHighlight},
    {"bottom shadow line", kMiddle, -2, kShadow},
    {"bottom highlight line", kMiddle, -1, kHighlight},
};

class DrawingTest : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        shot_ = Window().Canvas()->grab().toImage();
        ratio_ = shot_.devicePixelRatio();
        // The scale this run is registered for really is in effect.
        const QByteArray scale = qgetenv("QT_SCALE_FACTOR");
        ASSERT_DOUBLE_EQ(ratio_, scale.isEmpty() ? 1.0 : scale.toDouble());
    }

    // The device pixel at the centre of the canvas's logical pixel `p`.
    QColor At(QPoint p) const {
        return shot_.pixelColor(static_cast<int>(std::floor((p.x() + 0.5) * ratio_)),
                                static_cast<int>(std::floor((p.y() + 0.5) * ratio_)));
    }
    QPoint Origin(const ControlDescription& c) {
        return Window().Control(c.name)->mapTo(Window().Canvas(), QPoint(0, 0));
    }
    QColor At(const ControlDescription& c, int x, int y) {
        return At(Origin(c) + QPoint(Resolve(x, c.width), Resolve(y, c.height)));
    }
    void ExpectProbes(const ControlDescription& c, std::span<const Probe> probes, int top = 0) {
        for (const Probe& p : probes) {
            const int y = p.y == kMiddle ? top + (c.height - top) / 2 : p.y;
            EXPECT_EQ(At(c, p.x, y), p.expected) << c.name << ": " << p.where;
        }
    }
    void ForEachOfKind(std::initializer_list<ControlKind> kinds,
                       const std::function<void(const ControlDescription&)>& visit) {
        ForEachControl(kTrumbelWindow.controls, nullptr,
                       [&](const ControlDescription& c, const ControlDescription*) {
                           for (ControlKind k : kinds)
                               if (c.kind == k)
                                   visit(c);
                       });
    }

    QImage shot_;
    qreal ratio_ = 1;
};

// Each field's sunken edge and each panel's bevel, on the control's
// outermost pixels.
TEST_F(DrawingTest, FieldsAndPanelsHaveTheirEdgesOnTheirOutermostPixels) {
    const struct {
        ControlKind kind;
        std::span<const Probe> probes;
        int count;
    } kinds[] = {
        {ControlKind::CurrencyBox, kSunkenEdge, 4},
        {ControlKind::Panel, kRaisedBevel, 2},
    };
    for (const auto& k : kinds) {
        int count = 0;
        ForEachOfKind({k.kind}, [&](const ControlDescription& c) {
            ++count;
            ExpectProbes(c, k.probes);
        });
        EXPECT_EQ(count, k.count);
    }
}

bool Near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

TEST_F(DrawingTest, GroupBoxesHaveAnEtchedFrameCutByTheirCaption) {
    int boxes = 0;
    ForEachOfKind(
        {ControlKind::GroupBox, ControlKind::RadioGroup}, [&](const ControlDescription& c) {
            ++boxes;
            auto* box = static_cast<QGroupBox*>(Window().Control(c.name));
            const int captionHeight = QFontMetrics(box->font()).height();
            // The top line: the first shadow pixel down the frame's right part.
            int line = 0;
            while (line < c.height && At(c, -4, line) != kShadow)
                ++line;
            ASSERT_LT(line, captionHeight) << c.name << ": the frame line runs through the caption";
            EXPECT_EQ(At(c, -4, line + 1), kHighlight) << c.name << ": etched highlight line";
            ExpectProbes(c, kEtchedSides, line);

            // The caption cuts the line and stands on it, above and below.
            const int captionLeft = 8;
            const int captionWidth = QFontMetrics(box->font()).horizontalAdvance(box->title());
            const QColor ink = FontFor(*c.font).bold() ? QColorOf(c.font->color) : QColor();
            int above = 0, below = 0;
            for (int x = captionLeft; x < captionLeft + captionWidth; ++x) {
                EXPECT_NE(At(c, x, line), kShadow)
                    << c.name << ": frame line under the caption at " << x;
                for (int y = 0; y < captionHeight; ++y)
                    if (Near(At(c, x, y), ink, 60))
                        ++(y < line ? above : below);
            }
            EXPECT_GT(above, 0) << c.name;
            EXPECT_GT(below, 0) << c.name;
            EXPECT_EQ(At(c, captionLeft - 3, line), kShadow)
                << c.name << ": line left of the caption";

            // Nothing inside reaches the frame's lines.
            for (auto* item : box->findChildren<QRadioButton*>()) {
                const QRect g = item->geometry();
                EXPECT_GT(g.top(), line + 1) << c.name << ": " << item->text().toStdString();
                EXPECT_GT(g.left(), 1) << c.name;
                EXPECT_LT(g.right(), c.width - 2) << c.name;
                EXPECT_LT(g.bottom(), c.height - 2) << c.name;
            }
        });
    EXPECT_EQ(boxes, 2);
}

// What a picture must show at this pixel ratio, in device pixels: the
// drawing block-copied where the ratio is a whole multiple of the
// drawing's, otherwise the double-size drawing scaled smoothly.
QImage ExpectedPicture(const QString& resource, qreal ratio) {
    QString file = resource;
    if (ratio > 1)
        file.insert(file.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
    const QImage art(file);
    const qreal artRatio = ratio > 1 ? 2 : 1;
    const QSize logical = art.size() / artRatio;
    const QSize device(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
    const auto mode =
        IsWholeMultiple(ratio, artRatio) ? Qt::FastTransformation : Qt::SmoothTransformation;
    return art.scaled(device, Qt::IgnoreAspectRatio, mode).convertToFormat(QImage::Format_RGB32);
}

// The picture's logical pixels that another control covers: windowed
// controls, and windowless ones created after it.
bool Covered(const ControlDescription& picture, QPoint p) {
    bool after = false, covered = false;
    for (const ControlDescription& c : kTrumbelWindow.controls) {
        if (&c == &picture) {
            after = true;
            continue;
        }
        const bool above =
            after || (c.kind != ControlKind::Label && c.kind != ControlKind::Picture);
        if (above && c.visible && QRect(c.left, c.top, c.width, c.height).contains(p))
            covered = true;
    }
    return covered;
}

TEST_F(DrawingTest, PicturesAreExactAtWholeRatiosAndSmoothAtOthers) {
    const bool whole = IsWholeMultiple(ratio_, ratio_ > 1 ? 2 : 1);
    ForEachOfKind({ControlKind::Picture}, [&](const ControlDescription& c) {
        const QImage expected = ExpectedPicture(":/art/" + QString::fromUtf8(c.picture), ratio_);
        const QPoint origin(qRound(c.left * ratio_), qRound(c.top * ratio_));
        const int width = std::min(expected.width(), static_cast<int>(c.width * ratio_));
        const int height = std::min(expected.height(), static_cast<int>(c.height * ratio_));
        long long compared = 0, difference = 0;
        int largest = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const QPoint logical(c.left + static_cast<int>((x + 0.5) / ratio_),
                                     c.top + static_cast<int>((y + 0.5) / ratio_));
                if (Covered(c, logical))
                    continue;
                const QColor got = shot_.pixelColor(origin + QPoint(x, y));
                const QColor want = expected.pixelColor(x, y);
                for (int d : {got.red() - want.red(), got.green() - want.green(),
                              got.blue() - want.blue()}) {
                    difference += std::abs(d);
                    largest = std::max(largest, std::abs(d));
                }
                ++compared;
            }
        ASSERT_GT(compared, 0) << c.name;
        const double mean = static_cast<double>(difference) / (3.0 * compared);
        if (whole) {
            EXPECT_EQ(largest, 0) << c.name << " is not pixel-exact at " << ratio_;
        } else {
            EXPECT_LT(mean, 1.0) << c.name << " at " << ratio_ << " (largest " << largest << ")";
        }
    });
}

} // namespace
} // namespace trumbel::testing_support
