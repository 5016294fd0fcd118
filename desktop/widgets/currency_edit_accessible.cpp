#include "desktop/widgets/currency_edit_accessible.h"

#include <QPointer>
#include <QStyleOptionFrame>

#include <utility>

#include "desktop/widgets/currency_edit.h"
#include "desktop/widgets/display_face.h"
#include "desktop/widgets/qt_text.h"
#include "desktop/widgets/report_order.h"
#include "desktop/widgets/shown_text_accessible.h"

namespace trumbel {

class CurrencyEditAccessible : public ShownTextAccessible {
  public:
    explicit CurrencyEditAccessible(TCurrencyEdit* edit)
        : ShownTextAccessible(edit, QAccessible::EditableText), announced_(Now()) {
        // The caret and selection the box places itself (by keys or the
        // mouse, before the model takes them) it reports itself, rightly:
        // only the record follows, from what the box reported.
        auto follow = [this] {
            if (quietDepth_ == 0)
                announced_ = BoxReported();
        };
        QObject::connect(edit, &QLineEdit::textChanged, edit, follow);
        QObject::connect(edit, &QLineEdit::cursorPositionChanged, edit, follow);
        QObject::connect(edit, &QLineEdit::selectionChanged, edit, follow);
    }

    // The box's own reports name this interface; while they are held back
    // it is not available to them.
    bool isValid() const override { return quietDepth_ == 0 && ShownTextAccessible::isValid(); }

    QAccessible::State state() const override {
        QAccessible::State state = ShownTextAccessible::state();
        state.editable = Edit()->isEnabled();
        state.selectableText = true;
        return state;
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value)
            return ShownText();
        if (type == QAccessible::Name && name_)
            return name_();
        if (type == QAccessible::Description && describe_)
            return describe_();
        return ShownTextAccessible::text(type);
    }
    using ShownTextAccessible::text;

    // The caret and the selection are the model's; a screen reader moving
    // them asks the field, which shows the model's afterwards.
    int cursorPosition() const override { return Focused() ? Model().CaretPosition() : 0; }
    void setCursorPosition(int position) override {
        Edit()->SelectForAssistiveTechnology(position, position);
    }
    int selectionCount() const override { return Focused() && Model().SelLength() > 0 ? 1 : 0; }
    void selection(int, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        if (selectionCount() == 0)
            return;
        *startOffset = Model().SelStart();
        *endOffset = Model().SelStart() + Model().SelLength();
    }
    void setSelection(int, int startOffset, int endOffset) override {
        Edit()->SelectForAssistiveTechnology(startOffset, endOffset);
    }
    void addSelection(int startOffset, int endOffset) override {
        setSelection(0, startOffset, endOffset);
    }
    void removeSelection(int) override {
        const int caret = Model().CaretPosition();
        Edit()->SelectForAssistiveTechnology(caret, caret);
    }

    // The focus arrived: reported at once, or, while the reports are held
    // back, between the field's new text and its caret and selection.
    void FocusArrived() {
        if (quietDepth_ > 0)
            focusDue_ = true;
        else
            ReportFocus();
    }

    void BeginQuiet() { ++quietDepth_; }
    void EndQuiet() {
        if (--quietDepth_ == 0)
            AnnounceChanges();
    }

    // Held back until the program is back in its event loop, then
    // reported in the order of report_order.h.
    void HoldUntilIdle(HeldReports kind) {
        BeginQuiet();
        ReleaseWhenIdle(kind, [edit = QPointer<QWidget>(widget()), this] {
            if (edit)
                EndQuiet();
        });
    }

    void SetWords(std::function<QString()> name, std::function<QString()> describe) {
        name_ = std::move(name);
        describe_ = std::move(describe);
        namedAs_ = text(QAccessible::Name);
        describedAs_ = text(QAccessible::Description);
    }

    // One report of each of the words that changed, once the held reports
    // have gone out, whatever changed in between.
    void ReportWordsWhenIdle() {
        if (wordsPosted_)
            return;
        wordsPosted_ = true;
        AfterHeldReports(widget(), [this] {
            wordsPosted_ = false;
            ReportIfChanged(QAccessible::Name, namedAs_, QAccessible::NameChanged);
            ReportIfChanged(QAccessible::Description, describedAs_,
                            QAccessible::DescriptionChanged);
        });
    }

  protected:
    // As painted: the box's own text with the focus, else the display text.
    QString ShownText() const override { return QStringFromFieldText(Model().FaceText()); }

    QPoint TextOrigin(int width) const override {
        QStyleOptionFrame panel;
        panel.initFrom(Edit());
        const QRect client =
            Edit()->style()->subElementRect(QStyle::SE_LineEditContents, &panel, Edit());
        if (!Focused())
            return {client.left() + DisplayTextLeft(client.width(), width),
                    client.top() + DisplayTextTop()};
        const bool right = Edit()->alignment() & Qt::AlignRight;
        return {right ? client.right() - kBoxTextMargin - width : client.left() + kBoxTextMargin,
                client.top()};
    }

  private:
    // What was last reported: the shown text, and the caret and selection
    // (-1 without the focus, when the field shows no caret).
    struct Report {
        QString text;
        int caret = -1;
        int selectionStart = -1;
        int selectionEnd = -1;
    };

    static bool SameDigits(const QString& a, const QString& b) {
        auto digits = [](const QString& text) {
            QString kept;
            for (QChar c : text)
                if (c.isDigit())
                    kept += c;
            return kept;
        };
        return digits(a) == digits(b);
    }

    TCurrencyEdit* Edit() const { return static_cast<TCurrencyEdit*>(widget()); }
    const CurrencyFieldModel& Model() const { return Edit()->Model(); }
    bool Focused() const { return Model().Focused(); }

    Report Now() const {
        Report now{ShownText()};
        if (Focused()) {
            now.caret = Model().CaretPosition();
            if (Model().SelLength() > 0) {
                now.selectionStart = Model().SelStart();
                now.selectionEnd = Model().SelStart() + Model().SelLength();
            }
        }
        return now;
    }

    // What the box's own reports said: its text is the model's, set by the
    // field, and its caret where it just placed it.
    Report BoxReported() const {
        Report box{ShownText()};
        if (Focused()) {
            box.caret = Edit()->cursorPosition();
            if (Edit()->hasSelectedText()) {
                box.selectionStart = Edit()->selectionStart();
                box.selectionEnd = Edit()->selectionEnd();
            }
        }
        return box;
    }

    void ReportFocus() {
        QAccessibleEvent event(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
    }

    void ReportIfChanged(QAccessible::Text type, QString& reported, QAccessible::Event change) {
        const QString now = text(type);
        if (now == std::exchange(reported, now))
            return;
        QAccessibleEvent event(this, change);
        QAccessible::updateAccessibility(&event);
    }

    // The text first: an arriving field's new text, told before its focus,
    // is not the pupil's typing to a screen reader; its caret and selection
    // come after, or they would read as a silent move into the field.
    void AnnounceChanges() {
        const Report now = Now();
        ReportText(now.text);
        if (std::exchange(focusDue_, false))
            ReportFocus();
        if (now.caret >= 0 && now.caret != announced_.caret) {
            QAccessibleTextCursorEvent event(this, now.caret);
            QAccessible::updateAccessibility(&event);
        }
        // A field left shows no selection: a screen reader told of its
        // going would say the pupil unselected the text.
        if (Focused() && (now.selectionStart != announced_.selectionStart ||
                          now.selectionEnd != announced_.selectionEnd)) {
            QAccessibleTextSelectionEvent event(this, std::max(now.selectionStart, 0),
                                                std::max(now.selectionEnd, 0));
            QAccessible::updateAccessibility(&event);
        }
        announced_ = now;
    }

    void ReportText(const QString& now) {
        if (SameDigits(announced_.text, now) && announced_.text != now) {
            // Only separators the field put in or took out by itself
            // (regrouping "1000" as "1.000"): reported as the whole text
            // replaced, which a screen reader does not echo as typed.
            QAccessibleTextUpdateEvent event(this, 0, announced_.text, now);
            QAccessible::updateAccessibility(&event);
        } else {
            AnnounceTextChange(this, announced_.text, now);
        }
    }

    Report announced_;
    int quietDepth_ = 0;
    bool focusDue_ = false;
    std::function<QString()> name_;
    std::function<QString()> describe_;
    QString namedAs_;
    QString describedAs_;
    bool wordsPosted_ = false;
};

namespace {

QAccessibleInterface* CurrencyEditFactory(const QString&, QObject* object) {
    if (auto* edit = qobject_cast<TCurrencyEdit*>(object))
        return new CurrencyEditAccessible(edit);
    return nullptr;
}

} // namespace

void InstallCurrencyEditAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(CurrencyEditFactory);
        return true;
    }();
    (void)installed;
}

namespace {

CurrencyEditAccessible* AccessibleOf(QWidget* field) {
    return dynamic_cast<CurrencyEditAccessible*>(QAccessible::queryAccessibleInterface(field));
}

void HoldUntilIdle(QWidget* field, HeldReports kind) {
    if (!QAccessible::isActive())
        return;
    if (CurrencyEditAccessible* accessible = AccessibleOf(field))
        accessible->HoldUntilIdle(kind);
}

} // namespace

void ReportFocusBeforeText(QWidget* field) {
    if (!QAccessible::isActive())
        return;
    if (CurrencyEditAccessible* accessible = AccessibleOf(field)) {
        accessible->FocusArrived();
        return;
    }
    QAccessibleEvent event(field, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void HoldArrivalReports(QWidget* field) {
    HoldUntilIdle(field, HeldReports::Arriving);
}

void HoldDepartureReports(QWidget* field) {
    HoldUntilIdle(field, HeldReports::Departing);
}

void WordFieldBy(QWidget* field, std::function<QString()> name, std::function<QString()> describe) {
    if (CurrencyEditAccessible* accessible = AccessibleOf(field))
        accessible->SetWords(std::move(name), std::move(describe));
}

void ReportWordsWhenIdle(QWidget* field) {
    if (!QAccessible::isActive())
        return;
    if (CurrencyEditAccessible* accessible = AccessibleOf(field))
        accessible->ReportWordsWhenIdle();
}

FaceTextChange::FaceTextChange(QWidget* field) {
    if (!QAccessible::isActive())
        return;
    accessible_ =
        dynamic_cast<CurrencyEditAccessible*>(QAccessible::queryAccessibleInterface(field));
    if (accessible_)
        accessible_->BeginQuiet();
}

FaceTextChange::~FaceTextChange() {
    if (accessible_)
        accessible_->EndQuiet();
}

} // namespace trumbel
