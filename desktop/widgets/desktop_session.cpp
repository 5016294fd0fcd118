/*
 * Carries user actions into the toolkit-free session and its answers back out to Qt. An action
 * enters through Run, the session answers through the SessionHost overrides, and AfterAction then
 * shows a pending error box and sets the timer for the next wake. The focus and field overrides
 * find their widget in widgets_, so a control must be registered with SetWidget before the session
 * can reach it; until then those calls do nothing. The overrides that pass news to view_ likewise
 * drop it while no view is set.
 */
#include "desktop/widgets/desktop_session.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>

#include <chrono>

#include "desktop/widgets/beep.h"
#include "desktop/widgets/currency_edit.h"
#include "desktop/widgets/currency_edit_accessible.h"
#include "desktop/widgets/error_hook.h"
#include "desktop/widgets/qt_keys.h"
#include "desktop/widgets/qt_text.h"

namespace trumbel {

namespace {

Qt::FocusReason ReasonFor(FocusCause cause) {
    switch (cause) {
    case FocusCause::Tab:
        return Qt::TabFocusReason;
    case FocusCause::Backtab:
        return Qt::BacktabFocusReason;
    case FocusCause::MousePress:
        return Qt::MouseFocusReason;
    case FocusCause::Other:
        break;
    }
    return Qt::OtherFocusReason;
}

// The size is passed along, so a null character inside the text does not cut it short.
std::string Utf8(const QString& text) {
    const QByteArray bytes = text.toUtf8();
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

} // namespace

DesktopSession::DesktopSession(TNumberFormats formats, ClockFunction clock, QObject* parent)
    : QObject(parent), clock_(clock), session_(formats, *this) {
    timer_.setSingleShot(true);
    // Going through Run makes AfterAction set the single-shot timer again for whatever is due
    // after this tick.
    connect(&timer_, &QTimer::timeout, this, [this] { Run([&] { session_.Tick(Now()); }); });
}

DesktopSession::~DesktopSession() = default;

WindowSession::TimePoint DesktopSession::Now() const {
    return clock_ ? clock_() : WindowSession::Clock::now();
}

void DesktopSession::SetWidget(std::size_t control, QWidget* widget) {
    widgets_[control] = widget;
}

QWidget* DesktopSession::Widget(std::size_t control) const {
    const auto it = widgets_.find(control);
    return it == widgets_.end() ? nullptr : it->second;
}

std::optional<std::size_t> DesktopSession::ControlOf(const QWidget* widget) const {
    for (const auto& [control, shown] : widgets_)
        if (shown == widget)
            return control;
    return std::nullopt;
}

TCurrencyEdit* DesktopSession::Edit(CurrencyField field) const {
    return qobject_cast<TCurrencyEdit*>(Widget(FieldIndex(field)));
}

// The modal box runs its own event loop, from which a timer or event can come back here through
// Run; showingErrorBox_ keeps such a call from opening a second box. While the box is open the
// timer stays stopped, and the outer call sets it once ShowErrorBox has closed the box.
void DesktopSession::AfterAction() {
    if (session_.ErrorBox() && !showingErrorBox_)
        ShowErrorBox();
    const std::optional<WindowSession::TimePoint> wake = session_.NextWake();
    if (!wake || session_.ErrorBox()) {
        timer_.stop();
        return;
    }
    // Rounded up so that the timer is not set short of the wake: 10.2 ms left gives 11 ms. A wake
    // already past gives 0, which fires on the next pass of the event loop.
    const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*wake - Now());
    timer_.start(std::max(wait, std::chrono::milliseconds(0)));
}

// The box goes through the frame's error display, which shows it modal
// and returns once the pupil has closed it.
void DesktopSession::ShowErrorBox() {
    showingErrorBox_ = true;
    try {
        // Thrown again so that it is the current exception while ReportEscapedError runs inside
        // the handler.
        std::rethrow_exception(session_.ErrorBoxError());
    } catch (...) {
        ReportEscapedError();
    }
    showingErrorBox_ = false;
    session_.CloseErrorBox(Now());
}

// The session has already run the key once when the result is known. Copy only reads the selection
// and needs no second Run; cut and paste are actions of their own and go through it. An empty copy
// or cut leaves the clipboard as it was, yet the key still counts as handled.
bool DesktopSession::Key(const QKeyEvent& event) {
    const KeyResult result = Run([&] { return session_.Key(KeyInputFrom(event), Now()); });
    switch (result) {
    case KeyResult::NotHandled:
        return false;
    case KeyResult::Handled:
        break;
    case KeyResult::Copy:
        if (const std::string copied = session_.Copy(); !copied.empty())
            SetClipboard(copied);
        break;
    case KeyResult::Cut:
        if (const std::string cut = Run([&] { return session_.Cut(Now()); }); !cut.empty())
            SetClipboard(cut);
        break;
    case KeyResult::Paste:
        Run([&] { session_.Paste(ClipboardText(), Now()); });
        break;
    }
    return true;
}

void DesktopSession::FocusArrivedUnasked(QWidget* widget) {
    const std::optional<std::size_t> control = ControlOf(widget);
    // A widget that is no control, or the one the session already focuses, changes nothing; nor
    // does any focus move before the session has started or while the error box is up.
    if (!control || *control == session_.FocusedControl() || !session_.Started() ||
        showingErrorBox_)
        return;
    Run([&] { session_.FocusTo(*control, Now()); });
}

std::optional<std::string> DesktopSession::SelectionClipboard() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    // No value means the platform has no selection clipboard; an empty string means it has one
    // without text.
    if (!clipboard->supportsSelection())
        return std::nullopt;
    return Utf8(clipboard->text(QClipboard::Selection));
}

void DesktopSession::SetClipboard(const std::string& utf8) {
    QGuiApplication::clipboard()->setText(QStringFromUtf8(utf8), QClipboard::Clipboard);
}

std::string DesktopSession::ClipboardText() {
    return Utf8(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
}

// --- SessionHost -----------------------------------------------------------------------

void DesktopSession::FocusMoved(std::size_t control, FocusCause cause) {
    QWidget* widget = Widget(control);
    if (!widget)
        return;
    // The arrival rewrites the field's text after the toolkit has moved the
    // focus: its reports wait until the arrival has reported the focus.
    if (auto* edit = qobject_cast<TCurrencyEdit*>(widget); edit && !edit->Model().Focused())
        HoldArrivalReports(edit);
    widget->setFocus(ReasonFor(cause));
    if (view_ && (cause == FocusCause::Tab || cause == FocusCause::Backtab))
        view_->FocusMovedByKeys(widget);
}

// With a view set, the focus report is left to the view; it is made here only without one.
void DesktopSession::FieldArriving(CurrencyField field) {
    if (view_)
        view_->FieldArriving(field);
    else if (TCurrencyEdit* edit = Edit(field))
        ReportFocusBeforeText(edit);
}

void DesktopSession::FieldDeparting(CurrencyField field) {
    if (TCurrencyEdit* edit = Edit(field))
        HoldDepartureReports(edit);
}

void DesktopSession::FieldRepaint(CurrencyField field) {
    if (TCurrencyEdit* edit = Edit(field))
        edit->RepaintFace();
}

void DesktopSession::FieldEditChanged(CurrencyField field) {
    if (TCurrencyEdit* edit = Edit(field))
        edit->ShowModelState();
}

void DesktopSession::Beep() {
    SoundBeep();
}

void DesktopSession::Announce(const Announcement& announcement) {
    if (view_)
        view_->Announce(announcement);
}

void DesktopSession::CaptionChanged(BreakdownLabel label) {
    if (view_)
        view_->CaptionChanged(label);
}

void DesktopSession::FaltaVisibleChanged(bool visible) {
    if (view_)
        view_->FaltaVisibleChanged(visible);
}

void DesktopSession::ChangeColorChanged(ChangeColor color) {
    if (view_)
        view_->ChangeColorChanged(color);
}

void DesktopSession::CurrencyButtonChanged(CurrencyButton checked) {
    if (view_)
        view_->CurrencyButtonChanged(checked);
}

void DesktopSession::ItemIndexChanged(int itemIndex) {
    if (view_)
        view_->ItemIndexChanged(itemIndex);
}

} // namespace trumbel
