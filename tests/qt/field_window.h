// A window with the four currency fields of the toolkit-free form, one per
// row, and a plain button, shown and active on the offscreen platform. It
// logs the fields' events and the reported errors, and counts the beeps
// from zero (beep_counter.h).
#pragma once

#include <QPushButton>
#include <QWidget>

#include <array>
#include <string>
#include <vector>

#include "beep_counter.h"
#include "desktop/widgets/currency_edit.h"
#include "form/model/trumbel_form.h"

namespace trumbel::testing_support {

class FieldWindow {
  public:
    FieldWindow();
    ~FieldWindow();

    TCurrencyEdit& Edit(int number) { return *edits_[static_cast<std::size_t>(number - 1)]; }
    QPushButton& Button() { return *button_; }
    QWidget& Window() { return window_; }
    static constexpr TNumberFormats kSpanish{',', '.'};
    TrumbelForm form{kSpanish};

    // "CE3.OnChange", "CE2.OnKeyPress 13", ... in the order they ran.
    std::vector<std::string> events;
    // The same, only those of the given kinds ("OnExit", "OnEnter", ...).
    std::vector<std::string> EventsOf(std::initializer_list<const char*> kinds) const;

    static std::vector<std::string> errors;

  private:
    void LogEvents(int number, CurrencyFieldModel& field);

    QWidget window_;
    std::array<TCurrencyEdit*, 4> edits_{};
    QPushButton* button_ = nullptr;
};

// Real key presses to the window that has the focus, as the platform
// would deliver them.
void Type(const QString& text);
void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

} // namespace trumbel::testing_support
