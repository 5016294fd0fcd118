// Renders a page's drawing list with a QPainter on any paint device (a PDF
// file, a printer): text as real text in Liberation Sans, the coins and
// notes with the program's own artwork, drawn at print resolution.
#pragma once

#include <QImage>
#include <QPainter>

#include <map>
#include <optional>
#include <string_view>
#include <tuple>

#include "form/sheet/sheet_drawing.h"

namespace trumbel::print {

// Loads the font files the sheets are set in, with the fallbacks for the
// characters Liberation Sans lacks; throws std::runtime_error when they
// are missing.
void LoadSheetFonts();

// The first character of `utf8` that none of the sheets' fonts can draw
// (it would print as an empty box), or none.
std::optional<char32_t> UndrawableCharacter(std::string_view utf8);

// Paints pages one after the other onto one device.
class SheetPainter {
  public:
    // Paints `page` with its top left corner at the painter's origin;
    // `dotsPerMillimetre` is the device's resolution.
    void Paint(QPainter& painter, const PageDrawing& page, double dotsPerMillimetre);

  private:
    friend class PagePainter;
    // Each coin or note is drawn once per size, at 600 dots per inch, and
    // the same picture placed wherever it recurs: a PDF then holds it once
    // however many purchases show it.
    const QImage& Picture(const SheetMoney& money);

    std::map<std::tuple<bool, int, int, int>, QImage> pictures_;
};

} // namespace trumbel::print
