/*
 * Builds a real window on a clock that stands still until a test moves it, and logs what its four
 * fields report. The constructor wraps each field's handlers in logging ones before the window is
 * shown, so that events from showing it are logged too. The errors and the clock are static
 * because plain functions reach them, so one FieldWindow at a time can use them.
 */
#include "field_window.h"

#include <QApplication>
#include <QTest>

#include <exception>

#include "desktop/widgets/error_hook.h"

namespace trumbel::testing_support {

std::vector<std::string> FieldWindow::errors;
WindowSession::TimePoint FieldWindow::now{};

namespace {

// Rethrows the exception being handled, so it may run only inside a catch; anything but a
// std::exception passes through.
void RecordError() {
    try {
        throw;
    } catch (const std::exception& error) {
        FieldWindow::errors.push_back(error.what());
    }
}

WindowSession::TimePoint Now() {
    return FieldWindow::now;
}

} // namespace

FieldWindow::FieldWindow()
    : window_((now = {}, std::make_unique<TTrumbel>(kSpanish, nullptr, Now))),
      form(window_->Form()) {
    for (int number : {1, 2, 3, 4})
        LogEvents(number, form.Field(static_cast<CurrencyField>(number - 1)));
    ResetBeeps();
    errors.clear();
    SetErrorReporter(RecordError);

    window_->show();
    QApplication::setActiveWindow(window_.get());
    [[maybe_unused]] bool active = QTest::qWaitForWindowActive(window_.get());
}

QAbstractButton& FieldWindow::Button() {
    return *window_->findChild<QAbstractButton*>("Euros");
}

// Ten tries at most, so a field that cannot be reached still ends the loop.
void FieldWindow::TabTo(int number) {
    for (int i = 0; i < 10 && !Edit(number).hasFocus(); ++i)
        Key(Qt::Key_Tab);
}

FieldWindow::~FieldWindow() {
    // The handlers write to events, so the window goes while that still exists; as the first
    // member it would otherwise outlive it.
    window_.reset();
    SetErrorReporter(nullptr);
}

void FieldWindow::LogEvents(int number, CurrencyFieldModel& field) {
    const std::string name = "CE" + std::to_string(number) + ".";
    auto chain = [this, name](CurrencyFieldModel::NotifyEvent& slot, const char* kind) {
        // Logged before the earlier handler runs, so events that handler raises come after it in
        // the log.
        slot = [this, kind = name + kind, wired = slot](CurrencyFieldModel& sender) {
            events.push_back(kind);
            if (wired)
                wired(sender);
        };
    };
    chain(field.OnChange, "OnChange");
    chain(field.OnEnter, "OnEnter");
    chain(field.OnExit, "OnExit");
    chain(field.OnClick, "OnClick");
    field.OnKeyPress = [this, name, wired = field.OnKeyPress](CurrencyFieldModel& sender,
                                                              char& key) {
        events.push_back(name + "OnKeyPress " + std::to_string(static_cast<unsigned char>(key)));
        if (wired)
            wired(sender, key);
    };
}

std::vector<std::string> FieldWindow::EventsOf(std::initializer_list<const char*> kinds) const {
    std::vector<std::string> selected;
    for (const std::string& event : events)
        for (const char* kind : kinds)
            if (event.ends_with(std::string(".") + kind))
                selected.push_back(event);
    return selected;
}

void Type(const QString& text) {
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::Click, static_cast<QWidget*>(nullptr), Qt::Key_unknown,
                            QString(c), Qt::NoModifier);
}

void Key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    QTest::keyClick(static_cast<QWidget*>(nullptr), key, modifiers);
}

} // namespace trumbel::testing_support
