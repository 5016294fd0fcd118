// A fresh main window per test on the offscreen platform, with Spanish
// separators, and the error boxes it would show captured instead.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/number_formats.h"
#include "desktop/widgets/currency_edit.h"
#include "desktop/widgets/error_hook.h"
#include "desktop/window/label_view.h"
#include "desktop/window/trumbel_window.h"

namespace trumbel::testing_support {

inline std::vector<std::string>& CapturedErrors() {
    static std::vector<std::string> errors;
    return errors;
}

inline void CaptureError() {
    try {
        throw;
    } catch (const std::exception& e) {
        CapturedErrors().push_back(e.what());
    }
}

class WindowTest : public ::testing::Test {
  protected:
    static constexpr TNumberFormats kSpanish{',', '.'};

    void SetUp() override {
        CapturedErrors().clear();
        previousReporter_ = SetErrorReporter(CaptureError);
        window_ = std::make_unique<TTrumbel>(formats_);
        window_->show();
        window_->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window_.get()));
    }
    void TearDown() override {
        window_.reset();
        SetErrorReporter(previousReporter_);
    }

    TTrumbel& Window() { return *window_; }
    TCurrencyEdit* Field(CurrencyField f) { return window_->FieldWidget(f); }
    QWidget* Focused() { return QApplication::focusWidget(); }
    std::string Caption(BreakdownLabel label) {
        return window_->LabelFor(label)->Caption().toStdString();
    }
    std::string Face(CurrencyField f) { return Field(f)->Model().FaceText(); }

    // Types into whatever has the focus, as key presses.
    void Type(const QString& text) {
        for (QChar c : text)
            QTest::sendKeyEvent(QTest::Click, Focused(), Qt::Key_unknown, QString(c),
                                Qt::NoModifier);
    }
    void Key(Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier) {
        QTest::keyClick(Focused(), key, mods);
    }
    void ClickOn(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(5, 5)); }

    // The separators the window is made with; a fixture may set others in
    // its constructor.
    TNumberFormats formats_ = kSpanish;

  private:
    std::unique_ptr<TTrumbel> window_;
    ErrorReporter previousReporter_ = nullptr;
};

} // namespace trumbel::testing_support
