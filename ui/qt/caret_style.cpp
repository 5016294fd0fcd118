/*
 * Answers the caret width with the one given at construction and leaves other metrics to the base
 * style, which QProxyStyle owns.
 */
#include "ui/qt/caret_style.h"

#include <QStyleFactory>

namespace trumbel {

CaretStyle::CaretStyle(const QString& baseStyle, int width)
    : QProxyStyle(QStyleFactory::create(baseStyle)), width_(width) {}

int CaretStyle::pixelMetric(PixelMetric metric, const QStyleOption* option,
                            const QWidget* widget) const {
    if (metric == PM_TextCursorWidth)
        return width_;
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace trumbel
