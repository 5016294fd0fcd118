// A picture compiled into the program, ready to draw: from the pixels the
// build decoded into the program beside its file (art/decoded_pixels.h),
// so that start-up decodes no PNG file, or, where the build left none, from
// the file decoded now. Either way the same pixmap.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QString>

namespace trumbel {

// The pixels the build decoded for the picture `resource` (":/art/image1.png"),
// sharing the program's memory; a null image where there are none.
QImage DecodedPixels(const QString& resource);

QPixmap LoadPicture(const QString& resource);

} // namespace trumbel
