/*
 * Paints a picture unscaled and swaps between the plain and the "@2x" file as the screen's pixel
 * ratio changes.
 */
#include "ui/window/picture_view.h"

#include <QFile>
#include <QPainter>

namespace trumbel {

PictureView::PictureView(const QString& resource, QWidget* parent)
    : QWidget(parent), resource_(resource) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    LoadFor(1);
}

void PictureView::LoadFor(qreal ratio) {
    loadedRatio_ = ratio;
    QString file = resource_;
    if (ratio > 1) {
        QString doubled = resource_;
        doubled.insert(doubled.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        if (QFile::exists(doubled)) {
            picture_.load(doubled);
            // With ratio 2 the doubled bitmap covers the same logical area as the plain one.
            picture_.setDevicePixelRatio(2);
            return;
        }
    }
    picture_.load(file);
}

void PictureView::paintEvent(QPaintEvent*) {
    const qreal ratio = devicePixelRatioF();
    // Reloads only when the ratio crosses 1; going from 1.5 to 2 keeps the picture.
    if ((ratio > 1) != (loadedRatio_ > 1))
        LoadFor(ratio);
    QPainter painter(this);
    painter.drawPixmap(0, 0, picture_);
}

} // namespace trumbel
