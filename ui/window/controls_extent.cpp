/*
 * Keeps the client's minimum size equal to the reach of its visible direct children.
 * ControlsExtent filters the children's events and measures again whenever one moves, resizes,
 * shows or hides.
 */
#include "desktop/window/controls_extent.h"

#include <QEvent>
#include <QRect>
#include <QWidget>

namespace trumbel {

namespace {

bool ChangesExtent(QEvent::Type type) {
    switch (type) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::ShowToParent:
    case QEvent::HideToParent:
        return true;
    default:
        return false;
    }
}

} // namespace

QSize VisibleControlsReach(const QWidget& client) {
    // Measured from the corner: the room left of and above the controls is
    // part of what is scrolled over.
    QRect reach;
    for (const QWidget* child : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (child->isVisibleTo(&client))
            reach |= child->geometry();
    // QRect::right() is left + width - 1, hence the added one. With no visible child the rectangle
    // is null, its right and bottom are -1, and the size is 0 by 0.
    return {reach.right() + 1, reach.bottom() + 1};
}

ControlsExtent::ControlsExtent(QWidget& client) : QObject(&client), client_(client) {
    // Only children that exist now are watched, so create this after them.
    for (QWidget* child : client.findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        child->installEventFilter(this);
    Update();
}

bool ControlsExtent::eventFilter(QObject* watched, QEvent* event) {
    if (ChangesExtent(event->type()))
        Update();
    return QObject::eventFilter(watched, event);
}

void ControlsExtent::Update() {
    client_.setMinimumSize(VisibleControlsReach(client_));
}

} // namespace trumbel
