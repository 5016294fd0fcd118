#include "desktop/window/window_accessible.h"

#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QGroupBox>

#include <algorithm>

#include "desktop/widgets/currency_edit.h"
#include "desktop/widgets/currency_edit_accessible.h"
#include "desktop/widgets/qt_text.h"
#include "desktop/widgets/shown_text_accessible.h"
#include "desktop/window/bevel_panel.h"
#include "desktop/window/label_view.h"
#include "desktop/window/picture_view.h"
#include "desktop/window/trumbel_window.h"
#include "form/layout/accessible_text.h"
#include "form/layout/layout.h"

namespace trumbel {

namespace {

// The visibility of a label whose reports are held back, when they began to be.
constexpr char kVisibleWhenHeld[] = "trumbelVisibleWhenHeld";

const ControlDescription* DescriptionOf(const QWidget* widget) {
    return FindControl(widget->objectName().toStdString());
}

bool IsDecorative(const QWidget* widget) {
    const ControlDescription* description = DescriptionOf(widget);
    return description && IsDecorativeCopy(*description);
}

class LabelAccessible : public ShownTextAccessible {
  public:
    explicit LabelAccessible(LabelView* label)
        : ShownTextAccessible(label, QAccessible::StaticText) {}

    // The warning is a notification: what screen readers announce when it
    // appears beside the focus (an alert they announce only when it is a
    // window that takes the focus).
    QAccessible::Role role() const override {
        const ControlDescription* description = DescriptionOf(widget());
        return description && IsShortfallWarning(*description) ? QAccessible::Notification
                                                               : QAccessible::StaticText;
    }

    // A count is heard by its name, which says its coin or note with the
    // digit shown ("1 moneda de 1 euro"): a review of the screen reads the
    // text of what has one, and the bare digit would say nothing of the coin.
    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface && IsCount())
            return nullptr;
        return ShownTextAccessible::interface_cast(type);
    }

    // Showing and hiding held back: the label is unavailable meanwhile.
    bool isValid() const override { return !holdingBack_ && ShownTextAccessible::isValid(); }
    bool HoldingBack() const { return holdingBack_; }
    void HoldBack() { holdingBack_ = true; }
    void Release() { holdingBack_ = false; }

    QAccessible::State state() const override {
        QAccessible::State state = ShownTextAccessible::state();
        state.invisible = state.invisible || IsDecorative(widget());
        return state;
    }

    // Named by the caption, unless the window gave it words of its own.
    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name && widget()->accessibleName().isEmpty())
            return ShownText();
        return ShownTextAccessible::text(type);
    }
    using ShownTextAccessible::text;

    bool IsCount() const {
        const ControlDescription* description = DescriptionOf(widget());
        return description && IsCountLabel(*description);
    }

  protected:
    QString ShownText() const override { return static_cast<LabelView*>(widget())->Caption(); }

    // Drawn from the top left, but a caption over a field is reported on
    // the field's line, from no further right than the field: a review of
    // the screen by lines then reads each caption just before its field,
    // where by the drawing the other column's field would come between.
    QPoint TextOrigin(int) const override {
        const QWidget* field = CaptionedFieldWidget();
        if (!field)
            return {0, 0};
        const int lineMiddle = FieldLineMiddle(field);
        const int left =
            std::min(widget()->mapToGlobal(QPoint(0, 0)).x(), field->mapToGlobal(QPoint(0, 0)).x());
        const int height = QFontMetrics(widget()->font()).height();
        return widget()->mapFromGlobal(QPoint(left, lineMiddle - height / 2));
    }

  private:
    const QWidget* CaptionedFieldWidget() const {
        const ControlDescription* description = DescriptionOf(widget());
        const std::optional<CurrencyField> field =
            description ? CaptionedField(*description) : std::nullopt;
        const auto* window = qobject_cast<const TTrumbel*>(widget()->window());
        return field && window ? window->FieldWidget(*field) : nullptr;
    }

    // The middle of the line the field's text is on, in screen
    // coordinates; of the field itself while it has no text.
    static int FieldLineMiddle(const QWidget* field) {
        QAccessibleInterface* accessible =
            QAccessible::queryAccessibleInterface(const_cast<QWidget*>(field));
        QAccessibleTextInterface* text = accessible ? accessible->textInterface() : nullptr;
        if (text && text->characterCount() > 0)
            return text->characterRect(0).center().y();
        return field->mapToGlobal(field->rect().center()).y();
    }

    bool holdingBack_ = false;
};

// The announcer: a notification named by what it says.
class AnnouncerAccessible : public QAccessibleWidget {
  public:
    explicit AnnouncerAccessible(Announcer* announcer)
        : QAccessibleWidget(announcer, QAccessible::Notification) {}
};

class PictureAccessible : public QAccessibleWidget, public QAccessibleImageInterface {
  public:
    explicit PictureAccessible(PictureView* picture)
        : QAccessibleWidget(picture, QAccessible::Graphic) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        const std::optional<PictureWords> words = Words();
        if (words && type == QAccessible::Name)
            return QStringFromUtf8(words->name);
        if (words && type == QAccessible::Description)
            return QStringFromUtf8(words->description);
        return QAccessibleWidget::text(type);
    }

    QString imageDescription() const override { return text(QAccessible::Description); }
    QSize imageSize() const override {
        return static_cast<PictureView*>(widget())->Picture().deviceIndependentSize().toSize();
    }
    QPoint imagePosition() const override { return widget()->mapToGlobal(QPoint(0, 0)); }

  private:
    std::optional<PictureWords> Words() const {
        const ControlDescription* description = DescriptionOf(widget());
        return description ? AccessiblePictureWords(description->picture) : std::nullopt;
    }
};

// A plain container of the window's controls, listing its children as the
// toolkit would but for those left out (decorative copies of labels).
class ContainerAccessible : public QAccessibleWidget {
  public:
    explicit ContainerAccessible(QWidget* widget, QAccessible::Role role = QAccessible::Client)
        : QAccessibleWidget(widget, role) {}

    int childCount() const override { return static_cast<int>(Exposed().size()); }

    QAccessibleInterface* child(int index) const override {
        const QList<QWidget*> exposed = Exposed();
        if (index < 0 || index >= exposed.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(exposed.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child)
            return -1;
        return static_cast<int>(Exposed().indexOf(qobject_cast<QWidget*>(child->object())));
    }

  protected:
    virtual bool Exposes(const QWidget* child) const { return !IsDecorative(child); }

  private:
    QList<QWidget*> Exposed() const {
        QList<QWidget*> exposed;
        for (QObject* o : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(o);
            if (child && !child->isWindow() && Exposes(child))
                exposed.append(child);
        }
        return exposed;
    }
};

// A group box of radio buttons ("Moneda", "La vuelta"): its title names
// the group, which a screen reader says with the button the focus comes
// to; as a plain container it is not said a second time as a panel the
// focus entered.
class GroupAccessible : public ContainerAccessible {
  public:
    explicit GroupAccessible(QGroupBox* box) : ContainerAccessible(box, QAccessible::Client) {}

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Name)
            return static_cast<QGroupBox*>(widget())->title();
        return ContainerAccessible::text(type);
    }
};

// The main window: a frame, named by its title (the toolkit's name for a
// window without an accessible name of its own). The scroll bars are
// listed only while they are shown.
class MainWindowAccessible : public ContainerAccessible {
  public:
    explicit MainWindowAccessible(TTrumbel* window)
        : ContainerAccessible(window, QAccessible::Window) {}

  protected:
    bool Exposes(const QWidget* child) const override {
        return !child->isHidden() || qobject_cast<const Announcer*>(child);
    }
};

QAccessibleInterface* WindowFactory(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget)
        return nullptr;
    if (auto* window = qobject_cast<TTrumbel*>(widget))
        return new MainWindowAccessible(window);
    if (!qobject_cast<TTrumbel*>(widget->window()))
        return nullptr;
    if (auto* announcer = qobject_cast<Announcer*>(widget))
        return new AnnouncerAccessible(announcer);
    if (auto* label = qobject_cast<LabelView*>(widget))
        return new LabelAccessible(label);
    if (auto* picture = qobject_cast<PictureView*>(widget))
        return new PictureAccessible(picture);
    if (auto* box = qobject_cast<QGroupBox*>(widget))
        return new GroupAccessible(box);
    if (qobject_cast<BevelPanel*>(widget) || className == QLatin1String("QWidget"))
        return new ContainerAccessible(widget);
    return nullptr;
}

} // namespace

void InstallWindowAccessibility() {
    InstallCurrencyEditAccessibility();
    static const bool installed = [] {
        QAccessible::installFactory(WindowFactory);
        return true;
    }();
    (void)installed;
}

namespace {

LabelAccessible* LabelAccessibleOf(QWidget* label) {
    return dynamic_cast<LabelAccessible*>(QAccessible::queryAccessibleInterface(label));
}

} // namespace

void ReportVisibilityLater(QWidget* label) {
    if (!QAccessible::isActive())
        return;
    LabelAccessible* accessible = LabelAccessibleOf(label);
    if (!accessible || accessible->HoldingBack())
        return;
    accessible->HoldBack();
    label->setProperty(kVisibleWhenHeld, label->isVisible());
}

bool ReportVisibilityNow(QWidget* label) {
    LabelAccessible* accessible = QAccessible::isActive() ? LabelAccessibleOf(label) : nullptr;
    if (!accessible || !accessible->HoldingBack())
        return false;
    accessible->Release();
    if (label->isVisible() == label->property(kVisibleWhenHeld).toBool())
        return false;
    QAccessibleEvent event(label,
                           label->isVisible() ? QAccessible::ObjectShow : QAccessible::ObjectHide);
    QAccessible::updateAccessibility(&event);
    return label->isVisible();
}

Announcer::Announcer(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("announcer"));
    setFocusPolicy(Qt::NoFocus);
    hide();
}

void Announcer::Say(const QString& text) {
    if (!QAccessible::isActive())
        return;
    // The name is what the notification says; a screen reader takes it
    // when the notification appears.
    setAccessibleName(text);
    QAccessibleEvent event(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
}

// The hidden labels of the breakdown's text round trip change with every
// keystroke and show nothing: a screen reader hears nothing of them.
void AnnounceCaptionChange(LabelView* label, const QString& before) {
    if (!QAccessible::isActive() || label->isHidden())
        return;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(label);
    if (accessible && accessible->textInterface())
        AnnounceTextChange(accessible, before, label->Caption());
}

} // namespace trumbel
