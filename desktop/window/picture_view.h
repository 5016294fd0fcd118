// A windowless picture: the bitmap drawn 1:1 at the top-left corner, never
// stretched, clipped to the control; where the control is larger the
// window's background shows. On a high-density screen the double-size
// drawing is used when there is one. Where the screen's pixel ratio is a
// whole multiple of the drawing's, each pixel becomes a block of device
// pixels; at any other ratio (125 %, 150 %, 175 %) the drawing is scaled
// smoothly to the device pixels once, so fine lettering stays legible.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace trumbel {

class PictureView : public QWidget {
    Q_OBJECT
  public:
    PictureView(const QString& resource, QWidget* parent);

    // The drawing as loaded for the current pixel ratio.
    const QPixmap& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void LoadFor(qreal ratio);
    void ScaleFor(qreal ratio);

    QString resource_;
    QPixmap picture_;
    QPixmap shown_; // what is drawn: the picture, or it scaled smoothly
    qreal loadedRatio_ = 0;
    qreal shownRatio_ = 0;
};

// True when `ratio` is a whole multiple of `pictureRatio` (1:1, 2:1, 4:2 ...),
// so that block-copying pixels draws the picture exactly.
bool IsWholeMultiple(qreal ratio, qreal pictureRatio);

} // namespace trumbel
