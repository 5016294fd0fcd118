/*
 * Presents the text of a widget to assistive technology as read-only, with no caret or selection:
 * queries about these answer zero and requests to change them do nothing. Content and geometry
 * come from ShownText and TextOrigin, asked afresh on each call, so no copy can go stale.
 * AnnounceTextChange stands apart and turns an old and a new text into one insert, remove or
 * update event.
 */
#include "desktop/widgets/shown_text_accessible.h"

#include <QFontMetrics>
#include <QWidget>

#include <algorithm>

namespace trumbel {

ShownTextAccessible::ShownTextAccessible(QWidget* widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role) {}

void* ShownTextAccessible::interface_cast(QAccessible::InterfaceType type) {
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString ShownTextAccessible::text(int startOffset, int endOffset) const {
    const QString shown = ShownText();
    // A negative or too large end means the end of the text. The start is then clamped to that
    // end, so a reversed range gives an empty string.
    if (endOffset < 0 || endOffset > shown.size())
        endOffset = static_cast<int>(shown.size());
    startOffset = std::clamp(startOffset, 0, endOffset);
    return shown.mid(startOffset, endOffset - startOffset);
}

int ShownTextAccessible::characterCount() const {
    return static_cast<int>(ShownText().size());
}

void ShownTextAccessible::selection(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = 0;
}

int ShownTextAccessible::selectionCount() const {
    return 0;
}

void ShownTextAccessible::addSelection(int, int) {}

void ShownTextAccessible::removeSelection(int) {}

void ShownTextAccessible::setSelection(int, int, int) {}

int ShownTextAccessible::cursorPosition() const {
    return 0;
}

void ShownTextAccessible::setCursorPosition(int) {}

QRect ShownTextAccessible::characterRect(int offset) const {
    const QString shown = ShownText();
    if (offset < 0 || offset >= shown.size())
        return {};
    const QFontMetrics metrics(widget()->font());
    // TextOrigin gets the width of the whole text, since the starting point can depend on it. The
    // box is built in widget coordinates and moved to the screen last.
    const QPoint origin = TextOrigin(metrics.horizontalAdvance(shown));
    const int left = origin.x() + metrics.horizontalAdvance(shown.left(offset));
    const QRect box(left, origin.y(), metrics.horizontalAdvance(shown.at(offset)),
                    metrics.height());
    return QRect(widget()->mapToGlobal(box.topLeft()), box.size());
}

int ShownTextAccessible::offsetAtPoint(const QPoint& point) const {
    const QString shown = ShownText();
    // Both the point and characterRect are in screen coordinates, so they compare directly.
    for (int i = 0; i < shown.size(); ++i)
        if (characterRect(i).contains(point))
            return i;
    return -1;
}

void ShownTextAccessible::scrollToSubstring(int, int) {}

QString ShownTextAccessible::attributes(int, int* startOffset, int* endOffset) const {
    *startOffset = 0;
    *endOffset = characterCount();
    return {};
}

void AnnounceTextChange(QAccessibleInterface* accessible, const QString& before,
                        const QString& after) {
    if (before == after)
        return;
    const qsizetype shorter = std::min(before.size(), after.size());
    qsizetype same = 0;
    while (same < shorter && before[same] == after[same])
        ++same;
    qsizetype sameEnd = 0;
    // The common end may not overlap the common start. From "12" to "112", same is 1 and the bound
    // stops sameEnd at 1, which leaves "1" inserted at position 1; without the bound sameEnd would
    // reach 2 and the removed length would be -1.
    while (sameEnd < shorter - same &&
           before[before.size() - 1 - sameEnd] == after[after.size() - 1 - sameEnd])
        ++sameEnd;
    const int position = static_cast<int>(same);
    const QString removed = before.mid(same, before.size() - same - sameEnd);
    const QString inserted = after.mid(same, after.size() - same - sameEnd);
    if (removed.isEmpty()) {
        QAccessibleTextInsertEvent event(accessible, position, inserted);
        QAccessible::updateAccessibility(&event);
    } else if (inserted.isEmpty()) {
        QAccessibleTextRemoveEvent event(accessible, position, removed);
        QAccessible::updateAccessibility(&event);
    } else {
        QAccessibleTextUpdateEvent event(accessible, position, removed, inserted);
        QAccessible::updateAccessibility(&event);
    }
}

} // namespace trumbel
