#include "desktop/window/picture_view.h"

#include <QFile>
#include <QPaintEvent>
#include <QPainter>

#include <cmath>

#include "desktop/window/decoded_picture.h"

namespace trumbel {

bool IsWholeMultiple(qreal ratio, qreal pictureRatio) {
    const qreal times = ratio / pictureRatio;
    return times >= 1 && std::abs(times - std::round(times)) < 1e-6;
}

PictureView::PictureView(const QString& resource, QWidget* parent)
    : QWidget(parent), resource_(resource) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    LoadFor(1);
}

void PictureView::LoadFor(qreal ratio) {
    loadedRatio_ = ratio;
    shownRatio_ = 0;
    if (ratio > 1) {
        QString doubled = resource_;
        doubled.insert(doubled.lastIndexOf(QLatin1Char('.')), QStringLiteral("@2x"));
        if (QFile::exists(doubled)) {
            picture_.load(doubled);
            picture_.setDevicePixelRatio(2);
            return;
        }
    }
    picture_ = LoadPicture(resource_);
}

void PictureView::ScaleFor(qreal ratio) {
    shownRatio_ = ratio;
    const qreal pictureRatio = picture_.devicePixelRatio();
    if (picture_.isNull() || IsWholeMultiple(ratio, pictureRatio)) {
        shown_ = picture_;
        return;
    }
    const QSize device(qRound(picture_.width() / pictureRatio * ratio),
                       qRound(picture_.height() / pictureRatio * ratio));
    shown_ = QPixmap::fromImage(
        picture_.toImage().scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    shown_.setDevicePixelRatio(ratio);
}

void PictureView::paintEvent(QPaintEvent* event) {
    const qreal ratio = devicePixelRatioF();
    if ((ratio > 1) != (loadedRatio_ > 1))
        LoadFor(ratio);
    if (ratio != shownRatio_)
        ScaleFor(ratio);
    QPainter painter(this);
    if (!IsWholeMultiple(ratio, 1)) {
        painter.drawPixmap(0, 0, shown_);
        return;
    }
    // Part by part, each part a rectangle: where the controls above it
    // leave a picture a shape that is no rectangle, the toolkit blends it
    // line by line on a pool of threads that it starts for this at the
    // first frame; into a rectangle it copies the rows, at a fraction of
    // the cost. The same pixels: the parts make up the area to paint,
    // exactly in device pixels at a whole ratio.
    for (const QRect& part : event->region()) {
        painter.setClipRect(part);
        painter.drawPixmap(0, 0, shown_);
    }
}

} // namespace trumbel
