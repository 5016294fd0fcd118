// A mouse press that will move the keyboard focus from a currency field to
// another control of its window must first run the field's departure, and
// a refused departure must keep the focus where it is. Qt moves the focus
// before the pressed widget sees the press, so this filter looks at the
// press while it is still addressed to the window, runs the departure, and
// swallows the press when the field refuses to let the focus go.
#pragma once

namespace trumbel {

// Installs the filter on the application once; later calls do nothing.
void EnsureFocusMoveFilter();

} // namespace trumbel
