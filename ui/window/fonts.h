// The layout's two faces on this desktop. Neither exists on Linux, so each
// style resolves to an installed face of close metrics, measured against
// the widths of the layout's labels at their pixel heights:
//   "Arial"               -> Liberation Sans (metric-compatible);
//   "MS Sans Serif"       -> Liberation Sans ("La vuelta en Euros" at 32 px:
//                            267 px against 266), except bold italic ->
//                            DejaVu Sans ("¡ FALTA DINERO !": 303 against 305,
//                            "Curso 2001/02": 105 against 105).
// The font files are loaded explicitly, so the layout does not depend on
// what fontconfig would guess for the names.
#pragma once

#include <QColor>
#include <QFont>

#include "ui/window/layout.h"

namespace trumbel {

QFont FontFor(const FontSpec& spec);
QColor QColorOf(NamedColor color);

} // namespace trumbel
