#include "desktop/window/trumbel_window.h"

#include <QApplication>
#include <QGroupBox>
#include <QRadioButton>

#include <utility>

#include "desktop/widgets/classic_style.h"
#include "desktop/widgets/currency_edit.h"
#include "desktop/widgets/currency_edit_accessible.h"
#include "desktop/widgets/qt_text.h"
#include "desktop/widgets/radio_view.h"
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

TTrumbel::TTrumbel(TNumberFormats formats, QWidget* parent, DesktopSession::ClockFunction clock)
    : QScrollArea(parent), session_(std::make_unique<DesktopSession>(formats, clock)) {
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

    resize(w.ClientWidth(), w.ClientHeight());
    move(w.left, w.top);
    for (auto label : kCountLabelOrder)
        UpdateAccessibleTexts(label);
    WordFields();
    // The change's text is set after or before its counts, as the form
    // goes: the summary follows whichever comes last.
    connect(FieldWidget(CurrencyField::CurrencyEdit1), &TCurrencyEdit::EditTextShown, this,
            [this] { UpdateChangeSummary(); });
    // Beside the layout's controls, not among them.
    announcer_ = new Announcer(this);
    session_->SetView(this);
    focusBack_ = connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) {
        if (!unsaid_.empty() && now && isAncestorOf(now))
            SayWhenActive();
    });
    // Nothing is bound while the window is built: the form starts wired, and
    // building the views ran no handler. The first focus is the session's
    // to give once the window has the focus; the toolkit's goes there now.
    session_->Widget(WindowSession::FirstFocus())->setFocus(Qt::OtherFocusReason);
}

TTrumbel::~TTrumbel() {
    // The controls go first: closing moves the focus while they go, and
    // they tell the session.
    disconnect(focusBack_);
    session_->SetView(nullptr);
    delete takeWidget();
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
    auto* edit = new TCurrencyEdit(*session_, *control.field, parent);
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
    auto* button = new RadioView(*session_, FocusableIndex(control.name).value(),
                                 QStringFromUtf8(control.text), parent);
    SetTextColor(button, font.color);
    button->setChecked(control.checked);
    currencyButtons_[control.button.value()] = button;
    return button;
}

QWidget* TTrumbel::BuildRadioGroup(const ControlDescription& control, QWidget* parent,
                                   const FontDescription& font) {
    QGroupBox* box = BuildGroupBox(control, parent, font);
    for (std::size_t i = 0; i < control.items.size(); ++i) {
        const std::string name = VueltaItemName(static_cast<int>(i));
        auto* item = new RadioView(*session_, FocusableIndex(name).value(),
                                   QStringFromUtf8(control.items[i]), box);
        item->setObjectName(QStringFromUtf8(name));
        SetTextColor(item, font.color);
        const trumbel::Box place = RadioItemBox(control, i); // not QFrame::Box
        item->setGeometry(place.left, place.top, place.width, place.height);
        item->setChecked(static_cast<int>(i) == control.itemIndex);
        vueltaItems_.push_back(item);
    }
    return box;
}

CurrencyButton TTrumbel::CheckedCurrency() {
    return Form().Checked(CurrencyButton::Pesetas) ? CurrencyButton::Pesetas
                                                   : CurrencyButton::Euros;
}

void TTrumbel::UpdateAccessibleTexts(BreakdownLabel label) {
    for (const Denomination& d : kDenominations)
        if (d.label == label) {
            LabelView* view = LabelFor(label);
            // A blank count has nothing to read: a review of the screen
            // skips it by its empty name. Its state never changes, as a
            // screen reader that keeps states would keep a stale one.
            const std::string caption = Form().Caption(label);
            view->setAccessibleName(caption.empty() ? QString()
                                                    : QStringFromUtf8(AccessibleCountText(
                                                          d, ShownCount::FromCaption(caption))));
        }
}

// Each field is named by its question, the money handed over with the
// currency chosen for it; the change field describes the change and its
// coins in one sentence: what a screen reader says when asked where the
// pupil is.
void TTrumbel::WordFields() {
    for (const auto& [which, edit] : fields_) {
        auto name = [this, field = which] {
            return QStringFromUtf8(AccessibleFieldName(field, CheckedCurrency()));
        };
        std::function<QString()> describe;
        if (which == CurrencyField::CurrencyEdit1)
            describe = [this] {
                return QStringFromUtf8(
                    AccessibleChangeSummary(TakeSnapshot(Form(), FieldText::Display)));
            };
        WordFieldBy(edit, name, describe);
    }
}

// Each keystroke updates many counts: the summary is reported once the
// keystroke is done, if it changed.
void TTrumbel::UpdateChangeSummary() {
    ReportWordsWhenIdle(FieldWidget(CurrencyField::CurrencyEdit1));
}

// The outcome of the typing: the warning says itself as it appears; the
// announcer says every other outcome, and the summary asked for. Both go
// after what a screen reader is told of the action that brought them (the
// focus arriving, the field left, the button chosen), or a screen reader
// answering the focus cuts them off; while another window is active (the
// error box closing, another program), they wait for this one to be
// active again and its focus told.
void TTrumbel::Announce(const Announcement& announcement) {
    unsaid_.push_back(announcement);
    SayWhenActive();
}

void TTrumbel::SayWhenActive() {
    AfterHeldReports(this, [this] {
        if (!isActiveWindow())
            return;
        for (const Announcement& announcement : std::exchange(unsaid_, {})) {
            if (announcement.kind == Announcement::Kind::Outcome &&
                ReportVisibilityNow(Control(kFaltaName)))
                continue;
            announcer_->Say(QStringFromUtf8(announcement.text));
        }
    });
}

void TTrumbel::FocusMovedByKeys(QWidget* widget) {
    ensureWidgetVisible(widget);
}

void TTrumbel::CaptionChanged(BreakdownLabel label) {
    LabelFor(label)->SetCaption(QString::fromStdString(Form().Caption(label)));
    UpdateAccessibleTexts(label);
    UpdateChangeSummary();
}

void TTrumbel::FaltaVisibleChanged(bool visible) {
    QWidget* warning = Control(kFaltaName);
    // Reported with the outcome the session says.
    ReportVisibilityLater(warning);
    warning->setVisible(visible);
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
}

void TTrumbel::FieldArriving(CurrencyField field) {
    ReportFocusBeforeText(FieldWidget(field));
}

void TTrumbel::ItemIndexChanged(int itemIndex) {
    if (itemIndex >= 0 && static_cast<std::size_t>(itemIndex) < vueltaItems_.size())
        vueltaItems_[static_cast<std::size_t>(itemIndex)]->setChecked(true);
}

} // namespace trumbel
