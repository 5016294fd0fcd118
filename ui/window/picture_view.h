// A windowless picture: the bitmap drawn 1:1 at the top-left corner, never
// stretched, clipped to the control; where the control is larger the
// window's background shows. On a high-density screen the double-size
// drawing is used when there is one.
#pragma once

#include <QPixmap>
#include <QWidget>

namespace trumbel {

class PictureView : public QWidget {
    Q_OBJECT
  public:
    PictureView(const QString& resource, QWidget* parent);

    const QPixmap& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString resource_;
    QPixmap picture_;
    qreal loadedRatio_ = 0;
    void LoadFor(qreal ratio);
};

} // namespace trumbel
