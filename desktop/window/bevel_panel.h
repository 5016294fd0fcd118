// A panel with a raised outer bevel one pixel wide on its outermost pixels:
// a light line on the top and left edges, a dark one on the bottom and
// right; no caption.
#pragma once

#include <QWidget>

namespace trumbel {

class BevelPanel : public QWidget {
    Q_OBJECT
  public:
    explicit BevelPanel(QWidget* parent);

  protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace trumbel
