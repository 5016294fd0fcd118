// The caret of a currency field: 1 pixel wide, 2 when the field's font is
// bold. Qt's line edit takes the caret width from its style, so each field
// gets a thin proxy over the application style that answers by its font.
#pragma once

#include <QFont>
#include <QProxyStyle>

namespace trumbel {

class CaretStyle : public QProxyStyle {
public:
    // Draws like the style named `baseStyle` (the field's own before).
    explicit CaretStyle(const QString& baseStyle);

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;

    // The caret width the field's font asks for.
    static int CaretWidthFor(const QFont& font) { return font.bold() ? 2 : 1; }
};

} // namespace trumbel
