#include "desktop/window/trumbel_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>

#include "desktop/widgets/classic_style.h"
#include "desktop/widgets/currency_edit.h"
#include "desktop/widgets/currency_edit_accessible.h"
#include "desktop/widgets/error_hook.h"
#include "desktop/widgets/qt_text.h"
#include "desktop/widgets/report_order.h"
#include "desktop/window/bevel_panel.h"
#include "desktop/window/controls_extent.h"
#include "desktop/window/fonts.h"
#include "desktop/window/label_view.h"
#include "desktop/window/picture_view.h"
#include "desktop/window/window_accessible.h"
#include "form/layout/accessible_text.h"

// Outside any namespace, as the resource initialiser requires.
static void InitArtResources() {
    Q_INIT_RESOURCE(trumbel_art);
}

namespace trumbel {

namespace {

// The fixed classic palette of the window (see ColorOf).
QPalette ClassicPalette() {
    QPalette p;
    const QColor face = QColorOf(NamedColor::clBtnFace);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::Base, QColorOf(NamedColor::clWindow));
        p.setColor(group, QPalette::WindowText, QColorOf(NamedColor::clWindowText));
        p.setColor(group, QPalette::Text, QColorOf(NamedColor::clWindowText));
        p.setColor(group, QPalette::ButtonText, QColorOf(NamedColor::clWindowText));
        p.setColor(group, QPalette::Light, Qt::white);
        p.setColor(group, QPalette::Midlight, face);
        p.setColor(group, QPalette::Mid, QColor(160, 160, 160));
        p.setColor(group, QPalette::Dark, QColor(128, 128, 128));
        p.setColor(group, QPalette::Shadow, QColor(64, 64, 64));
        p.setColor(group, QPalette::Highlight, QColorOf(NamedColor::clNavy));
        p.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(128, 128, 128));
    return p;
}

void SetTextColor(QWidget* w, NamedColor color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, QColorOf(color));
    p.setColor(QPalette::ButtonText, QColorOf(color));
    w->setPalette(p);
}

bool IsWindowed(ControlKind kind) {
    return kind != ControlKind::Label && kind != ControlKind::Picture;
}

} // namespace

TTrumbel::TTrumbel(TNumberFormats formats, QWidget* parent) : QScrollArea(parent), form_(formats) {
    InitArtResources();
    // The application's style draws the window's edges and the fields'
    // carets; no control gets a style of its own.
    UseClassicStyle();
    InstallWindowAccessibility();
    const WindowDescription& w = kTrumbelWindow;
    setObjectName(QStringFromUtf8(w.name));
    setWindowTitle(QStringFromUtf8(w.caption));
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus); // the scrolling frame is no tab stop
    setPalette(ClassicPalette());

    auto* canvas = new QWidget;
    canvas->setObjectName(QStringLiteral("client"));
    canvas->setAutoFillBackground(true);
    canvas->setFont(FontFor(w.font));
    setWidget(canvas);
    setWidgetResizable(true);

    BuildChildren(w.controls, canvas, w.font);
    // The area the controls reach, as they grow and shrink; a smaller
    // window scrolls, a larger one leaves the layout at the top left.
    new ControlsExtent(*canvas);
    SetUpTabOrder();

    resize(w.ClientWidth(), w.ClientHeight());
    move(w.left, w.top);
    for (auto label : kCountLabelOrder)
        UpdateAccessibleTexts(label);
    // The change and its coins in one sentence, as the change field's
    // description: what a screen reader says when asked where the pupil is.
    for (const auto& [which, edit] : fields_) {
        // Each field is named by its question, the money handed over with
        // the currency chosen for it.
        auto name = [this, field = which] {
            return QStringFromUtf8(AccessibleFieldName(field, CheckedCurrency()));
        };
        std::function<QString()> describe;
        if (which == CurrencyField::CurrencyEdit1)
            describe = [this] { return QStringFromUtf8(ChangeSummary()); };
        WordFieldBy(edit, name, describe);
    }
    // The change's text is set after or before its counts, as the form
    // goes: the summary follows whichever comes last.
    connect(FieldWidget(CurrencyField::CurrencyEdit1), &TCurrencyEdit::EditTextShown, this,
            [this] { UpdateChangeSummary(); });
    // Beside the layout's controls, not among them.
    announcer_ = new Announcer(this);
    announcementTimer_.setSingleShot(true);
    connect(&announcementTimer_, &QTimer::timeout, this, [this] { AnnounceOutcomeIfDue(); });
    for (const auto& [which, edit] : fields_) {
        connect(edit, &TCurrencyEdit::Typed, this,
                [this, which](bool settles) { FieldTyped(which, settles); });
        connect(edit, &TCurrencyEdit::SummaryAsked, this, &TTrumbel::AnnounceSummary);
    }
    focusMoves_ = connect(qApp, &QApplication::focusChanged, this,
                          [this](QWidget* old, QWidget* now) { FocusMoved(old, now); });
    form_.SetObserver(this);
    form_.Focus().SetListener(this);
    // Nothing is bound while the window is built: the form starts wired, and
    // building the views ran no handler. The first focus goes to the
    // change in pesetas.
    FieldWidget(CurrencyField::CurrencyEdit2)->setFocus(Qt::OtherFocusReason);
}

TTrumbel::~TTrumbel() {
    // Closing moves the focus while the window's members are going.
    disconnect(focusMoves_);
    form_.Focus().SetListener(nullptr);
    form_.SetObserver(nullptr);
}

QWidget* TTrumbel::Control(std::string_view name) const {
    const auto it = controls_.find(name);
    return it == controls_.end() ? nullptr : it->second;
}

LabelView* TTrumbel::LabelFor(BreakdownLabel label) const {
    return labels_.at(label);
}

TCurrencyEdit* TTrumbel::FieldWidget(CurrencyField field) const {
    return fields_.at(field);
}

QRadioButton* TTrumbel::VueltaItem(int index) const {
    return vueltaItems_.at(static_cast<std::size_t>(index));
}

void TTrumbel::BuildChildren(std::span<const ControlDescription> children, QWidget* parent,
                             const FontDescription& font) {
    std::vector<QWidget*> windowed;
    for (const ControlDescription& child : children) {
        QWidget* w = Build(child, parent, font);
        if (IsWindowed(child.kind))
            windowed.push_back(w);
    }
    // Windowed controls lie above every windowless one of the same parent.
    for (QWidget* w : windowed)
        w->raise();
}

QWidget* TTrumbel::Build(const ControlDescription& control, QWidget* parent,
                         const FontDescription& parentFont) {
    const FontDescription font = control.font.value_or(parentFont);
    QWidget* w = nullptr;
    switch (control.kind) {
    case ControlKind::Label:
        w = BuildLabel(control, parent, font);
        break;
    case ControlKind::Picture:
        w = new PictureView(":/art/" + QStringFromUtf8(control.picture), parent);
        break;
    case ControlKind::Panel:
        w = new BevelPanel(parent);
        break;
    case ControlKind::GroupBox:
        w = BuildGroupBox(control, parent, font);
        break;
    case ControlKind::RadioButton:
        w = BuildRadioButton(control, parent, font);
        break;
    case ControlKind::RadioGroup:
        w = BuildRadioGroup(control, parent, font);
        break;
    case ControlKind::CurrencyBox:
        w = BuildField(control, parent, font);
        break;
    }
    w->setObjectName(QStringFromUtf8(control.name));
    w->setFont(FontFor(font));
    w->setGeometry(control.left, control.top, control.width, control.height);
    w->setVisible(control.visible);
    controls_[control.name] = w;
    BuildChildren(control.children, w, font);
    return w;
}

QWidget* TTrumbel::BuildLabel(const ControlDescription& control, QWidget* parent,
                              const FontDescription& font) {
    auto* label = new LabelView(QStringFromUtf8(control.text), FontFor(font), QColorOf(font.color),
                                control.transparent, parent);
    if (control.label)
        labels_[*control.label] = label;
    return label;
}

QWidget* TTrumbel::BuildField(const ControlDescription& control, QWidget* parent,
                              const FontDescription& font) {
    auto* edit = new TCurrencyEdit(form_.Field(*control.field), parent);
    edit->SetFontColor(QColorOf(font.color));
    fields_[*control.field] = edit;
    return edit;
}

QGroupBox* TTrumbel::BuildGroupBox(const ControlDescription& control, QWidget* parent,
                                   const FontDescription& font) {
    auto* box = new QGroupBox(QStringFromUtf8(control.text), parent);
    SetTextColor(box, font.color);
    box->setFocusPolicy(Qt::NoFocus);
    return box;
}

QWidget* TTrumbel::BuildRadioButton(const ControlDescription& control, QWidget* parent,
                                    const FontDescription& font) {
    auto* button = new QRadioButton(QStringFromUtf8(control.text), parent);
    SetTextColor(button, font.color);
    button->setChecked(control.checked);
    const CurrencyButton which = control.button.value();
    currencyButtons_[which] = button;
    // By the mouse or by keys, the form recomputes the change at once; its
    // outcome is said after what the screen reader says of the button.
    connect(button, &QRadioButton::toggled, this, [this, which](bool on) {
        GuardedCall([&] {
            if (on && !form_.Checked(which)) {
                const std::string before = Outcome();
                form_.SetChecked(which);
                OutcomeChosen(before);
            }
            UpdateRadioTabStops();
        });
    });
    return button;
}

QWidget* TTrumbel::BuildRadioGroup(const ControlDescription& control, QWidget* parent,
                                   const FontDescription& font) {
    QGroupBox* box = BuildGroupBox(control, parent, font);
    for (std::size_t i = 0; i < control.items.size(); ++i) {
        auto* item = new QRadioButton(QStringFromUtf8(control.items[i]), box);
        SetTextColor(item, font.color);
        const trumbel::Box place = RadioItemBox(control, i); // not QFrame::Box
        item->setGeometry(place.left, place.top, place.width, place.height);
        item->setChecked(static_cast<int>(i) == control.itemIndex);
        vueltaItems_.push_back(item);
        // The click counts only when the selection moves to this item.
        connect(item, &QRadioButton::clicked, this, [this, i] {
            GuardedCall([&] { form_.SetItemIndex(static_cast<int>(i)); });
            UpdateRadioTabStops();
        });
    }
    return box;
}

// Tab visits the controls depth-first by TabOrder; a radio button is a tab
// stop only while it is selected.
void TTrumbel::SetUpTabOrder() {
    std::vector<QWidget*> chain;
    auto visit = [&](auto&& self, std::span<const ControlDescription> controls) -> void {
        std::vector<const ControlDescription*> ordered;
        for (const ControlDescription& c : controls)
            if (c.tabOrder >= 0)
                ordered.push_back(&c);
        std::sort(ordered.begin(), ordered.end(),
                  [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
        for (const ControlDescription* c : ordered) {
            if (c->kind == ControlKind::CurrencyBox || c->kind == ControlKind::RadioButton)
                chain.push_back(Control(c->name));
            if (c->kind == ControlKind::RadioGroup)
                chain.insert(chain.end(), vueltaItems_.begin(), vueltaItems_.end());
            self(self, c->children);
        }
    };
    visit(visit, kTrumbelWindow.controls);
    for (std::size_t i = 1; i < chain.size(); ++i)
        setTabOrder(chain[i - 1], chain[i]);
    UpdateRadioTabStops();
}

void TTrumbel::UpdateRadioTabStops() {
    auto update = [](QRadioButton* b) {
        b->setFocusPolicy(b->isChecked() ? Qt::StrongFocus : Qt::ClickFocus);
    };
    for (const auto& [which, button] : currencyButtons_)
        update(button);
    for (QRadioButton* item : vueltaItems_)
        update(item);
}

CurrencyButton TTrumbel::CheckedCurrency() const {
    return form_.Checked(CurrencyButton::Pesetas) ? CurrencyButton::Pesetas : CurrencyButton::Euros;
}

void TTrumbel::UpdateAccessibleTexts(BreakdownLabel label) {
    for (const Denomination& d : kDenominations)
        if (d.label == label) {
            LabelView* view = LabelFor(label);
            // A blank count has nothing to read: a review of the screen
            // skips it by its empty name. Its state never changes, as a
            // screen reader that keeps states would keep a stale one.
            const std::string caption = form_.Caption(label);
            view->setAccessibleName(caption.empty() ? QString()
                                                    : QStringFromUtf8(AccessibleCountText(
                                                          d, ShownCount::FromCaption(caption))));
        }
}

// Each keystroke updates many counts: the summary is reported once the
// keystroke is done, if it changed.
void TTrumbel::UpdateChangeSummary() {
    ReportWordsWhenIdle(FieldWidget(CurrencyField::CurrencyEdit1));
}

std::string TTrumbel::ChangeSummary() const {
    return AccessibleChangeSummary(TakeSnapshot(form_, FieldText::Display));
}

std::string TTrumbel::Outcome() const {
    return AccessibleOutcome(TakeSnapshot(form_, FieldText::Display));
}

void TTrumbel::FieldTyped(CurrencyField field, bool settles) {
    const auto now = OutcomeAnnouncement::Clock::now();
    if (settles)
        announcement_.Settle(now);
    else
        // Pesetas typed into their field turn into euros only on Enter or
        // on leaving it: a pause says nothing new before.
        announcement_.KeyTyped(now, field == CurrencyField::CurrencyEdit2);
    AnnounceOutcomeIfDue();
}

void TTrumbel::OutcomeChosen(const std::string& before) {
    announcement_.Chosen(OutcomeAnnouncement::Clock::now(), Outcome() != before);
    AfterHeldReports(this, [this] { AnnounceOutcomeIfDue(); });
}

// Leaving a field for another control of the window settles its typing;
// the outcome is said after what the screen reader says of the focus. The
// focus going to another window (an error box) holds the outcome until it
// comes back.
void TTrumbel::FocusMoved(QWidget* old, QWidget* now) {
    const bool wasHere = old && isAncestorOf(old);
    const bool isHere = now && isAncestorOf(now);
    const auto time = OutcomeAnnouncement::Clock::now();
    if (wasHere && !isHere) {
        announcement_.FocusAway();
        announcementTimer_.stop();
        return;
    }
    if (!wasHere && isHere)
        announcement_.FocusBack(time);
    else if (qobject_cast<TCurrencyEdit*>(old) && isHere)
        announcement_.Settle(time);
    else
        return;
    AfterHeldReports(this, [this] { AnnounceOutcomeIfDue(); });
}

// The change as its two fields show it, or the shortfall. The warning says
// itself as it appears; the announcer says every other outcome.
void TTrumbel::AnnounceOutcomeIfDue() {
    const auto now = OutcomeAnnouncement::Clock::now();
    if (!announcement_.TakeDue(now)) {
        if (const auto due = announcement_.DueAt())
            announcementTimer_.start(std::chrono::ceil<std::chrono::milliseconds>(*due - now));
        return;
    }
    announcementTimer_.stop();
    if (ReportVisibilityNow(Control(kFaltaName)))
        return;
    announcer_->Say(QStringFromUtf8(Outcome()));
}

void TTrumbel::AnnounceSummary() {
    announcer_->Say(QStringFromUtf8(ChangeSummary()));
}

void TTrumbel::CaptionChanged(BreakdownLabel label) {
    LabelFor(label)->SetCaption(QString::fromStdString(form_.Caption(label)));
    UpdateAccessibleTexts(label);
    UpdateChangeSummary();
}

void TTrumbel::FaltaVisibleChanged(bool visible) {
    QWidget* warning = Control(kFaltaName);
    // Reported with the outcome of the typing; a change without typing (a
    // click) has its outcome said at once.
    ReportVisibilityLater(warning);
    warning->setVisible(visible);
    if (!announcement_.Waiting()) {
        announcement_.Chosen(OutcomeAnnouncement::Clock::now(), true);
        AfterHeldReports(this, [this] { AnnounceOutcomeIfDue(); });
    }
    UpdateChangeSummary();
}

void TTrumbel::ChangeColorChanged(ChangeColor color) {
    const NamedColor named =
        color == ChangeColor::clRed ? NamedColor::clRed : NamedColor::clWindowText;
    FieldWidget(CurrencyField::CurrencyEdit1)->SetFontColor(QColorOf(named));
}

void TTrumbel::CurrencyButtonChanged(CurrencyButton checked) {
    currencyButtons_.at(checked)->setChecked(true);
    ReportWordsWhenIdle(FieldWidget(CurrencyField::CurrencyEdit4));
    UpdateRadioTabStops();
}

void TTrumbel::FocusArriving(CurrencyFieldModel& field) {
    for (const auto& [which, edit] : fields_)
        if (&edit->Model() == &field)
            ReportFocusBeforeText(edit);
}

void TTrumbel::ItemIndexChanged(int itemIndex) {
    if (itemIndex >= 0 && static_cast<std::size_t>(itemIndex) < vueltaItems_.size())
        vueltaItems_[static_cast<std::size_t>(itemIndex)]->setChecked(true);
    UpdateRadioTabStops();
}

} // namespace trumbel
