#include "desktop/window/decoded_picture.h"

#include <QResource>

#include <cstdint>
#include <cstring>

#include "art/decoded_pixels.h"

// Outside any namespace, as the resource initialiser requires. It also
// brings the pixels into any program that draws pictures: nothing else
// refers to them.
static void InitDecodedPixels() {
#ifdef TRUMBEL_DECODED_PIXELS
    Q_INIT_RESOURCE(trumbel_art_pixels);
#endif
}

namespace trumbel {

namespace {

using art::DecodedPixelsHeader;

bool IsDecodedFormat(std::uint32_t format) {
    return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32 ||
           format == QImage::Format_ARGB32_Premultiplied;
}

// The toolkit reads 32-bit rows a word at a time: rows that the resource
// data leaves out of step with words are copied.
QImage ImageOver(const uchar* rows, int width, int height, QImage::Format format) {
    const QImage shared(rows, width, height, width * 4, format);
    if (reinterpret_cast<std::uintptr_t>(rows) % alignof(std::uint32_t) == 0)
        return shared;
    QImage copy(width, height, format);
    for (int y = 0; y < height; ++y)
        std::memcpy(copy.scanLine(y), rows + std::size_t{4} * width * y, std::size_t{4} * width);
    return copy;
}

} // namespace

QImage DecodedPixels(const QString& resource) {
    static const bool initialised = (InitDecodedPixels(), true);
    (void)initialised;
    const QResource pixels(resource + QLatin1String(art::kDecodedPixelsSuffix));
    if (!pixels.isValid() || pixels.compressionAlgorithm() != QResource::NoCompression ||
        pixels.size() < qint64{sizeof(DecodedPixelsHeader)})
        return {};
    DecodedPixelsHeader header;
    std::memcpy(&header, pixels.data(), sizeof header);
    const qint64 rowsSize = qint64{4} * header.width * header.height;
    if (std::memcmp(header.magic, art::kDecodedPixelsMagic, sizeof header.magic) != 0 ||
        !IsDecodedFormat(header.format) || pixels.size() != qint64{sizeof header} + rowsSize)
        return {};
    return ImageOver(pixels.data() + sizeof header, static_cast<int>(header.width),
                     static_cast<int>(header.height), static_cast<QImage::Format>(header.format));
}

QPixmap LoadPicture(const QString& resource) {
    const QImage pixels = DecodedPixels(resource);
    return pixels.isNull() ? QPixmap(resource) : QPixmap::fromImage(pixels);
}

} // namespace trumbel
