// trumbel-decode-picture: decodes a picture file as the program would decode
// it at run time and writes its pixels for the program's resources (see
// art/decoded_pixels.h).
//
//   trumbel-decode-picture PICTURE_FILE OUTPUT_FILE
#include <QFile>
#include <QImage>
#include <QImageReader>

#include <cstdio>
#include <cstring>

#include "art/decoded_pixels.h"

namespace {

using namespace trumbel::art;

// Every row in 32 bits a pixel: the pictures are already; a palette image
// (the icon) is widened, keeping whether it has transparency, which decides
// what the toolkit turns it into for drawing.
QImage ThirtyTwoBits(QImage image) {
    switch (image.format()) {
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
    case QImage::Format_ARGB32_Premultiplied:
        return image;
    default:
        break;
    }
    return image.convertToFormat(image.hasAlphaChannel() ? QImage::Format_ARGB32
                                                         : QImage::Format_RGB32);
}

bool Write(const QImage& image, const QString& path) {
    DecodedPixelsHeader header{};
    std::memcpy(header.magic, kDecodedPixelsMagic, sizeof header.magic);
    header.width = static_cast<std::uint32_t>(image.width());
    header.height = static_cast<std::uint32_t>(image.height());
    header.format = static_cast<std::uint32_t>(image.format());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    bool written =
        file.write(reinterpret_cast<const char*>(&header), sizeof header) == sizeof header;
    const qint64 rowBytes = qint64{image.width()} * 4;
    for (int y = 0; written && y < image.height(); ++y)
        written =
            file.write(reinterpret_cast<const char*>(image.constScanLine(y)), rowBytes) == rowBytes;
    return written;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: trumbel-decode-picture PICTURE_FILE OUTPUT_FILE\n");
        return 2;
    }
    // Read as QPixmap::load reads a file: one image, by the file's own format.
    QImageReader reader(QString::fromLocal8Bit(argv[1]));
    const QImage image = reader.read();
    if (image.isNull()) {
        std::fprintf(stderr, "trumbel-decode-picture: %s: %s\n", argv[1],
                     qPrintable(reader.errorString()));
        return 1;
    }
    if (!Write(ThirtyTwoBits(image), QString::fromLocal8Bit(argv[2]))) {
        std::fprintf(stderr, "trumbel-decode-picture: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
