// The program's icon: a two-tone coin with a euro sign on dark grey.
#pragma once

#include <QImage>
#include <QString>

namespace trumbel::art {

// The icon at `size` pixels, antialiased, opaque.
QImage DrawIcon(int size);

// The 32-pixel icon reduced to the sixteen colours of the classic VGA
// palette, as a palette image with exactly those sixteen entries.
QImage DrawPaletteIcon(int size);

// The same design as a scalable SVG document.
QString IconSvg();

} // namespace trumbel::art
