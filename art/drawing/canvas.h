// Shared drawing helpers of the artwork: colours, pictures at a given
// scale, text drawn from the bundled font files, frames.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>
#include <QSize>
#include <QString>

namespace trumbel::art {

// The window face colour the coin pictures blend into.
inline const QColor kFlatGrey{212, 208, 200};
inline const QColor kFrameGrey{192, 192, 192};

// Loads the Liberation Sans files; throws std::runtime_error when missing so
// that no picture is ever drawn with whatever font the machine happens to have.
void LoadFonts();

// An opaque picture of `logical` size drawn at `scale` device pixels per
// logical pixel, filled with `fill`.
QImage NewPicture(QSize logical, int scale, QColor fill);

// A painter with antialiasing, already scaled so callers draw in logical pixels.
void BeginPainting(QPainter& painter, QImage& image, int scale);

// Outline of `text` at `pixelSize`, built from glyph outlines rather than the
// glyph cache so the result does not depend on hinting or subpixel settings.
QPainterPath TextPath(const QString& text, qreal pixelSize, bool bold = true);

// `path` moved so that the centre of its ink lies on `centre`.
QPainterPath CentredOn(const QPainterPath& path, QPointF centre);

// Text whose ink box is centred on `centre`.
void FillText(QPainter& painter, const QString& text, qreal pixelSize, QPointF centre,
              const QBrush& brush, bool bold = true);

// Text stamped into metal: a light copy down-right under the dark one.
void EmbossText(QPainter& painter, const QString& text, qreal pixelSize, QPointF centre,
                QColor dark, QColor light);

// White outer edge and a 3-pixel light-grey frame around the whole picture;
// returns the inside. With `outline`, adds a one-pixel black line inside it.
QRectF DrawFrame(QPainter& painter, QSize logical, bool outline);

// A five-pointed star, point up, of outer radius `outer`.
QPainterPath Star(QPointF centre, qreal outer);

QColor Mix(QColor a, QColor b, qreal t);

} // namespace trumbel::art
