#include "desktop/print/sheet_painter.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPen>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include "art/drawing/canvas.h"
#include "art/drawing/money.h"

namespace trumbel::print {

namespace {

// The artwork is drawn for screen pixels at 96 per inch; it is scaled from
// there so its strokes keep their proportions at any resolution.
constexpr double kArtPixelsPerMillimetre = 96 / 25.4;
constexpr double kPictureDotsPerMillimetre = 600 / 25.4;

// The faces a sheet's text is set in, in the order a character is looked
// for: Liberation Sans for what it has, DejaVu Sans for the scripts and
// signs it lacks, Symbola for emoji. All three are outline fonts, which a
// PDF embeds and a monochrome printer renders as crisply as the letters;
// colour emoji fonts are bitmaps that the PDF writer leaves out.
constexpr const char* kFallbackFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/truetype/ancient-scripts/Symbola_hint.ttf",
};
constexpr const char* kFallbackPackages = "fonts-dejavu-core, fonts-symbola";
constexpr const char* kPrimaryFontFiles[] = {
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
};

QStringList g_families;

// Joiners and selectors that change how the characters around them look
// and have no glyph of their own.
bool IsInvisible(char32_t c) {
    return (c >= 0x200B && c <= 0x200D) || c == 0x2060 || (c >= 0xFE00 && c <= 0xFE0F) ||
           (c >= 0xE0020 && c <= 0xE007F) || (c >= 0xE0100 && c <= 0xE01EF);
}

QString QStringOf(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), qsizetype(utf8.size()));
}

QFont SheetFont(bool bold) {
    QFont font;
    font.setFamilies(g_families);
    font.setBold(bold);
    font.setKerning(true);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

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

class PagePainter {
  public:
    PagePainter(SheetPainter& sheet, QPainter& painter, double dotsPerMillimetre)
        : sheet_(sheet), painter_(painter), scale_(dotsPerMillimetre) {}

    QRectF Dots(const Area& area) const {
        return QRectF(area.left * scale_, area.top * scale_, area.width * scale_,
                      area.height * scale_);
    }

    void operator()(const SheetText& text) const {
        QFont font = SheetFont(text.bold);
        // Every size is measured as it is drawn: in whole dots of this
        // device, never larger than asked, with this device's metrics.
        const auto dotsFor = [this](double points) {
            return std::max(1, int(points * kMillimetresPerPoint * scale_));
        };
        const auto widthAt = [&](std::string_view line, double points) {
            font.setPixelSize(dotsFor(points));
            return QFontMetricsF(font, painter_.device()).horizontalAdvance(QStringOf(line)) /
                   scale_;
        };
        const Area& area = text.area;
        const FittedText fitted = FitText(
            text.text, {area.width, area.height, text.points, text.smallestPoints, text.overflow},
            widthAt);
        font.setPixelSize(dotsFor(fitted.points));
        painter_.setFont(font);
        painter_.setPen(ColourOf(text.ink));
        const QRectF box = Dots(area);
        const Qt::Alignment align = AlignmentOf(text.align) | Qt::AlignVCenter;
        if (fitted.lines.size() == 1) {
            QString words = QStringOf(fitted.lines.front());
            if (fitted.cut)
                words = QFontMetricsF(font, painter_.device())
                            .elidedText(words, Qt::ElideRight, box.width());
            painter_.drawText(box, align, words);
            return;
        }
        const double lineHeight = LineHeight(fitted.points) * scale_;
        double top = box.top() + (box.height() - lineHeight * double(fitted.lines.size())) / 2;
        for (const std::string& line : fitted.lines) {
            painter_.drawText(QRectF(box.left(), top, box.width(), lineHeight), align,
                              QStringOf(line));
            top += lineHeight;
        }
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
    static const bool loaded = [] {
        art::LoadFonts();
        g_families = {QStringLiteral("Liberation Sans")};
        for (const char* file : kFallbackFontFiles) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            const QStringList families = QFontDatabase::applicationFontFamilies(id);
            if (id < 0 || families.isEmpty())
                throw std::runtime_error(std::string("cannot load font ") + file + " (install " +
                                         kFallbackPackages + ")");
            if (!g_families.contains(families.first()))
                g_families.append(families.first());
        }
        return true;
    }();
    (void)loaded;
}

std::optional<char32_t> UndrawableCharacter(std::string_view utf8) {
    LoadSheetFonts();
    // Kept to the end of the process, like the toolkit's own font cache.
    static const std::vector<QRawFont>* const faces = [] {
        auto* loaded = new std::vector<QRawFont>;
        for (const char* file : kPrimaryFontFiles)
            loaded->emplace_back(QString::fromLatin1(file), 12);
        for (const char* file : kFallbackFontFiles)
            loaded->emplace_back(QString::fromLatin1(file), 12);
        return loaded;
    }();
    for (const char32_t c : QStringOf(utf8).toUcs4()) {
        if (IsInvisible(c))
            continue;
        if (std::none_of(faces->begin(), faces->end(),
                         [c](const QRawFont& face) { return face.supportsCharacter(c); }))
            return c;
    }
    return std::nullopt;
}

void SheetPainter::Paint(QPainter& painter, const PageDrawing& page, double dotsPerMillimetre) {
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
