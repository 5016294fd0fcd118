// What assistive technology reads of a control that paints a text of its
// own: the text as painted, with the box each character is drawn in. The
// controls this serves draw their text themselves, so the toolkit's own
// description of them would miss it or give a different one.
#pragma once

#include <QAccessibleWidget>
#include <QString>

namespace trumbel {

class ShownTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
  public:
    ShownTextAccessible(QWidget* widget, QAccessible::Role role);

    void* interface_cast(QAccessible::InterfaceType type) override;

    // QAccessibleTextInterface
    QString text(int startOffset, int endOffset) const override;
    int characterCount() const override;
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    using QAccessibleWidget::text;

  protected:
    // The text the control shows right now.
    virtual QString ShownText() const = 0;
    // Where the painted text starts: the left end of its baseline box, in
    // the widget's coordinates, for a text `width` pixels wide.
    virtual QPoint TextOrigin(int width) const = 0;
};

// Tells assistive technology that the text of `accessible` changed from
// `before` to `after`: the part that differs is reported removed and
// inserted, so a screen reader can say just what changed.
void AnnounceTextChange(QAccessibleInterface* accessible, const QString& before,
                        const QString& after);

} // namespace trumbel
