// How the frame shows errors: ReportError for an error that escaped an
// event (the program carries on), ShowFatalError for one that escaped
// start-up (the program then ends with status 1).
#pragma once

#include "core/escaped_error.h"

namespace trumbel {

// The error box: message and ".", captioned with the application title.
// Ends any mouse grab first, so no button or drag stays pressed.
void ReportError(const EscapedError& error);

// ReportError for the exception being handled; call inside a catch block.
void ReportCurrentException();

// The "Application Error" box with the class, module and address.
void ShowFatalError(const EscapedError& error);

} // namespace trumbel
