/*
 * Builds a complete PNG file in memory from an indexed image. PackedRows halves the pixel data to
 * four bits each, qCompress deflates it, and Chunk wraps each part with its length and checksum.
 */
#include "png4.h"

#include <QtEndian>

#include <array>
#include <stdexcept>

namespace trumbel::art {

namespace {

quint32 Crc32(const QByteArray& bytes) {
    // The table holds the CRC of each possible byte, computed on first use, so the loop below
    // handles a byte per step instead of a bit.
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (char byte : bytes)
        crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

QByteArray BigEndian(quint32 value) {
    QByteArray bytes(4, '\0');
    qToBigEndian(value, bytes.data());
    return bytes;
}

QByteArray Chunk(const char* type, const QByteArray& data) {
    const QByteArray body = QByteArray(type, 4) + data;
    // The length counts the data alone, while the checksum covers the type as well.
    return BigEndian(data.size()) + body + BigEndian(Crc32(body));
}

// Each row: filter type 0, then two pixels per byte, high nibble first.
QByteArray PackedRows(const QImage& image) {
    QByteArray rows;
    for (int y = 0; y < image.height(); ++y) {
        rows += '\0';
        const uchar* line = image.constScanLine(y);
        for (int x = 0; x < image.width(); x += 2) {
            // An odd width leaves the last low nibble zero: three pixels take two bytes after the
            // filter byte.
            const int low = x + 1 < image.width() ? line[x + 1] : 0;
            // Indices 10 and 3 become 0xA3; this relies on indices below 16.
            rows += static_cast<char>((line[x] << 4) | low);
        }
    }
    return rows;
}

} // namespace

QByteArray EncodePng4(const QImage& image) {
    if (image.format() != QImage::Format_Indexed8 || image.colorCount() > 16)
        throw std::invalid_argument("EncodePng4 needs an indexed image of 16 colours at most");
    QByteArray header = BigEndian(image.width()) + BigEndian(image.height());
    header += QByteArray("\x04\x03\x00\x00\x00", 5); // 4 bits, palette, no interlace
    QByteArray palette;
    // Entries keep the colour table's order, because the pixels refer to them by index.
    for (QRgb colour : image.colorTable()) {
        palette += char(qRed(colour));
        palette += char(qGreen(colour));
        palette += char(qBlue(colour));
    }
    // qCompress puts the length in front of a zlib stream: PNG wants the stream.
    const QByteArray data = qCompress(PackedRows(image), 9).mid(4);
    // PNG requires the header first, the palette before the pixel data and IEND last.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + Chunk("IHDR", header) + Chunk("PLTE", palette) +
           Chunk("IDAT", data) + Chunk("IEND", {});
}

} // namespace trumbel::art
