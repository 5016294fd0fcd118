// A radio button of the window: Qt draws it and presses it down under the
// mouse; the session decides the focus, the keys and the choice, and the
// button shows the choice the form holds.
#pragma once

#include <QRadioButton>

#include "desktop/widgets/desktop_session.h"

namespace trumbel {

class RadioView : public QRadioButton {
    Q_OBJECT
  public:
    // The button shows FocusableControls()[control] of `session`.
    RadioView(DesktopSession& session, std::size_t control, const QString& text,
              QWidget* parent = nullptr);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void nextCheckState() override;

  private:
    DesktopSession& session_;
    std::size_t control_;
};

} // namespace trumbel
