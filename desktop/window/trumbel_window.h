// The main window: every control of the layout tables built in creation
// order, presenting a TrumbelForm that holds all state and wiring. The Qt
// controls are views: user actions go to the form, and the form's changes
// come back through FormObserver and the fields' hosts.
#pragma once

#include <QScrollArea>
#include <QTimer>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "form/layout/layout.h"
#include "form/model/form_observer.h"
#include "form/model/outcome_announcement.h"
#include "form/model/trumbel_form.h"

class QGroupBox;
class QRadioButton;

namespace trumbel {

class Announcer;
class LabelView;
class TCurrencyEdit;

class TTrumbel : public QScrollArea, private FormObserver, private FocusListener {
    Q_OBJECT
  public:
    // The window's form keeps `formats`; Form().SetFormats changes them.
    explicit TTrumbel(TNumberFormats formats, QWidget* parent = nullptr);
    ~TTrumbel() override;

    TrumbelForm& Form() { return form_; }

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
    void SetUpTabOrder();
    void UpdateRadioTabStops();
    void UpdateAccessibleTexts(BreakdownLabel label);
    void UpdateChangeSummary();
    // The outcome of the typing, said to a screen reader once it is due.
    std::string Outcome() const;
    std::string ChangeSummary() const;
    void FieldTyped(CurrencyField field, bool settles);
    void OutcomeChosen(const std::string& before);
    void FocusMoved(QWidget* old, QWidget* now);
    void AnnounceOutcomeIfDue();
    void AnnounceSummary();
    CurrencyButton CheckedCurrency() const;

    // FormObserver
    void CaptionChanged(BreakdownLabel label) override;
    void FaltaVisibleChanged(bool visible) override;
    void ChangeColorChanged(ChangeColor color) override;
    void CurrencyButtonChanged(CurrencyButton checked) override;
    void ItemIndexChanged(int itemIndex) override;

    // FocusListener
    void FocusArriving(CurrencyFieldModel& field) override;

    TrumbelForm form_;
    std::map<std::string_view, QWidget*> controls_;
    // The views the form's changes go to, as the layout tables name them.
    std::map<BreakdownLabel, LabelView*> labels_;
    std::map<CurrencyField, TCurrencyEdit*> fields_;
    std::vector<QRadioButton*> vueltaItems_;
    std::map<CurrencyButton, QRadioButton*> currencyButtons_;
    Announcer* announcer_ = nullptr;
    OutcomeAnnouncement announcement_;
    QTimer announcementTimer_;
    QMetaObject::Connection focusMoves_;
};

} // namespace trumbel
