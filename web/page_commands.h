// One line of text a user action: the one way in, for the page's module and
// for the native driver the differential test runs beside it, so both take
// exactly the same steps.
//   type TEXT        characters typed (UTF-8)
//   key NAME         Enter Escape Backspace Delete Tab BackTab Left Right Up
//                    Down Home End SelectAll Undo Cut
//   paste TEXT       TEXT pasted ("\n" stands for a line break)
//   click NAME       the left button on a control (RadioGroup1.0 for an item)
//   ok               OK on the error box
//   formats D G      the separators the page's language gives (UTF-8; G may
//                    be empty)
//   state            nothing: the state as it is
// Each returns the page's state as JSON, or {"refused":...} for a line it
// does not understand.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/load_number_formats.h"
#include "web/page_session.h"

namespace trumbel {

class PageCommands {
  public:
    PageCommands();

    std::string Run(std::string_view line);
    const PageSession& Session() const { return *session_; }

  private:
    bool Apply(std::string_view verb, std::string_view argument);

    TNumberFormats formats_;
    std::unique_ptr<PageSession> session_;
};

// The key a page key name stands for.
std::optional<PageKey> PageKeyNamed(std::string_view name);

// The separators for the two strings a browser's number format gives
// ("," and "." for Spanish), through the same rule as the desktop's locale.
TNumberFormats FormatsFromBrowser(std::string_view decimal, std::string_view group);

} // namespace trumbel
