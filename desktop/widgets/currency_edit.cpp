#include "desktop/widgets/currency_edit.h"

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QStyleOptionFrame>

#include <array>
#include <utility>

#include "desktop/widgets/currency_edit_accessible.h"
#include "desktop/widgets/display_face.h"
#include "desktop/widgets/error_hook.h"
#include "desktop/widgets/qt_keys.h"
#include "desktop/widgets/qt_text.h"

namespace trumbel {

namespace {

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

std::string Utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

// The toolkit's own words for the line edit's menu, in the desktop's
// language, and the keys it shows beside them.
struct MenuWords {
    MenuCommand command;
    const char* objectName;
    const char* text;
    QKeySequence::StandardKey key;
};

constexpr std::array<MenuWords, 6> kMenuWords{{
    {MenuCommand::Undo, "edit-undo", "&Undo", QKeySequence::Undo},
    {MenuCommand::Cut, "edit-cut", "Cu&t", QKeySequence::Cut},
    {MenuCommand::Copy, "edit-copy", "&Copy", QKeySequence::Copy},
    {MenuCommand::Paste, "edit-paste", "&Paste", QKeySequence::Paste},
    {MenuCommand::Delete, "edit-delete", "Delete", QKeySequence::Delete},
    {MenuCommand::SelectAll, "select-all", "Select All", QKeySequence::SelectAll},
}};

const MenuWords& WordsFor(MenuCommand command) {
    for (const MenuWords& words : kMenuWords)
        if (words.command == command)
            return words;
    return kMenuWords[0];
}

} // namespace

TCurrencyEdit::TCurrencyEdit(DesktopSession& session, CurrencyField field, QWidget* parent)
    : QLineEdit(parent), session_(session), field_(field),
      model_(session.Session().Form().Field(field)) {
    // Dragging out of the field would delete the dragged text behind the
    // field's back; text may still be dropped in.
    setDragEnabled(false);
    // The session moves the focus; the toolkit gives none on a click.
    setFocusPolicy(Qt::TabFocus);
    session_.SetWidget(Control(), this);
    ShowModelState();
    UpdateAlignment();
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

// --- Showing the model -----------------------------------------------------------------

// The one place the box is set: from the model, after every change. The
// box edits nothing itself.
void TCurrencyEdit::ShowModelState() {
    const FaceTextChange change(this);
    const QString text = QStringFromFieldText(model_.Text());
    const bool newText = QLineEdit::text() != text;
    if (newText) {
        setText(text);
        laidOut_ = false;
    }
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

void TCurrencyEdit::RepaintFace() {
    const FaceTextChange change(this); // the value, and so the display text, changed
    UpdateAlignment();
    update();
}

void TCurrencyEdit::SelectForAssistiveTechnology(int anchor, int caret) {
    session_.Run([&] { Session().SelectByAssistiveTechnology(field_, anchor, caret); });
}

// The box scrolls its text as it paints it: a text it has not painted yet
// (the edit text the focus just brought) is painted first, so the pixel is
// found in the text as the pupil will see it, not with the scroll of the
// one before.
int TCurrencyEdit::PositionAt(QPointF point) {
    if (!laidOut_ && isVisible())
        repaint();
    return cursorPositionAt(point.toPoint());
}

// --- Keyboard --------------------------------------------------------------------------

void TCurrencyEdit::keyPressEvent(QKeyEvent* event) {
    event->accept();
    if (!session_.Key(*event))
        event->ignore(); // not the field's: the window may want it
}

// Tab and Shift+Tab reach keyPressEvent, where the session moves the focus.
bool TCurrencyEdit::focusNextPrevChild(bool) {
    return false;
}

void TCurrencyEdit::inputMethodEvent(QInputMethodEvent* event) {
    event->accept();
    if (!event->commitString().isEmpty())
        session_.Run([&] { Session().Commit(Utf8(event->commitString()), session_.Now()); });
}

// --- Focus -----------------------------------------------------------------------------

void TCurrencyEdit::focusInEvent(QFocusEvent* event) {
    // The window's first focus is the session's to give, once the window
    // has it. Coming back from another window, a popup or the error box
    // finds the session's focus here already; anything else that gave this
    // field the focus asks the session.
    if (!Session().Started())
        session_.Run([&] { Session().Start(session_.Now()); });
    session_.FocusArrivedUnasked(this);
    QLineEdit::focusInEvent(event);
}

// --- Mouse -----------------------------------------------------------------------------

// Every button takes the focus (the session moves it); the left and middle
// ones then place the caret where the press fell in the text the field
// shows once the focus arrived.
void TCurrencyEdit::mousePressEvent(QMouseEvent* event) {
    const std::optional<PointerButton> button = ButtonOf(event->button());
    if (!button)
        return;
    const bool third = !tripleClickUntil_.hasExpired() &&
                       (event->position().toPoint() - tripleClickAt_).manhattanLength() <
                           QApplication::startDragDistance();
    if (!session_.Run([&] { return Session().Press(Control(), *button, session_.Now()); }))
        return;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    session_.Run([&] {
        Session().PressInField(PositionAt(event->position()), *button, shift, third ? 3 : 1);
    });
}

// A drag with the left button selects.
void TCurrencyEdit::mouseMoveEvent(QMouseEvent* event) {
    if (event->buttons() & Qt::LeftButton)
        session_.Run([&] { Session().Drag(PositionAt(event->position())); });
}

void TCurrencyEdit::mouseReleaseEvent(QMouseEvent* event) {
    const std::optional<PointerButton> button = ButtonOf(event->button());
    if (!button)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    const std::optional<std::string> selection =
        *button == PointerButton::Middle ? DesktopSession::SelectionClipboard() : std::nullopt;
    session_.Run([&] {
        Session().Release(*button, inside, session_.Now(),
                          selection ? std::optional<std::string_view>(*selection) : std::nullopt);
    });
    // What the mouse selected goes to the desktop's selection clipboard.
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (*button == PointerButton::Left && clipboard->supportsSelection() && model_.SelLength() > 0)
        clipboard->setText(QStringFromFieldText(model_.SelectedText()), QClipboard::Selection);
}

void TCurrencyEdit::mouseDoubleClickEvent(QMouseEvent* event) {
    const std::optional<PointerButton> button = ButtonOf(event->button());
    if (!button)
        return;
    if (!session_.Run([&] { return Session().Press(Control(), *button, session_.Now()); }))
        return;
    const bool shift = event->modifiers().testFlag(Qt::ShiftModifier);
    session_.Run([&] { Session().PressInField(PositionAt(event->position()), *button, shift, 2); });
    if (*button == PointerButton::Left) {
        tripleClickUntil_ = QDeadlineTimer(QApplication::doubleClickInterval());
        tripleClickAt_ = event->position().toPoint();
    }
}

// The session's menu, in the toolkit's words for it.
void TCurrencyEdit::contextMenuEvent(QContextMenuEvent* event) {
    auto* menu = new QMenu(this);
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (const MenuItem& item : Session().MenuItems(!DesktopSession::ClipboardText().empty())) {
        const MenuWords& words = WordsFor(item.command);
        if (item.separatorBefore)
            menu->addSeparator();
        QAction* action = menu->addAction(QCoreApplication::translate("QLineEdit", words.text));
        action->setObjectName(words.objectName);
        action->setShortcut(words.key);
        action->setEnabled(item.enabled);
        const MenuCommand command = item.command;
        connect(action, &QAction::triggered, this, [this, command] {
            const std::optional<std::string> taken = session_.Run([&] {
                return Session().RunMenuCommand(command, DesktopSession::ClipboardText(),
                                                session_.Now());
            });
            if (taken)
                DesktopSession::SetClipboard(*taken);
        });
    }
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
    const int position = PositionAt(event->position());
    const std::string text = Utf8(event->mimeData()->text());
    session_.Run([&] { Session().Drop(field_, position, text, session_.Now()); });
}

// --- Painting -------------------------------------------------------------------------

void TCurrencyEdit::paintEvent(QPaintEvent* event) {
    if (model_.Focused()) {
        QLineEdit::paintEvent(event);
        laidOut_ = true;
    } else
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

} // namespace trumbel
