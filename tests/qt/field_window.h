// The main window with its four currency fields, shown and active on the
// offscreen platform, on a clock the test sets. It logs the fields' events
// and the reported errors, and counts the beeps from zero (beep_counter.h).
#pragma once

#include <QAbstractButton>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

#include "beep_counter.h"
#include "desktop/widgets/currency_edit.h"
#include "desktop/window/trumbel_window.h"

namespace trumbel::testing_support {

class FieldWindow {
  private:
    std::unique_ptr<TTrumbel> window_;

  public:
    FieldWindow();
    ~FieldWindow();

    TCurrencyEdit& Edit(int number) {
        return *window_->FieldWidget(static_cast<CurrencyField>(number - 1));
    }
    // A control that is no field: the "Euros" button.
    QAbstractButton& Button();
    QWidget& Window() { return *window_; }
    WindowSession& Session() { return window_->Session(); }
    static constexpr TNumberFormats kSpanish{',', '.'};
    TrumbelForm& form;

    // Tab until field `number` has the focus.
    void TabTo(int number);

    // "CE3.OnChange", "CE2.OnKeyPress 13", ... in the order they ran.
    std::vector<std::string> events;
    // The same, only those of the given kinds ("OnExit", "OnEnter", ...).
    std::vector<std::string> EventsOf(std::initializer_list<const char*> kinds) const;

    static std::vector<std::string> errors;
    // The time the window's session is told.
    static WindowSession::TimePoint now;

  private:
    void LogEvents(int number, CurrencyFieldModel& field);
};

// Real key presses to the window that has the focus, as the platform
// would deliver them.
void Type(const QString& text);
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace trumbel::testing_support
