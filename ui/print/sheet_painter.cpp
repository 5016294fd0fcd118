/*
 * Draws a page's items, given in millimetres, through a QPainter at the device's resolution. Paint
 * visits the items in list order with a PagePainter, so later items cover earlier ones, and the
 * overload for each item type turns its area into dots. Coins and notes take another path: Picture
 * renders each one once into an image kept by the SheetPainter, and later uses draw that image
 * again.
 */
#include "desktop/print/sheet_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QString>

#include "art/drawing/canvas.h"
#include "art/drawing/money.h"

namespace trumbel::print {

namespace {

// The artwork is drawn for screen pixels at 96 per inch; it is scaled from
// there so its strokes keep their proportions at any resolution.
constexpr double kArtPixelsPerMillimetre = 96 / 25.4;
constexpr double kPointsPerMillimetre = 72 / 25.4;
// Pictures have this fixed density whatever the device's resolution; drawing them fits them to the
// item's area.
constexpr double kPictureDotsPerMillimetre = 600 / 25.4;

QColor ColourOf(Ink ink) {
    switch (ink) {
    case Ink::Red:
        return QColor(176, 0, 0);
    case Ink::Grey:
        return QColor(80, 80, 80);
    case Ink::Black:
        break;
    }
    return Qt::black;
}

Qt::Alignment AlignmentOf(TextAlign align) {
    switch (align) {
    case TextAlign::Centre:
        return Qt::AlignHCenter;
    case TextAlign::Right:
        return Qt::AlignRight;
    case TextAlign::Left:
        break;
    }
    return Qt::AlignLeft;
}

} // namespace

// Lives for one Paint call: it holds references to the sheet painter and the QPainter, and
// std::visit needs an overload here for each type a SheetItem can hold.
class PagePainter {
  public:
    PagePainter(SheetPainter& sheet, QPainter& painter, double dotsPerMillimetre)
        : sheet_(sheet), painter_(painter), scale_(dotsPerMillimetre) {}

    QRectF Dots(const Area& area) const {
        return QRectF(area.left * scale_, area.top * scale_, area.width * scale_,
                      area.height * scale_);
    }

    void operator()(const SheetText& text) const {
        QString words = QString::fromUtf8(text.text.data(), qsizetype(text.text.size()));
        const QRectF box = Dots(text.area);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setBold(text.bold);
        font.setKerning(true);
        // Points become device dots by way of millimetres: 16 points at 1200 dots per inch are 16
        // / 72 * 1200 = 266.7, set as 267.
        double pixels = text.points / kPointsPerMillimetre * scale_;
        font.setPixelSize(std::max(1, qRound(pixels)));
        const double width = QFontMetricsF(font).horizontalAdvance(words);
        // Text too wide for its box is first shrunk in proportion, so a line twice the box's width
        // is set at half size, but not below smallestPoints. Truncating instead of rounding keeps
        // the shrunk size from exceeding the box. Eliding then cuts only what still does not fit.
        if (width > box.width()) {
            const double smallest = text.smallestPoints / kPointsPerMillimetre * scale_;
            pixels = std::max(pixels * box.width() / width, smallest);
            font.setPixelSize(std::max(1, int(pixels)));
            words = QFontMetricsF(font).elidedText(words, Qt::ElideRight, box.width());
        }
        painter_.setFont(font);
        painter_.setPen(ColourOf(text.ink));
        painter_.drawText(box, AlignmentOf(text.align) | Qt::AlignVCenter, words);
    }

    void operator()(const SheetBox& box) const {
        painter_.setPen(QPen(QColor(60, 60, 60), 0.25 * scale_));
        painter_.setBrush(Qt::NoBrush);
        painter_.drawRect(Dots(box.area));
    }

    void operator()(const SheetRule& rule) const {
        painter_.setPen(QPen(QColor(150, 150, 150), 0.2 * scale_));
        // Only the top edge of the area is drawn, so a rule's height may be zero.
        const QRectF line = Dots(rule.area);
        painter_.drawLine(line.topLeft(), line.topRight());
    }

    void operator()(const SheetTick& tick) const {
        const QRectF box = Dots(tick.area);
        painter_.setPen(QPen(Qt::black, 0.6 * scale_, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter_.setBrush(Qt::NoBrush);
        const QPointF points[] = {
            {box.left() + box.width() * 0.2, box.top() + box.height() * 0.55},
            {box.left() + box.width() * 0.42, box.top() + box.height() * 0.8},
            {box.left() + box.width() * 0.82, box.top() + box.height() * 0.2}};
        painter_.drawPolyline(points, 3);
    }

    void operator()(const SheetMoney& money) const {
        painter_.drawImage(Dots(money.area), sheet_.Picture(money));
    }

  private:
    SheetPainter& sheet_;
    QPainter& painter_;
    double scale_;
};

// The size in pixels is part of the key, so one denomination printed at two sizes has two
// pictures. Looking up a new key creates a null image, which marks a picture still to be drawn. An
// area 20 mm wide gives 472 pixels.
const QImage& SheetPainter::Picture(const SheetMoney& money) {
    const int width = qRound(money.area.width * kPictureDotsPerMillimetre);
    const int height = qRound(money.area.height * kPictureDotsPerMillimetre);
    QImage& picture = pictures_[{money.note, money.value, width, height}];
    if (!picture.isNull())
        return picture;
    picture = QImage(width, height, QImage::Format_RGB32);
    picture.fill(Qt::white);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    // The artwork's strokes are sized for screen pixels; scaled from there
    // they keep their proportions.
    const double art = kPictureDotsPerMillimetre / kArtPixelsPerMillimetre;
    painter.scale(art, art);
    const QRectF inArt(0, 0, width / art, height / art);
    if (money.note)
        art::DrawEuroNote(painter, inArt, money.value);
    else
        art::DrawCoin(painter, inArt, money.value);
    return picture;
}

void LoadSheetFonts() {
    // A function-local static runs its initialiser once. If LoadFonts throws, the static stays
    // uninitialised and the next call tries again.
    static const bool loaded = [] {
        art::LoadFonts();
        return true;
    }();
    (void)loaded;
}

void SheetPainter::Paint(QPainter& painter, const PageDrawing& page, double dotsPerMillimetre) {
    // The caller may use one painter for many pages; saving and restoring keeps the pens, brushes,
    // fonts and hints set here from leaking into its later drawing.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const PagePainter paint(*this, painter, dotsPerMillimetre);
    for (const SheetItem& item : page.items)
        std::visit(paint, item);
    painter.restore();
}

} // namespace trumbel::print
