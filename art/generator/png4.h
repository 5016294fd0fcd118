// A PNG encoder for palette images of at most sixteen colours that stores
// four bits per pixel; Qt's own writer always stores a byte per pixel.
#pragma once

#include <QByteArray>
#include <QImage>

namespace trumbel::art {

// `image` must be Format_Indexed8 with a colour table of at most 16 entries.
QByteArray EncodePng4(const QImage& image);

} // namespace trumbel::art
