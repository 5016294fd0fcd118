#include "ui/qt/caret_style.h"

#include <QStyleFactory>
#include <QWidget>

namespace trumbel {

CaretStyle::CaretStyle(const QString& baseStyle) : QProxyStyle(QStyleFactory::create(baseStyle)) {}

int CaretStyle::pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const {
    if (metric == PM_TextCursorWidth && widget)
        return CaretWidthFor(widget->font());
    return QProxyStyle::pixelMetric(metric, option, widget);
}

} // namespace trumbel
