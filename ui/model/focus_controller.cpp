/*
 * Moves the keyboard focus by running the departure of one field and then the arrival of the next.
 * `focused_` is cleared before the departure runs and put back only if the field still holds the
 * focus after throwing. MoveTo reads that pointer to tell a refusal from an error thrown after the
 * focus was let go.
 */
#include "form/model/focus_controller.h"

#include <exception>

namespace trumbel {

void FocusController::Depart() {
    if (focused_)
        Depart(*focused_);
}

void FocusController::Depart(CurrencyFieldModel& field) {
    if (!field.Focused()) {
        if (focused_ == &field)
            focused_ = nullptr;
        return;
    }
    // OnExit runs inside the departure, after the field has let the focus
    // go; a refusal leaves the field focused.
    if (focused_ == &field)
        focused_ = nullptr;
    try {
        field.FocusDepart();
    } catch (...) {
        if (field.Focused())
            focused_ = &field;
        throw;
    }
}

void FocusController::Arrive(CurrencyFieldModel& field, bool byMousePress) {
    focused_ = &field;
    if (field.Focused())
        return;
    if (listener_)
        listener_->FocusArriving(field);
    field.FocusArrive(byMousePress);
}

void FocusController::MoveTo(CurrencyFieldModel& field, bool byMousePress) {
    if (focused_ == &field)
        return;
    std::exception_ptr departureError;
    try {
        Depart();
    } catch (...) {
        // A refusal has to stop the move here, before the next field's arrival.
        if (focused_)
            throw;
        departureError = std::current_exception();
    }
    Arrive(field, byMousePress);
    if (departureError)
        std::rethrow_exception(departureError);
}

} // namespace trumbel
