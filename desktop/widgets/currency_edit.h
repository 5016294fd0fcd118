// TCurrencyEdit: the Qt face of a currency field. All of the field's rules
// live in its CurrencyFieldModel; this widget only turns Qt's events into
// the model's operations (every way text can arrive goes through the model)
// and paints what the model says. The line edit underneath lays out, paints
// and scrolls the edit text and places the caret for caret keys and the
// mouse; its text is only ever set from the model, and it edits nothing
// itself. Its sunken edge and its caret are drawn by the application's
// style (see ClassicStyle).
#pragma once

#include <QColor>
#include <QLineEdit>

#include <string>

#include "form/model/currency_field.h"
#include "form/model/field_host.h"
#include "form/model/focus_controller.h"

namespace trumbel {

class TCurrencyEdit : public QLineEdit, private FieldHost, private FocusListener {
    Q_OBJECT

  public:
    // The widget shows `model`, which must outlive it.
    explicit TCurrencyEdit(CurrencyFieldModel& model, QWidget* parent = nullptr);
    ~TCurrencyEdit() override;

    CurrencyFieldModel& Model() { return model_; }
    const CurrencyFieldModel& Model() const { return model_; }

    // Font.Color: the colour of both faces' text; repaints at once.
    QColor FontColor() const;
    void SetFontColor(const QColor& color);

    // The desktop's beep by default; tests count beeps instead.
    using BeepFunction = void (*)();
    static BeepFunction SetBeepFunction(BeepFunction beep);

    // Runs this field's focus departure before the focus leaves it for
    // another control of the window. False when the field refused (its text
    // is unreadable; the error has been reported) and must keep the focus.
    bool DepartBeforeFocusMove();

    // A screen reader moves the caret or selects, from `anchor` to `caret`
    // (equal for a bare caret), while the field has the focus.
    void SelectForAssistiveTechnology(int anchor, int caret);

  signals:
    // A key reached the field's model (typed, deleted, pasted, undone, or
    // Enter, which `settles`): what the window shows may have changed.
    void Typed(bool settles);
    // The pupil asked to hear the change and its coins (F2).
    void SummaryAsked();
    // The box shows a new edit text from the model.
    void EditTextShown();

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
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
    // FieldHost
    void Beep() override;
    void TakeFocusBack() override;
    void Repaint() override;
    void EditStateChanged() override;
    bool HasSystemFocus() const override;

    // FocusListener, of a field alone (a window listens to its own fields)
    void FocusArriving(CurrencyFieldModel& field) override;

    // Runs one user action on the model: errors are reported, and the box
    // shows the model's text and selection afterwards whatever happened.
    template <class Action> void Route(Action&& action);
    void Depart();
    void ShowModelState();
    void TakeBoxCaret();

    // The user's edits: each is the model's, which records it for its undo.
    void TypeCharacters(const QString& text);
    void PasteText(const QString& text);
    void PasteFromClipboard();
    void CutSelection();
    void CopySelection();
    void SelectAllText();
    void DeleteSelection();
    void Undo();

    bool HandleShortcut(QKeyEvent* event);
    bool HandleCaretKey(QKeyEvent* event);
    template <class Select> void DeleteTo(Select&& select);
    // The focus moves only through the controller of the field's window;
    // a field alone has one of its own.
    FocusController& Focus();
    void PaintDisplayText();
    void UpdateAlignment();

    CurrencyFieldModel& model_;
    FocusController ownFocus_;

    bool inFocusOut_ = false;
    bool leftPressedInside_ = false;
};

} // namespace trumbel
