// Renders a page's drawing list with a QPainter on any paint device (a PDF
// file, a printer): text as real text in Liberation Sans, the coins and
// notes with the program's own artwork as vectors.
#pragma once

#include <QPainter>

#include "ui/print/sheet_drawing.h"

namespace trumbel::print {

// Loads the font files the sheets are set in; throws std::runtime_error
// when they are missing.
void LoadSheetFonts();

// Paints `page` with its top left corner at the painter's origin;
// `dotsPerMillimetre` is the device's resolution.
void PaintPage(QPainter& painter, const PageDrawing& page, double dotsPerMillimetre);

} // namespace trumbel::print
