// The layout's two faces on this desktop. Neither exists on Linux, so both
// resolve to Liberation Sans, which is metric-compatible with "Arial" and,
// measured against the widths of the layout's labels at their pixel heights,
// closest to "MS Sans Serif" too ("La vuelta en Euros" at 32 px: 267 px
// against 266; "¿Cuanto cuesta tu compra..?" at 19 px bold: 262 against
// 267). It never runs wider than a label's box by more than a pixel, so no
// caption is cut at creation, when the stored sizes stand. (DejaVu Sans is
// closer for the large bold italic warning but runs 16 px too wide for the
// school's name, past the edge of its panel.)
// The layout does not depend on what fontconfig would guess for the names:
// where the family's name does not already resolve to exactly the Liberation
// files, the files are loaded explicitly.
#pragma once

#include <QColor>
#include <QFont>

#include "form/layout/layout.h"

namespace trumbel {

QFont FontFor(const FontDescription& wanted);
QColor QColorOf(NamedColor color);

} // namespace trumbel
