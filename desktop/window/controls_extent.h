// The scroll range of the client area follows its controls as they are
// now: a count label that grows to the right widens the area the window
// scrolls over, and one that shrinks narrows it again, so every control
// can always be scrolled into view.
#pragma once

#include <QObject>
#include <QSize>

class QWidget;

namespace trumbel {

// Width and height from the client area's top-left corner to the far edges
// of its visible direct children, at their current places and sizes.
QSize VisibleControlsReach(const QWidget& client);

// Keeps `client`'s minimum size at VisibleControlsReach whenever one of its
// direct children moves, is resized, shown or hidden. Watches the children
// the client has when it is made; it belongs to the client.
class ControlsExtent : public QObject {
  public:
    explicit ControlsExtent(QWidget& client);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Update();

    QWidget& client_;
};

} // namespace trumbel
