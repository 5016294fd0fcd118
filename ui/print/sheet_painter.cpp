#include "ui/print/sheet_painter.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPen>
#include <QString>

#include "ui/art/drawing/canvas.h"
#include "ui/art/drawing/money.h"

namespace trumbel::print {

namespace {

// The artwork is drawn for screen pixels at 96 per inch; it is scaled from
// there so its strokes keep their proportions at any resolution.
constexpr double kArtPixelsPerMillimetre = 96 / 25.4;
constexpr double kPointsPerMillimetre = 72 / 25.4;

QColor ColourOf(Ink ink) {
    switch (ink) {
    case Ink::Red:
        return QColor(255, 0, 0);
    case Ink::Grey:
        return QColor(90, 90, 90);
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

class PagePainter {
  public:
    PagePainter(QPainter& painter, double dotsPerMillimetre)
        : painter_(painter), scale_(dotsPerMillimetre) {}

    QRectF Dots(const Area& area) const {
        return QRectF(area.left * scale_, area.top * scale_, area.width * scale_,
                      area.height * scale_);
    }

    void operator()(const SheetText& text) const {
        const QString words = QString::fromUtf8(text.text.data(), qsizetype(text.text.size()));
        const QRectF box = Dots(text.area);
        QFont font(QStringLiteral("Liberation Sans"));
        font.setBold(text.bold);
        font.setKerning(true);
        double pixels = text.points / kPointsPerMillimetre * scale_;
        font.setPixelSize(std::max(1, qRound(pixels)));
        const double width = QFontMetricsF(font).horizontalAdvance(words);
        if (width > box.width()) {
            pixels *= box.width() / width;
            font.setPixelSize(std::max(1, int(pixels)));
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
        const QRectF line = Dots(rule.area);
        painter_.drawLine(line.topLeft(), line.topRight());
    }

    void operator()(const SheetMoney& money) const {
        const double art = scale_ / kArtPixelsPerMillimetre;
        const QRectF box = Dots(money.area);
        painter_.save();
        painter_.translate(box.topLeft());
        painter_.scale(art, art);
        const QRectF inArt(0, 0, box.width() / art, box.height() / art);
        if (money.note)
            art::DrawEuroNote(painter_, inArt, money.value);
        else
            art::DrawCoin(painter_, inArt, money.value);
        painter_.restore();
    }

  private:
    QPainter& painter_;
    double scale_;
};

} // namespace

void LoadSheetFonts() {
    static const bool loaded = [] {
        art::LoadFonts();
        return true;
    }();
    (void)loaded;
}

void PaintPage(QPainter& painter, const PageDrawing& page, double dotsPerMillimetre) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    const PagePainter paint(painter, dotsPerMillimetre);
    for (const SheetItem& item : page.items)
        std::visit(paint, item);
    painter.restore();
}

} // namespace trumbel::print
