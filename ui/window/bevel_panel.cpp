#include "ui/window/bevel_panel.h"

#include <QPainter>

#include "ui/qt/classic_edges.h"

namespace trumbel {

BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawRaisedBevel(painter, rect(), palette());
}

} // namespace trumbel
