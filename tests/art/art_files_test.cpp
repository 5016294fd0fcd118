// The committed pictures and icons: sizes, pixel formats, and the colours the
// window relies on (backgrounds it blends into, frames, flag bands, the count
// labels' ground in the coins-and-notes picture).
#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QRect>
#include <QSet>

#include <vector>

namespace {

const QRgb kFlatGrey = qRgb(212, 208, 200);

QString ArtPath(const QString& name) {
    return QStringLiteral(TRUMBEL_ART_DIR "/") + name;
}

// A missing file is reported but does not stop the test. The conversion gives every picture 32-bit
// pixels with alpha, so pixel() can be compared with qRgb() values, which have alpha 255.
QImage Load(const QString& name) {
    QImage image(ArtPath(name));
    EXPECT_FALSE(image.isNull()) << name.toStdString();
    return image.convertToFormat(QImage::Format_ARGB32);
}

// Bit depth and colour type from the PNG's IHDR chunk.
std::pair<int, int> PngDepthAndType(const QString& name) {
    QFile file(ArtPath(name));
    if (!file.open(QIODevice::ReadOnly))
        return {-1, -1};
    // An 8-byte signature, the chunk's length and type (4 bytes each), and width and height (4
    // each) come first: 8 + 8 + 8 = 24, so depth is byte 24 and colour type byte 25.
    const QByteArray head = file.read(26);
    return {quint8(head.at(24)), quint8(head.at(25))};
}

QString Name(const QString& base, int scale) {
    return scale == 1 ? base + ".png" : QString("%1@%2x.png").arg(base).arg(scale);
}

// Position and size are both multiplied: the corner (83, 0, 6, 6) becomes (166, 0, 12, 12) at
// scale 2.
QRect Scaled(const QRect& r, int scale) {
    return QRect(r.topLeft() * scale, r.size() * scale);
}

// Pixels of `area` (clipped to the image) that differ from `colour`.
int CountOther(const QImage& image, const QRect& area, QRgb colour) {
    // Clipping keeps pixel() within the image; an area wholly outside it counts as 0.
    const QRect r = area & image.rect();
    int count = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            count += image.pixel(x, y) != colour;
    return count;
}

void Paint(QImage& image, const QRect& area, QRgb colour) {
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            image.setPixel(x, y, colour);
}

int CountTranslucent(const QImage& image) {
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += qAlpha(image.pixel(x, y)) != 255;
    return count;
}

// ---- every picture ------------------------------------------------------

struct Area {
    QRect rect; // logical pixels
    QRgb colour;
};

struct Picture {
    const char* base;
    QSize size;
    std::vector<Area> flat; // areas of one colour
};

// The white edge, the light-grey frame and, for the flags, a black line.
std::vector<Area> Frame(QSize s, bool outline) {
    std::vector<Area> rings;
    // A ring is four strips along the inner edge of r, overlapping at the corners. QRect's
    // bottom() and right() are the last pixels inside, hence the + 1: in a 77 x 50 picture, inset
    // 1 gives rows 1 to 48, and the lower strip of width 3 covers rows 46 to 48.
    const auto ring = [&](int inset, int width, QRgb colour) {
        const QRect r(inset, inset, s.width() - 2 * inset, s.height() - 2 * inset);
        rings.push_back({QRect(r.left(), r.top(), r.width(), width), colour});
        rings.push_back({QRect(r.left(), r.bottom() - width + 1, r.width(), width), colour});
        rings.push_back({QRect(r.left(), r.top(), width, r.height()), colour});
        rings.push_back({QRect(r.right() - width + 1, r.top(), width, r.height()), colour});
    };
    // The rings nest: pixel 0 is white, 1 to 3 grey and, if asked for, 4 black, so a flag's own
    // colours begin at 5.
    ring(0, 1, qRgb(255, 255, 255));
    ring(1, 3, qRgb(192, 192, 192));
    if (outline)
        ring(4, 1, qRgb(0, 0, 0));
    return rings;
}

template <typename... More> std::vector<Area> Join(std::vector<Area> areas, More... more) {
    (areas.insert(areas.end(), more.begin(), more.end()), ...);
    return areas;
}

const QRgb kRed = qRgb(255, 0, 0), kYellow = qRgb(255, 255, 0);

// In image5 the bands fill the inside of the frame: rows 5 to 14 red, 15 to 35 yellow, 36 to 45
// red, with the frame's last 5 rows, 46 to 50, below.
const Picture kPictures[] = {
    {"image1",
     {89, 89},
     {{{0, 0, 6, 6}, kFlatGrey},
      {{83, 0, 6, 6}, kFlatGrey},
      {{0, 83, 6, 6}, kFlatGrey},
      {{83, 83, 6, 6}, kFlatGrey}}},
    {"image2", {134, 69}, Frame({134, 69}, false)},
    {"image3", {667, 224}, {{{0, 217, 667, 7}, kFlatGrey}}},
    {"image4",
     {77, 50},
     Join(Frame({77, 50}, true), std::vector<Area>{{{5, 5, 8, 8}, qRgb(0, 51, 255)},
                                                   {{64, 37, 8, 8}, qRgb(0, 51, 255)},
                                                   {{31, 18, 2, 2}, qRgb(0, 0, 255)}})},
    {"image5",
     {75, 51},
     Join(Frame({75, 51}, true), std::vector<Area>{{{5, 5, 65, 10}, kRed},
                                                   {{5, 15, 65, 21}, kYellow},
                                                   {{5, 36, 65, 10}, kRed}})},
};

struct PictureCase {
    Picture picture;
    int scale;
};

void PrintTo(const PictureCase& c, std::ostream* os) {
    *os << c.picture.base << " x" << c.scale;
}

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureTest, HasSizeFormatAndFlatAreas) {
    const auto& [picture, scale] = GetParam();
    const QString name = Name(picture.base, scale);
    EXPECT_EQ(PngDepthAndType(name), std::make_pair(8, 2)) << "24-bit RGB without alpha";
    const QImage image = Load(name);
    EXPECT_EQ(image.size(), picture.size * scale);
    for (const Area& area : picture.flat)
        EXPECT_EQ(CountOther(image, Scaled(area.rect, scale), area.colour), 0)
            << "area " << area.rect.x() << "," << area.rect.y() << " " << area.rect.width() << "x"
            << area.rect.height();
}

std::vector<PictureCase> PictureCases() {
    std::vector<PictureCase> cases;
    for (const Picture& picture : kPictures)
        for (int scale : {1, 2})
            cases.push_back({picture, scale});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(
    Art, PictureTest, ::testing::ValuesIn(PictureCases()), [](const auto& info) {
        // Test names may hold just letters, digits and underscores, hence image1_x2 and not the
        // file name's image1@2x.
        return QString("%1_x%2").arg(info.param.picture.base).arg(info.param.scale).toStdString();
    });

// ---- the coins-and-notes picture ------------------------------------------

struct Item {
    const char* label;
    QRect box; // inclusive edges, in the picture's pixels
    QPoint at; // the count label's position in the window
};

// A QRect built from two corner points includes both, so Box(11, 55, 43, 87) is 45 x 45. The order
// is left, right, top, bottom, unlike QRect's own.
constexpr QRect Box(int left, int right, int top, int bottom) {
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// The coins' boxes end at row 95 at the lowest, and their labels start at window row 152, picture
// row 96, directly below.
const Item kItems[] = {
    {"cent1", Box(11, 55, 43, 87), {47, 152}},
    {"cent2", Box(66, 122, 35, 90), {112, 152}},
    {"cent5", Box(131, 195, 27, 91), {184, 152}},
    {"cent10", Box(211, 279, 27, 95), {264, 152}},
    {"cent20", Box(299, 371, 19, 91), {352, 152}},
    {"cent50", Box(387, 460, 19, 92), {440, 152}},
    {"euro1", Box(475, 555, 11, 89), {536, 152}},
    {"euro2", Box(571, 659, 3, 92), {632, 152}},
    {"euro5", Box(11, 83, 139, 179), {64, 248}},
    {"euro10", Box(91, 171, 139, 182), {144, 248}},
    {"euro20", Box(179, 259, 139, 184), {240, 248}},
    {"euro50", Box(267, 355, 139, 187), {328, 248}},
    {"euro100", Box(363, 451, 139, 189), {424, 248}},
    {"euro200", Box(459, 547, 139, 191), {520, 248}},
    {"euro500", Box(555, 659, 139, 192), {624, 248}},
};

// The picture sits at (24, 56) in the window; a label is 15 x 29.
QRect LabelRect(const Item& item) {
    return QRect(item.at - QPoint(24, 56), QSize(15, 29));
}

class CoinsAndNotesTest : public ::testing::TestWithParam<int> {};

TEST_P(CoinsAndNotesTest, DrawsInsideBoxesOnly) {
    const int scale = GetParam();
    const QImage image = Load(Name("image3", scale));
    // A working copy: items are painted out of it one by one while image keeps the artwork for the
    // counts. QImage copies share pixels until one is written to.
    QImage outside = image;
    for (const Item& item : kItems) {
        const QRect box = Scaled(item.box, scale);
        const int drawn = CountOther(image, box, kFlatGrey);
        // More than 60 percent of the box must be artwork; a round coin fills about 78 percent of
        // its square. For cent1 at scale 1 the limit is 45 * 45 * 6 / 10 = 1215 pixels.
        // Multiplying first matters, as 6 / 10 alone is 0 in integers.
        EXPECT_GT(drawn, box.width() * box.height() * 6 / 10) << item.label << " is missing";
        EXPECT_EQ(CountOther(image, Scaled(LabelRect(item), scale), kFlatGrey), 0)
            << item.label << "'s count label would stand on artwork";
        Paint(outside, box, kFlatGrey);
    }
    EXPECT_EQ(CountOther(outside, outside.rect(), kFlatGrey), 0) << "drawing outside the boxes";
}

INSTANTIATE_TEST_SUITE_P(Art, CoinsAndNotesTest, ::testing::Values(1, 2));

// ---- the icon -------------------------------------------------------------

const QSet<QRgb> kVgaColours = {
    qRgb(0, 0, 0),       qRgb(128, 0, 0),   qRgb(0, 128, 0),   qRgb(128, 128, 0),
    qRgb(0, 0, 128),     qRgb(128, 0, 128), qRgb(0, 128, 128), qRgb(192, 192, 192),
    qRgb(128, 128, 128), qRgb(255, 0, 0),   qRgb(0, 255, 0),   qRgb(255, 255, 0),
    qRgb(0, 0, 255),     qRgb(255, 0, 255), qRgb(0, 255, 255), qRgb(255, 255, 255)};

TEST(IconTest, WindowIconIsOpaqueSixteenColourPicture) {
    EXPECT_EQ(PngDepthAndType("trumbel.png"), std::make_pair(4, 3)) << "4-bit palette";
    const QImage icon = Load("trumbel.png");
    // Stops here on another size, since the loops and the corner checks below read fixed positions
    // up to 31.
    ASSERT_EQ(icon.size(), QSize(32, 32));
    QSet<QRgb> used;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x)
            used.insert(icon.pixel(x, y)); // ARGB: a translucent pixel is no VGA colour
    EXPECT_TRUE(kVgaColours.contains(used)) << "colours outside the 16-colour palette";
    // The palette check above would also pass for a plain one-colour icon, so these colours must
    // be present.
    for (QRgb colour : {qRgb(128, 128, 128), qRgb(255, 255, 0), qRgb(255, 0, 0),
                        qRgb(192, 192, 192), qRgb(0, 0, 0)})
        EXPECT_TRUE(used.contains(colour)) << "missing " << std::hex << colour;
    EXPECT_EQ(icon.pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(icon.pixel(31, 31), qRgb(128, 128, 128));
}

class ThemeIconTest : public ::testing::TestWithParam<int> {};

// The size in the folder name must be the picture's real size: arg() fills both %1, so 48 loads
// from icons/hicolor/48x48/apps.
TEST_P(ThemeIconTest, IsOpaqueSquareOnDarkGrey) {
    const int size = GetParam();
    const QImage icon = Load(QString("icons/hicolor/%1x%1/apps/trumbel.png").arg(size));
    EXPECT_EQ(icon.size(), QSize(size, size));
    EXPECT_EQ(CountTranslucent(icon), 0);
    EXPECT_EQ(icon.pixel(0, 0), qRgb(128, 128, 128));
    EXPECT_EQ(icon.pixel(size - 1, size - 1), qRgb(128, 128, 128));
}

INSTANTIATE_TEST_SUITE_P(Art, ThemeIconTest, ::testing::Values(16, 24, 32, 48, 64, 128, 256));

// The program finds its pictures in the resources the art library carries.
TEST(ArtResourcesTest, PicturesAndIconsLoadFromResources) {
    // Sizes are in stored pixels, so an @2x file is twice the logical size: image2 is 134 x 69 and
    // its @2x file 268 x 138. A resource that fails to load gives size 0 x 0 and so fails the
    // comparison.
    const std::pair<const char*, QSize> files[] = {
        {"image1.png", {89, 89}},
        {"image2@2x.png", {268, 138}},
        {"image3.png", {667, 224}},
        {"image4.png", {77, 50}},
        {"image5@2x.png", {150, 102}},
        {"trumbel.png", {32, 32}},
        {"icons/hicolor/256x256/apps/trumbel.png", {256, 256}}};
    for (const auto& [name, size] : files)
        EXPECT_EQ(QImage(QString(":/art/") + name).size(), size) << name;
}

TEST(IconTest, ScalableIconIsSvg) {
    QFile file(ArtPath("icons/hicolor/scalable/apps/trumbel.svg"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray svg = file.readAll();
    // Looks at the file's two ends and does not render it. The root element must come first, with
    // no XML declaration before it; white space is allowed after the closing tag.
    EXPECT_TRUE(svg.startsWith("<svg ")) << svg.left(40).toStdString();
    EXPECT_TRUE(svg.trimmed().endsWith("</svg>"));
}

} // namespace
