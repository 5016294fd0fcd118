#include "web/page_session.h"

#include <algorithm>
#include <span>

#include "core/errors.h"
#include "core/escaped_error.h"
#include "form/layout/layout.h"
#include "form/model/text_boundary.h"

namespace trumbel {

namespace {

constexpr char kEnter = '\r';
constexpr char kEscape = '\x1b';
constexpr char kBackspace = '\b';

constexpr std::array<CurrencyField, 4> kFields{
    CurrencyField::CurrencyEdit1, CurrencyField::CurrencyEdit2, CurrencyField::CurrencyEdit3,
    CurrencyField::CurrencyEdit4};

std::size_t IndexOf(CurrencyField field) {
    return static_cast<std::size_t>(field);
}

std::string FieldName(CurrencyField field) {
    std::string name;
    ForEachControl(kTrumbelWindow.controls, nullptr,
                   [&](const ControlDescription& c, const ControlDescription*) {
                       if (c.field == field)
                           name = c.name;
                   });
    return name;
}

std::optional<CurrencyField> FieldNamed(std::string_view control) {
    const ControlDescription* found = FindControl(control);
    return found ? found->field : std::nullopt;
}

std::optional<CurrencyButton> ButtonNamed(std::string_view control) {
    const ControlDescription* found = FindControl(control);
    return found ? found->button : std::nullopt;
}

// The item index of a radio group item's name, or none.
std::optional<int> ItemNamed(std::string_view control) {
    const ControlDescription* group = FindControl(kVueltaName);
    for (std::size_t i = 0; group && i < group->items.size(); ++i)
        if (control == RadioItemName(static_cast<int>(i)))
            return static_cast<int>(i);
    return std::nullopt;
}

// The radio buttons that share a parent with `control`, in creation order:
// the arrow keys move the selection among them.
std::vector<std::string> RadioSiblings(std::string_view control) {
    if (ItemNamed(control)) {
        std::vector<std::string> items;
        for (std::size_t i = 0; i < FindControl(kVueltaName)->items.size(); ++i)
            items.push_back(RadioItemName(static_cast<int>(i)));
        return items;
    }
    std::vector<std::string> siblings;
    ForEachControl(kTrumbelWindow.controls, nullptr,
                   [&](const ControlDescription& c, const ControlDescription*) {
                       const bool holds = std::any_of(
                           c.children.begin(), c.children.end(),
                           [&](const ControlDescription& child) { return child.name == control; });
                       if (holds)
                           for (const ControlDescription& child : c.children)
                               if (child.kind == ControlKind::RadioButton)
                                   siblings.emplace_back(child.name);
                   });
    return siblings;
}

} // namespace

std::string RadioItemName(int index) {
    return std::string(kVueltaName) + "." + std::to_string(index);
}

// The box of one field as the page shows it: beeps and focus requests go
// to the session.
class PageSession::Host : public FieldHost {
  public:
    Host(PageSession& session, std::string name) : session_(session), name_(std::move(name)) {}

    void Beep() override { ++session_.beeps_; }
    void TakeFocusBack() override { session_.focused_ = name_; }
    void Repaint() override {}
    void EditStateChanged() override {}
    bool HasSystemFocus() const override { return session_.focused_ == name_; }

  private:
    PageSession& session_;
    std::string name_;
};

PageSession::PageSession(TNumberFormats formats) : form_(std::make_unique<TrumbelForm>(formats)) {
    for (CurrencyField field : kFields) {
        hosts_[IndexOf(field)] = std::make_unique<Host>(*this, FieldName(field));
        form_->Field(field).SetHost(hosts_[IndexOf(field)].get());
    }
    // The window's first focus, as the desktop window gives it.
    focused_ = FieldName(CurrencyField::CurrencyEdit2);
    Guarded([&] { form_->FocusField(CurrencyField::CurrencyEdit2); });
}

PageSession::~PageSession() {
    for (CurrencyField field : kFields)
        form_->Field(field).SetHost(nullptr);
}

// An error escaping an action becomes the error box, as the desktop's
// event loop shows it; while the box is open the window takes no input.
template <class Action> void PageSession::Guarded(Action&& action) {
    // The messages as the desktop's frame reads them; the module's runtime
    // cannot name the type of a foreign error, which says nothing anyway.
    try {
        action();
    } catch (const Exception& error) {
        errorBox_ = ReportErrorText(error.Message());
    } catch (const std::exception& error) {
        errorBox_ = ReportErrorText(error.what());
    } catch (...) {
        errorBox_ = ReportErrorText("");
    }
}

CurrencyFieldModel* PageSession::FocusedFieldModel() {
    const std::optional<CurrencyField> field = FieldNamed(focused_);
    return field ? &form_->Field(*field) : nullptr;
}

std::vector<std::string> PageSession::TabStops() const {
    std::vector<std::string> stops;
    auto visit = [&](auto&& self, std::span<const ControlDescription> controls) -> void {
        std::vector<const ControlDescription*> ordered;
        for (const ControlDescription& c : controls)
            if (c.tabOrder >= 0)
                ordered.push_back(&c);
        std::stable_sort(ordered.begin(), ordered.end(),
                         [](auto* a, auto* b) { return a->tabOrder < b->tabOrder; });
        for (const ControlDescription* c : ordered) {
            if (c->kind == ControlKind::CurrencyBox)
                stops.emplace_back(c->name);
            if (c->kind == ControlKind::RadioButton && form_->Checked(*c->button))
                stops.emplace_back(c->name);
            if (c->kind == ControlKind::RadioGroup && form_->ItemIndex() >= 0)
                stops.push_back(RadioItemName(form_->ItemIndex()));
            self(self, c->children);
        }
    };
    visit(visit, kTrumbelWindow.controls);
    return stops;
}

// The focus leaves the control that has it for `control`. A field that
// refuses to let it go keeps it; an error raised after it let go leaves
// the focus moved.
void PageSession::MoveFocusTo(const std::string& control, bool byMousePress) {
    CurrencyFieldModel* previous = FocusedFieldModel();
    const std::optional<CurrencyField> field = FieldNamed(control);
    try {
        if (field)
            form_->FocusField(*field, byMousePress);
        else
            form_->FocusOtherControl();
    } catch (...) {
        CurrencyFieldModel* now = form_->Focus().FocusedField();
        if (!(previous && now == previous && previous->Focused()))
            focused_ = control;
        throw;
    }
    focused_ = control;
}

void PageSession::TabFrom(bool backwards) {
    const std::vector<std::string> stops = TabStops();
    if (stops.empty())
        return;
    const auto here = std::find(stops.begin(), stops.end(), focused_);
    std::size_t next = 0;
    if (here != stops.end()) {
        const std::size_t at = static_cast<std::size_t>(here - stops.begin());
        next = backwards ? (at + stops.size() - 1) % stops.size() : (at + 1) % stops.size();
    }
    MoveFocusTo(stops[next], false);
}

void PageSession::Type(std::string_view utf8) {
    for (char c : FieldTextFromUtf8(utf8)) {
        // The error box's OK button takes the space bar.
        if (errorBox_ && c == ' ') {
            CloseErrorBox();
            continue;
        }
        CurrencyFieldModel* field = FocusedFieldModel();
        if (errorBox_ || !field)
            continue;
        Guarded([&] { field->KeyPress(c); });
    }
}

void PageSession::PressInField(CurrencyFieldModel& field, PageKey key, bool shift) {
    const int length = static_cast<int>(field.Text().size());
    switch (key) {
    case PageKey::Enter:
        field.KeyPress(kEnter);
        break;
    case PageKey::Escape:
        field.KeyPress(kEscape);
        break;
    case PageKey::Backspace:
        if (!shift)
            field.KeyPress(kBackspace);
        break;
    case PageKey::Delete:
        field.DeleteForward();
        break;
    // Caret movement is the box's own work: a selection collapses to the
    // end it is left by, otherwise the caret moves one character.
    case PageKey::Left:
        field.SetSelection(field.SelLength() > 0 ? field.SelStart() : field.SelStart() - 1, 0);
        break;
    case PageKey::Right:
        field.SetSelection(field.SelLength() > 0 ? field.CaretPosition() : field.SelStart() + 1, 0);
        break;
    case PageKey::Home:
        field.SetSelection(0, 0);
        break;
    case PageKey::End:
        field.SetSelection(length, 0);
        break;
    case PageKey::SelectAll:
        field.SelectAll();
        break;
    case PageKey::Undo:
        field.Undo();
        break;
    case PageKey::Cut:
        field.DeleteSelection();
        break;
    default:
        break;
    }
}

void PageSession::SelectRadio(const std::string& control) {
    if (const std::optional<CurrencyButton> button = ButtonNamed(control))
        form_->SetChecked(*button);
    else if (const std::optional<int> item = ItemNamed(control))
        form_->SetItemIndex(*item);
}

// The arrow keys move the focus and the selection together to the
// neighbouring button of the same group; the ends do not wrap.
void PageSession::PressOnRadio(PageKey key) {
    const std::vector<std::string> group = RadioSiblings(focused_);
    const auto here = std::find(group.begin(), group.end(), focused_);
    if (here == group.end())
        return;
    const bool back = key == PageKey::Left || key == PageKey::Up;
    const bool forward = key == PageKey::Right || key == PageKey::Down;
    if (back && here != group.begin())
        focused_ = *(here - 1);
    else if (forward && here + 1 != group.end())
        focused_ = *(here + 1);
    else
        return;
    SelectRadio(focused_);
}

void PageSession::Press(PageKey key, bool shift) {
    // The error box is modal: Enter and Escape answer it, nothing else
    // reaches the window.
    if (errorBox_) {
        if (key == PageKey::Enter || key == PageKey::Escape)
            CloseErrorBox();
        return;
    }
    Guarded([&] {
        if (key == PageKey::Tab || key == PageKey::BackTab) {
            TabFrom(key == PageKey::BackTab || shift);
        } else if (CurrencyFieldModel* field = FocusedFieldModel()) {
            PressInField(*field, key, shift);
        } else {
            PressOnRadio(key);
        }
    });
}

void PageSession::Paste(std::string_view utf8) {
    CurrencyFieldModel* field = FocusedFieldModel();
    if (errorBox_ || !field)
        return;
    // A one-line box takes pasted text up to its first line break.
    const std::string_view firstLine = utf8.substr(0, utf8.find_first_of("\r\n"));
    Guarded([&] { field->Paste(FieldTextFromUtf8(firstLine)); });
}

void PageSession::Click(std::string_view control) {
    if (errorBox_)
        return;
    const std::string name(control);
    if (const std::optional<CurrencyField> field = FieldNamed(name)) {
        Guarded([&] {
            MoveFocusTo(name, true);
            form_->Field(*field).Click();
        });
    } else if (ButtonNamed(name) || ItemNamed(name)) {
        Guarded([&] {
            MoveFocusTo(name, false);
            SelectRadio(name);
        });
    }
}

void PageSession::CloseErrorBox() {
    errorBox_.reset();
}

void PageSession::SetFormats(TNumberFormats formats) {
    form_->SetFormats(formats);
}

} // namespace trumbel
