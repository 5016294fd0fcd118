/*
 * A panel whose background Qt fills before paintEvent, which then draws a raised bevel over its
 * full rectangle.
 */
#include "desktop/window/bevel_panel.h"

#include <QPainter>

#include "desktop/widgets/classic_edges.h"

namespace trumbel {

BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent) {
    setAutoFillBackground(true);
}

void BevelPanel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    DrawRaisedBevel(painter, rect(), palette());
}

} // namespace trumbel
