// What the page shows, as one JSON object: every field's text, selection,
// caret and colour, the captions the breakdown writes, the shortfall
// warning, the radio buttons, the focus, the error box, the beeps, the
// words a screen reader gets for each of them, what was said, and when the
// session wants its clock again; with what the action came to (a key's
// result, text for the clipboard, the context menu). The page draws from
// it; the differential test compares it, step by step, with the native
// build's.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/session/window_session.h"
#include "web/page_session.h"

namespace trumbel {

struct ActionAnswer {
    // What a key came to ("handled", "notHandled", "copy", "cut", "paste"),
    // the last key of typed text, or a press ("pressed", or "dropped" when
    // it goes no further); empty for other actions.
    std::string_view result;
    std::optional<std::string> clipboard; // text the clipboard takes (UTF-8)
    std::optional<std::vector<MenuItem>> menu;
    std::vector<NumberedAnnouncement> said;
};

std::string PageStateJson(const WindowSession& session, const ActionAnswer& answer);

} // namespace trumbel
