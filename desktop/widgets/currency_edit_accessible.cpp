#include "desktop/widgets/currency_edit_accessible.h"

#include <QStyleOptionFrame>

#include <utility>

#include "desktop/widgets/currency_edit.h"
#include "desktop/widgets/display_face.h"
#include "desktop/widgets/qt_text.h"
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

    // The focus report goes out even while the box's own reports are held
    // back: it must come before them.
    void ReportFocus() {
        const int quietDepth = std::exchange(quietDepth_, 0);
        QAccessibleEvent event(this, QAccessible::Focus);
        QAccessible::updateAccessibility(&event);
        quietDepth_ = quietDepth;
    }

    void BeginQuiet() { ++quietDepth_; }
    void EndQuiet() {
        if (--quietDepth_ == 0)
            AnnounceChanges();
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

    void AnnounceChanges() {
        const Report now = Now();
        if (SameDigits(announced_.text, now.text) && announced_.text != now.text) {
            // Only separators the field put in or took out by itself
            // (regrouping "1000" as "1.000"): reported as the whole text
            // replaced, which a screen reader does not echo as typed.
            QAccessibleTextUpdateEvent event(this, 0, announced_.text, now.text);
            QAccessible::updateAccessibility(&event);
        } else {
            AnnounceTextChange(this, announced_.text, now.text);
        }
        if (now.caret >= 0 && now.caret != announced_.caret) {
            QAccessibleTextCursorEvent event(this, now.caret);
            QAccessible::updateAccessibility(&event);
        }
        if (now.selectionStart != announced_.selectionStart ||
            now.selectionEnd != announced_.selectionEnd) {
            QAccessibleTextSelectionEvent event(this, std::max(now.selectionStart, 0),
                                                std::max(now.selectionEnd, 0));
            QAccessible::updateAccessibility(&event);
        }
        announced_ = now;
    }

    Report announced_;
    int quietDepth_ = 0;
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

void ReportFocusBeforeText(QWidget* field) {
    if (!QAccessible::isActive())
        return;
    if (auto* accessible =
            dynamic_cast<CurrencyEditAccessible*>(QAccessible::queryAccessibleInterface(field))) {
        accessible->ReportFocus();
        return;
    }
    QAccessibleEvent event(field, QAccessible::Focus);
    QAccessible::updateAccessibility(&event);
}

void HoldReportsUntilIdle(QWidget* field) {
    if (!QAccessible::isActive())
        return;
    auto* accessible =
        dynamic_cast<CurrencyEditAccessible*>(QAccessible::queryAccessibleInterface(field));
    if (!accessible)
        return;
    accessible->BeginQuiet();
    // The interface lives as long as the field: the call goes with it.
    QMetaObject::invokeMethod(
        field, [accessible] { accessible->EndQuiet(); }, Qt::QueuedConnection);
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
