// The caret of a currency field: 1 pixel wide, 2 when the field's font is
// bold. Qt's line edit asks its style for the caret width only when the
// style changes, so a field switches between two thin proxies over its own
// style, one per width.
#pragma once

#include <QFont>
#include <QProxyStyle>

namespace trumbel {

class CaretStyle : public QProxyStyle {
  public:
    // Draws like the style named `baseStyle`, with a caret `width` pixels wide.
    CaretStyle(const QString& baseStyle, int width);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    static int CaretWidthFor(const QFont& font) { return font.bold() ? 2 : 1; }

  private:
    int width_;
};

} // namespace trumbel
