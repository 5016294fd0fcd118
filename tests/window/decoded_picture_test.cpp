// The pixels the build decodes into the program for each picture the window
// shows are those its file gives when decoded at run time, down to the
// format the toolkit draws from: the window is the same whichever it uses.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>

#include "desktop/window/decoded_picture.h"
#include "form/layout/layout.h"

namespace trumbel {
namespace {

void ExpectDecodedAsTheFile(const QString& resource) {
    ASSERT_FALSE(DecodedPixels(resource).isNull())
        << "no pixels decoded for " << qPrintable(resource);
    const QImage decoded = LoadPicture(resource).toImage();
    const QImage file = QPixmap(resource).toImage();
    EXPECT_EQ(decoded.format(), file.format()) << qPrintable(resource);
    EXPECT_TRUE(decoded == file) << qPrintable(resource);
}

TEST(DecodedPicture, EveryPictureOfTheWindowIsItsFileDecoded) {
    int pictures = 0;
    ForEachControl(kTrumbelWindow.controls, nullptr,
                   [&](const ControlDescription& c, const ControlDescription*) {
                       if (c.kind != ControlKind::Picture)
                           return;
                       ++pictures;
                       ExpectDecodedAsTheFile(":/art/" + QString::fromUtf8(c.picture));
                   });
    EXPECT_EQ(pictures, 5);
    ExpectDecodedAsTheFile(":/art/trumbel.png"); // the window's icon
}

// The double-size drawings are decoded only on a dense screen, as they are
// needed.
TEST(DecodedPicture, DoubleSizeDrawingComesFromItsFile) {
    EXPECT_TRUE(DecodedPixels(":/art/image3@2x.png").isNull());
    EXPECT_EQ(LoadPicture(":/art/image3@2x.png").size(), QSize(1334, 448));
}

} // namespace
} // namespace trumbel
