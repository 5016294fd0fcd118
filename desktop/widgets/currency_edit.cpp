#include "desktop/widgets/currency_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QScopedValueRollback>
#include <QStyleOptionFrame>

#include <utility>

#include "desktop/widgets/currency_edit_accessible.h"
#include "desktop/widgets/display_face.h"
#include "desktop/widgets/error_hook.h"
#include "desktop/widgets/focus_move_filter.h"
#include "desktop/widgets/qt_text.h"

namespace trumbel {

namespace {

constexpr char kEnter = '\r';
constexpr char kEscape = '\x1b';
constexpr char kBackspace = '\b';

void DesktopBeep() {
    QApplication::beep();
}
TCurrencyEdit::BeepFunction beepFunction = DesktopBeep;

// A one-line box takes pasted text up to its first line break.
QString FirstLine(const QString& text) {
    for (qsizetype i = 0; i < text.size(); ++i)
        if (text[i] == u'\r' || text[i] == u'\n')
            return text.left(i);
    return text;
}

Qt::Alignment ToQt(TAlignment alignment) {
    switch (alignment) {
    case TAlignment::taRightJustify:
        return Qt::AlignRight | Qt::AlignTop;
    case TAlignment::taCenter:
        return Qt::AlignHCenter | Qt::AlignTop;
    case TAlignment::taLeftJustify:
        break;
    }
    return Qt::AlignLeft | Qt::AlignTop;
}

bool TypesCharacters(const QKeyEvent* event) {
    const QString text = event->text();
    constexpr auto kCommandModifiers = Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier;
    return !text.isEmpty() && text.front().isPrint() && !(event->modifiers() & kCommandModifiers);
}

} // namespace

TCurrencyEdit::TCurrencyEdit(CurrencyFieldModel& model, QWidget* parent)
    : QLineEdit(parent), model_(model) {
    // Dragging out of the field would delete the dragged text behind the
    // field's back; text may still be dropped in.
    setDragEnabled(false);
    model_.SetHost(this);
    ownFocus_.SetListener(this);
    EnsureFocusMoveFilter();

    ShowModelState();
    UpdateAlignment();
}

TCurrencyEdit::~TCurrencyEdit() {
    model_.SetHost(nullptr);
}

QColor TCurrencyEdit::FontColor() const {
    return palette().color(QPalette::Active, QPalette::Text);
}

void TCurrencyEdit::SetFontColor(const QColor& color) {
    QPalette colours = palette();
    colours.setColor(QPalette::Active, QPalette::Text, color);
    colours.setColor(QPalette::Inactive, QPalette::Text, color);
    setPalette(colours);
    update();
}

TCurrencyEdit::BeepFunction TCurrencyEdit::SetBeepFunction(BeepFunction beep) {
    return std::exchange(beepFunction, beep ? beep : DesktopBeep);
}

// --- Routing to the model -------------------------------------------------------------

template <class Action> void TCurrencyEdit::Route(Action&& action) {
    GuardedCall(std::forward<Action>(action));
    ShowModelState();
}

// The one place the box is set: from the model, after every action. The
// box edits nothing itself, so nothing flows back from it but the caret
// its keys and the mouse place (TakeBoxCaret).
void TCurrencyEdit::ShowModelState() {
    const FaceTextChange change(this);
    const QString text = QStringFromFieldText(model_.Text());
    const bool newText = QLineEdit::text() != text;
    if (newText)
        setText(text);
    const int start = model_.SelStart();
    const int length = model_.SelLength();
    const int caret = model_.CaretPosition();
    if (length > 0) {
        if (selectionStart() != start || selectionLength() != length || cursorPosition() != caret)
            setSelection(model_.SelectionAnchor(), caret - model_.SelectionAnchor());
    } else if (hasSelectedText() || cursorPosition() != start) {
        setCursorPosition(start);
    }
    if (newText)
        emit EditTextShown();
}

// The box placed its caret (a caret key, a click, a drag, a double click):
// the model takes the caret and the selection, with their direction.
void TCurrencyEdit::TakeBoxCaret() {
    const int caret = cursorPosition();
    if (!hasSelectedText()) {
        model_.SetSelection(caret, 0);
        return;
    }
    const int start = selectionStart();
    model_.SelectTo(caret == start ? selectionEnd() : start, caret);
}

void TCurrencyEdit::SelectForAssistiveTechnology(int anchor, int caret) {
    if (!model_.Focused())
        return;
    model_.SelectTo(anchor, caret);
    ShowModelState();
}

void TCurrencyEdit::TypeCharacters(const QString& text) {
    for (char c : FieldTextFromQString(text))
        model_.KeyPress(c);
}

void TCurrencyEdit::PasteText(const QString& text) {
    model_.Paste(FieldTextFromQString(FirstLine(text)));
}

void TCurrencyEdit::PasteFromClipboard() {
    PasteText(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

void TCurrencyEdit::CopySelection() {
    const std::string selected = model_.SelectedText();
    if (!selected.empty())
        QGuiApplication::clipboard()->setText(QStringFromFieldText(selected),
                                              QClipboard::Clipboard);
}

void TCurrencyEdit::SelectAllText() {
    model_.SelectAll();
}

void TCurrencyEdit::CutSelection() {
    if (model_.SelLength() == 0)
        return;
    CopySelection();
    model_.DeleteSelection();
}

void TCurrencyEdit::DeleteSelection() {
    model_.DeleteSelection();
}

void TCurrencyEdit::Undo() {
    model_.Undo();
}

// --- Keyboard -------------------------------------------------------------------------

bool TCurrencyEdit::HandleShortcut(QKeyEvent* event) {
    if (event->matches(QKeySequence::Paste))
        Route([&] { PasteFromClipboard(); });
    else if (event->matches(QKeySequence::Cut))
        Route([&] { CutSelection(); });
    else if (event->matches(QKeySequence::Undo))
        Route([&] { Undo(); });
    else if (event->matches(QKeySequence::Delete))
        Route([&] { model_.DeleteForward(); });
    else if (!event->matches(QKeySequence::Redo))
        return false;
    return true;
}

void TCurrencyEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (HandleShortcut(event)) {
        emit Typed(false);
        return;
    }
    const bool plain = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        Route([&] { TypeCharacters(QString(QChar(kEnter))); });
        emit Typed(true);
        return;
    case Qt::Key_Escape:
        Route([&] { TypeCharacters(QString(QChar(kEscape))); });
        emit Typed(false);
        return;
    case Qt::Key_F2:
        if (plain) {
            emit SummaryAsked();
            return;
        }
        break;
    case Qt::Key_Backspace:
        if (plain) {
            Route([&] { TypeCharacters(QString(QChar(kBackspace))); });
            emit Typed(false);
            return;
        }
        break;
    default:
        if (TypesCharacters(event)) {
            Route([&] { TypeCharacters(event->text()); });
            emit Typed(false);
            return;
        }
    }
    if (!HandleCaretKey(event))
        event->ignore(); // not the field's: the window may want it
}

// Keys that move the caret or select: the box finds where the caret goes,
// in its own text layout, and the model takes it. The deletions among
// them (a word, the end of the line) are the model's, unchecked like the
// Delete key.
bool TCurrencyEdit::HandleCaretKey(QKeyEvent* event) {
    using Key = QKeySequence::StandardKey;
    static constexpr Key kMoves[] = {
        Key::MoveToNextChar,        Key::MoveToPreviousChar,  Key::MoveToNextWord,
        Key::MoveToPreviousWord,    Key::MoveToStartOfLine,   Key::MoveToEndOfLine,
        Key::MoveToStartOfBlock,    Key::MoveToEndOfBlock,    Key::MoveToStartOfDocument,
        Key::MoveToEndOfDocument,   Key::SelectNextChar,      Key::SelectPreviousChar,
        Key::SelectNextWord,        Key::SelectPreviousWord,  Key::SelectStartOfLine,
        Key::SelectEndOfLine,       Key::SelectStartOfBlock,  Key::SelectEndOfBlock,
        Key::SelectStartOfDocument, Key::SelectEndOfDocument,
    };
    for (Key move : kMoves)
        if (event->matches(move)) {
            GuardedCall([&] { QLineEdit::keyPressEvent(event); });
            TakeBoxCaret();
            return true;
        }
    if (event->matches(Key::SelectAll)) {
        Route([&] { SelectAllText(); });
        return true;
    }
    if (event->matches(Key::Copy)) {
        CopySelection();
        return true;
    }
    if (event->matches(Key::DeleteStartOfWord))
        DeleteTo([this] { cursorWordBackward(true); });
    else if (event->matches(Key::DeleteEndOfWord))
        DeleteTo([this] { cursorWordForward(true); });
    else if (event->matches(Key::DeleteEndOfLine))
        DeleteTo([this] { end(true); });
    else if (event->matches(Key::DeleteCompleteLine))
        DeleteTo([this] { selectAll(); });
    else
        return false;
    emit Typed(false); // an edit like Delete: the outcome may change
    return true;
}

// Deletes the selection, or else from the caret to where `select` takes
// the box's caret.
template <class Select> void TCurrencyEdit::DeleteTo(Select&& select) {
    if (model_.SelLength() == 0) {
        select();
        TakeBoxCaret();
    }
    Route([&] { DeleteSelection(); });
}

void TCurrencyEdit::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
    if (!event->commitString().isEmpty()) {
        Route([&] { TypeCharacters(event->commitString()); });
        emit Typed(false);
    }
}

// --- Focus ----------------------------------------------------------------------------

FocusController& TCurrencyEdit::Focus() {
    return model_.Focus() ? *model_.Focus() : ownFocus_;
}

void TCurrencyEdit::focusInEvent(QFocusEvent* event) {
    // The box selects all of its text on Tab, and the arrival rewrites it:
    // their reports wait for the arrival's report of the focus, in its
    // place: the toolkit's own report of it comes after this.
    if (!model_.Focused())
        HoldArrivalReports(this);
    QLineEdit::focusInEvent(event);
    // Coming back from another application, a popup or the error box finds
    // the field still focused: the controller runs no arrival then.
    const bool byLeftPress = event->reason() == Qt::MouseFocusReason &&
                             (QGuiApplication::mouseButtons() & Qt::LeftButton);
    Route([&] { Focus().Arrive(model_, byLeftPress); });
}

void TCurrencyEdit::focusOutEvent(QFocusEvent* event) {
    QLineEdit::focusOutEvent(event);
    const Qt::FocusReason reason = event->reason();
    if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
        return;
    // Tab and mouse presses ran the departure before the focus moved; this
    // catches the remaining ways (another control taking the focus itself).
    QScopedValueRollback<bool> guard(inFocusOut_, true);
    if (model_.Focused())
        Depart();
}

// The departure rewrites the text for display: told once the next control
// has reported the focus, or a screen reader takes it for the pupil's
// deletion of the selection.
void TCurrencyEdit::Depart() {
    HoldDepartureReports(this);
    Route([&] { Focus().Depart(model_); });
}

bool TCurrencyEdit::DepartBeforeFocusMove() {
    if (model_.Focused())
        Depart();
    // An error from OnExit comes after the field let the focus go: the move
    // goes on. Only an unreadable text keeps the focus here.
    return !model_.Focused();
}

bool TCurrencyEdit::focusNextPrevChild(bool next) {
    if (!DepartBeforeFocusMove())
        return true;
    const bool moved = QLineEdit::focusNextPrevChild(next);
    if (hasFocus() && !model_.Focused()) // nowhere else to go: it arrives again
        Route([&] { Focus().Arrive(model_, false); });
    return moved;
}

// --- Mouse ----------------------------------------------------------------------------

void TCurrencyEdit::mousePressEvent(QMouseEvent* event) {
    GuardedCall([&] { QLineEdit::mousePressEvent(event); });
    TakeBoxCaret();
    if (event->button() == Qt::LeftButton)
        leftPressedInside_ = true;
}

// A drag with the left button selects.
void TCurrencyEdit::mouseMoveEvent(QMouseEvent* event) {
    GuardedCall([&] { QLineEdit::mouseMoveEvent(event); });
    TakeBoxCaret();
}

void TCurrencyEdit::mouseReleaseEvent(QMouseEvent* event) {
    const bool inside = rect().contains(event->position().toPoint());
    if (event->button() == Qt::MiddleButton) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (inside && clipboard->supportsSelection())
            Route([&] {
                model_.SetSelection(model_.CaretPosition(), 0); // where the press put it
                PasteText(clipboard->text(QClipboard::Selection));
            });
        return;
    }
    GuardedCall([&] { QLineEdit::mouseReleaseEvent(event); });
    TakeBoxCaret();
    if (event->button() == Qt::LeftButton && std::exchange(leftPressedInside_, false) && inside)
        Route([&] { model_.Click(); });
}

// The second press of a double click raises no click of its own.
void TCurrencyEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    GuardedCall([&] { QLineEdit::mouseDoubleClickEvent(event); });
    TakeBoxCaret();
    leftPressedInside_ = false;
}

// The box's own menu, with every command acting through the model like its
// key; Qt's standard menu calls the box's non-virtual slots directly.
void TCurrencyEdit::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    const bool selection = model_.SelLength() > 0;
    auto add = [&](const char* name, const char* text, QKeySequence::StandardKey key, bool enabled,
                   auto command) {
        QAction* action = menu->addAction(QCoreApplication::translate("QLineEdit", text));
        action->setObjectName(name);
        action->setShortcut(key);
        action->setEnabled(enabled);
        connect(action, &QAction::triggered, this,
                [this, command] { Route([&] { (this->*command)(); }); });
    };
    add("edit-undo", "&Undo", QKeySequence::Undo, model_.CanUndo(), &TCurrencyEdit::Undo);
    menu->addSeparator();
    add("edit-cut", "Cu&t", QKeySequence::Cut, selection, &TCurrencyEdit::CutSelection);
    add("edit-copy", "&Copy", QKeySequence::Copy, selection, &TCurrencyEdit::CopySelection);
    add("edit-paste", "&Paste", QKeySequence::Paste,
        !QGuiApplication::clipboard()->text(QClipboard::Clipboard).isEmpty(),
        &TCurrencyEdit::PasteFromClipboard);
    add("edit-delete", "Delete", QKeySequence::Delete, selection, &TCurrencyEdit::DeleteSelection);
    menu->addSeparator();
    add("select-all", "Select All", QKeySequence::SelectAll, !model_.Text().empty(),
        &TCurrencyEdit::SelectAllText);
    menu->popup(event->globalPos());
}

// --- Drag and drop: a drop is a paste at the drop position -----------------------------

void TCurrencyEdit::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCurrencyEdit::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasText())
        event->acceptProposedAction();
    else
        event->ignore();
}

void TCurrencyEdit::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const int position = cursorPositionAt(event->position().toPoint());
    const QString text = event->mimeData()->text();
    Route([&] {
        model_.SetSelection(position, 0);
        PasteText(text);
    });
}

// --- Painting -------------------------------------------------------------------------

void TCurrencyEdit::paintEvent(QPaintEvent* event) {
    if (model_.Focused())
        QLineEdit::paintEvent(event);
    else
        GuardedCall([&] { PaintDisplayText(); });
}

void TCurrencyEdit::PaintDisplayText() {
    QPainter painter(this);
    QStyleOptionFrame panel;
    initStyleOption(&panel);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, this);

    const QRect client = style()->subElementRect(QStyle::SE_LineEditContents, &panel, this);
    const QString text = QStringFromFieldText(model_.DisplayText());
    const QFontMetrics metrics = fontMetrics();
    const int left =
        client.left() + DisplayTextLeft(client.width(), metrics.horizontalAdvance(text));
    painter.setClipRect(client);
    painter.setFont(font());
    painter.setPen(isEnabled() ? FontColor() : palette().color(QPalette::Disabled, QPalette::Text));
    painter.drawText(left, client.top() + DisplayTextTop() + metrics.ascent(), text);
}

void TCurrencyEdit::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::EnabledChange)
        update();
}

void TCurrencyEdit::UpdateAlignment() {
    const Qt::Alignment wanted = ToQt(model_.EditAlignment());
    if (alignment() != wanted)
        setAlignment(wanted);
}

// --- FieldHost ------------------------------------------------------------------------

void TCurrencyEdit::Beep() {
    beepFunction();
}

void TCurrencyEdit::TakeFocusBack() {
    if (hasFocus() || !isEnabled() || !isVisible() || focusPolicy() == Qt::NoFocus)
        return;
    if (inFocusOut_) // Qt is in the middle of moving the focus away
        QMetaObject::invokeMethod(
            this, [this] { setFocus(Qt::OtherFocusReason); }, Qt::QueuedConnection);
    else
        setFocus(Qt::OtherFocusReason);
}

void TCurrencyEdit::Repaint() {
    const FaceTextChange change(this); // the value, and so the display text, changed
    UpdateAlignment();
    update();
}

void TCurrencyEdit::EditStateChanged() {
    ShowModelState();
}

bool TCurrencyEdit::HasSystemFocus() const {
    return hasFocus();
}

void TCurrencyEdit::FocusArriving(CurrencyFieldModel&) {
    ReportFocusBeforeText(this);
}

} // namespace trumbel
