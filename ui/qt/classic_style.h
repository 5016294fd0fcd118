// The application's one style: Qt's Fusion style with the classic look of
// the edit boxes and group boxes, and the classic caret. It is set once for
// the whole application, so that secondary windows (the error box, a
// field's menu) match the main window and no widget needs a style of its
// own.
#pragma once

#include <QProxyStyle>

#include "desktop/widgets/classic_caret.h"

namespace trumbel {

class ClassicStyle : public QProxyStyle {
  public:
    ClassicStyle();

    void polish(QWidget* widget) override;
    void unpolish(QWidget* widget) override;
    using QProxyStyle::polish;
    using QProxyStyle::unpolish;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                            QPainter* painter, const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;

  private:
    ClassicCaret caret_;
};

// Makes a ClassicStyle the application's style; later calls keep it.
void UseClassicStyle();

} // namespace trumbel
