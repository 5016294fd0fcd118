// The main window: every control of the layout tables built in creation
// order, presenting the window's session, which holds the form with all
// its state and wiring and the window's interaction. The Qt controls are
// views: user actions go to the session, and the form's changes come back
// through the session's view.
#pragma once

#include <QScrollArea>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "desktop/widgets/desktop_session.h"
#include "form/layout/layout.h"
#include "form/model/trumbel_form.h"

class QGroupBox;
class QRadioButton;

namespace trumbel {

class Announcer;
class LabelView;
class TCurrencyEdit;

class TTrumbel : public QScrollArea, private SessionView {
    Q_OBJECT
  public:
    // The window's form keeps `formats`; Form().SetFormats changes them.
    // `clock` tells the session the time (the steady clock when null).
    explicit TTrumbel(TNumberFormats formats, QWidget* parent = nullptr,
                      DesktopSession::ClockFunction clock = nullptr);
    ~TTrumbel() override;

    TrumbelForm& Form() { return session_->Session().Form(); }
    WindowSession& Session() { return session_->Session(); }
    DesktopSession& Desktop() { return *session_; }

    // The control named as in the layout, or null.
    QWidget* Control(std::string_view name) const;
    LabelView* LabelFor(BreakdownLabel label) const;
    TCurrencyEdit* FieldWidget(CurrencyField field) const;
    QRadioButton* VueltaItem(int index) const;

    // The client area the layout occupies (scroll bars appear below it).
    QWidget* Canvas() const { return widget(); }

  private:
    QWidget* Build(const ControlDescription& control, QWidget* parent,
                   const FontDescription& parentFont);
    QWidget* BuildLabel(const ControlDescription& control, QWidget* parent,
                        const FontDescription& font);
    QWidget* BuildField(const ControlDescription& control, QWidget* parent,
                        const FontDescription& font);
    QWidget* BuildRadioButton(const ControlDescription& control, QWidget* parent,
                              const FontDescription& font);
    QWidget* BuildRadioGroup(const ControlDescription& control, QWidget* parent,
                             const FontDescription& font);
    QGroupBox* BuildGroupBox(const ControlDescription& control, QWidget* parent,
                             const FontDescription& font);
    void BuildChildren(std::span<const ControlDescription> children, QWidget* parent,
                       const FontDescription& font);
    void UpdateAccessibleTexts(BreakdownLabel label);
    void WordFields();
    void UpdateChangeSummary();
    void SayWhenActive();
    CurrencyButton CheckedCurrency();

    // SessionView
    void CaptionChanged(BreakdownLabel label) override;
    void FaltaVisibleChanged(bool visible) override;
    void ChangeColorChanged(ChangeColor color) override;
    void CurrencyButtonChanged(CurrencyButton checked) override;
    void ItemIndexChanged(int itemIndex) override;
    void FieldArriving(CurrencyField field) override;
    void Announce(const Announcement& announcement) override;
    void FocusMovedByKeys(QWidget* widget) override;

    std::unique_ptr<DesktopSession> session_;
    std::map<std::string_view, QWidget*> controls_;
    // The views the form's changes go to, as the layout tables name them.
    std::map<BreakdownLabel, LabelView*> labels_;
    std::map<CurrencyField, TCurrencyEdit*> fields_;
    std::vector<QRadioButton*> vueltaItems_;
    std::map<CurrencyButton, QRadioButton*> currencyButtons_;
    Announcer* announcer_ = nullptr;
    // Said once the window is active again.
    std::vector<Announcement> unsaid_;
    QMetaObject::Connection focusBack_;
};

} // namespace trumbel
