// What the page shows, as one JSON object: every field's text, selection
// and colour, the captions the breakdown writes, the shortfall warning,
// the radio buttons, the focus, the error box, the beeps, and the words a
// screen reader gets for each of them. The page draws from it; the
// differential test compares it, step by step, with the native build's.
#pragma once

#include <string>

#include "web/page_session.h"

namespace trumbel {

std::string PageStateJson(const PageSession& session);

} // namespace trumbel
