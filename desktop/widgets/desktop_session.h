// The window's session on the desktop: the toolkit-free session, and what
// only the desktop gives it: the widgets the focus moves among, the clock
// and a timer for what is to be said, the clipboard, the beep, and the
// frame's error display for the error box. Widgets hand every user action
// to the session through Run, and show what the session says.
#pragma once

#include <QObject>
#include <QTimer>

#include <map>
#include <optional>
#include <type_traits>

#include "form/session/window_session.h"

class QKeyEvent;
class QWidget;

namespace trumbel {

class TCurrencyEdit;

// What the window shows of the session besides its fields.
class SessionView : public FormObserver {
  public:
    // A field's arrival is about to rewrite its text.
    virtual void FieldArriving(CurrencyField field) = 0;
    virtual void Announce(const Announcement& announcement) = 0;
    // Tab, Shift+Tab or an arrow moved the focus to `widget`.
    virtual void FocusMovedByKeys(QWidget* widget) = 0;
};

class DesktopSession : public QObject, private SessionHost {
    Q_OBJECT
  public:
    using ClockFunction = WindowSession::TimePoint (*)();

    // `clock` tells the time; the steady clock when null.
    explicit DesktopSession(TNumberFormats formats, ClockFunction clock = nullptr,
                            QObject* parent = nullptr);
    ~DesktopSession() override;

    WindowSession& Session() { return session_; }
    const WindowSession& Session() const { return session_; }
    WindowSession::TimePoint Now() const;

    // The widget that shows FocusableControls()[control].
    void SetWidget(std::size_t control, QWidget* widget);
    QWidget* Widget(std::size_t control) const;
    std::optional<std::size_t> ControlOf(const QWidget* widget) const;
    // Null for none; must outlive the session otherwise.
    void SetView(SessionView* view) { view_ = view; }
    SessionView* View() const { return view_; }

    // Runs one user action on the session (a callable taking no argument),
    // then what follows every action: the error box, if one opened, shown
    // through the frame's error display and closed; the timer for what is
    // to be said.
    template <class Action> decltype(auto) Run(Action&& action) {
        if constexpr (std::is_void_v<std::invoke_result_t<Action&>>) {
            action();
            AfterAction();
        } else {
            decltype(auto) result = action();
            AfterAction();
            return result;
        }
    }

    // A key for the control that `event` reached: the session decides, the
    // clipboard's part is done here. False when the key is not the
    // window's controls'.
    bool Key(const QKeyEvent& event);
    // Qt gave `widget` the focus by itself (a widget taking it, a screen
    // reader): the session moves its focus there, or takes it back.
    void FocusArrivedUnasked(QWidget* widget);
    // The desktop's selection clipboard, where the platform has one.
    static std::optional<std::string> SelectionClipboard();
    static void SetClipboard(const std::string& utf8);
    static std::string ClipboardText();

  private:
    void AfterAction();
    void ShowErrorBox();
    TCurrencyEdit* Edit(CurrencyField field) const;

    // SessionHost
    void FocusMoved(std::size_t control, FocusCause cause) override;
    void FieldArriving(CurrencyField field) override;
    void FieldDeparting(CurrencyField field) override;
    void FieldRepaint(CurrencyField field) override;
    void FieldEditChanged(CurrencyField field) override;
    void Beep() override;
    void Announce(const Announcement& announcement) override;
    void CaptionChanged(BreakdownLabel label) override;
    void FaltaVisibleChanged(bool visible) override;
    void ChangeColorChanged(ChangeColor color) override;
    void CurrencyButtonChanged(CurrencyButton checked) override;
    void ItemIndexChanged(int itemIndex) override;

    ClockFunction clock_;
    WindowSession session_;
    std::map<std::size_t, QWidget*> widgets_;
    SessionView* view_ = nullptr;
    QTimer timer_;
    bool showingErrorBox_ = false;
};

} // namespace trumbel
