// A windowless text: one line, left-aligned, sized to its text whenever the
// caption changes (an empty caption measures as one blank), its top-left
// corner fixed. An opaque label fills its box with its parent's colour
// first; a transparent one draws only its text.
#pragma once

#include <QWidget>

namespace trumbel {

class LabelView : public QWidget {
    Q_OBJECT
  public:
    LabelView(const QString& caption, const QFont& font, const QColor& color, bool transparent,
              QWidget* parent);

    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    QColor TextColor() const { return color_; }
    bool Transparent() const { return transparent_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QString caption_;
    QColor color_;
    bool transparent_;
};

} // namespace trumbel
