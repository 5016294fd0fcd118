// TCurrencyEdit: the Qt face of a currency field. The field's rules live in
// its CurrencyFieldModel and the window's in its session; this widget only
// turns Qt's events into the session's operations and paints what the
// model says. The line edit underneath lays out, paints and scrolls the
// edit text and says where a pixel falls in it; its text, caret and
// selection are only ever set from the model, and it edits nothing
// itself. Its sunken edge and its caret are drawn by the application's
// style (see ClassicStyle).
#pragma once

#include <QColor>
#include <QDeadlineTimer>
#include <QLineEdit>

#include <string>

#include "desktop/widgets/desktop_session.h"
#include "form/model/currency_field.h"

namespace trumbel {

class TCurrencyEdit : public QLineEdit {
    Q_OBJECT

  public:
    // The widget shows `field` of `session`'s form; the session must
    // outlive it.
    TCurrencyEdit(DesktopSession& session, CurrencyField field, QWidget* parent = nullptr);

    CurrencyFieldModel& Model() { return model_; }
    const CurrencyFieldModel& Model() const { return model_; }
    CurrencyField Field() const { return field_; }

    // Font.Color: the colour of both faces' text; repaints at once.
    QColor FontColor() const;
    void SetFontColor(const QColor& color);

    // The box shows the model's edit text, caret and selection.
    void ShowModelState();
    // The value, face or look changed: paint again.
    void RepaintFace();

    // A screen reader moves the caret or selects, from `anchor` to `caret`
    // (equal for a bare caret), while the field has the focus.
    void SelectForAssistiveTechnology(int anchor, int caret);

  signals:
    // The box shows a new edit text from the model.
    void EditTextShown();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;

  private:
    WindowSession& Session() { return session_.Session(); }
    std::size_t Control() const { return FieldIndex(field_); }
    int PositionAt(QPointF point);
    void PaintDisplayText();
    void UpdateAlignment();

    DesktopSession& session_;
    CurrencyField field_;
    CurrencyFieldModel& model_;
    // The box has been painted since its text last changed: its scroll is
    // that of the text it holds.
    bool laidOut_ = false;
    // A press soon after a double click, near it, is the third click.
    QDeadlineTimer tripleClickUntil_;
    QPoint tripleClickAt_;
};

} // namespace trumbel
