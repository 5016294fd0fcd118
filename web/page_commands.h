// One line of text a user action: the one way in, for the page's module and
// for the native driver the tests run beside it, so both take exactly the
// same steps. A line may begin with the page's clock, "@MS " (milliseconds,
// as the browser's performance.now() counts them): the session's time moves
// there first and says what is due, as a timer would have. The page always
// gives it; the native driver gives explicit times.
//   key CHORD            a key, with the modifiers held ("Shift+Left",
//                        "Ctrl+Backspace", "Ctrl+A"; see page_names.h)
//   type TEXT            keys that type TEXT, one a character (UTF-8); the
//                        last one's result is the answer's
//   commit TEXT          text an input method committed
//   press CONTROL BUTTON a button (left, middle, right) pressed on a control
//                        (RadioGroup1.0 for an item of "La vuelta")
//   pressat POSITION BUTTON CLICKS [shift]
//                        where that press fell in the focused field's text
//                        as it stands after the press, and the click count
//   drag POSITION        the left button held and moved there
//   release BUTTON in|out  released over the pressed control or elsewhere
//   copy, cut            the focused field's selection for the clipboard
//   paste TEXT           TEXT pasted
//   drop FIELD POSITION TEXT  TEXT dropped on a field at POSITION
//   menu [clipboard]     the focused field's context menu (with text on the
//                        clipboard to paste)
//   menucmd COMMAND [TEXT]  Undo Cut Copy Paste Delete SelectAll from that
//                        menu; Paste pastes TEXT
//   ok                   OK on the error box
//   tick                 nothing but the clock
//   state                nothing
//   formats D G          the separators the page's language gives (UTF-8; G
//                        may be empty)
// In TEXT, "\n" stands for a line break and "\\" for a backslash; any other
// byte, a NUL too, is itself. Each returns the page's state as JSON, or
// {"refused":...} for a line it does not understand.
#pragma once

#include <string>
#include <string_view>

#include "core/load_number_formats.h"
#include "web/page_session.h"
#include "web/page_state.h"

namespace trumbel {

class PageCommands {
  public:
    PageCommands();

    std::string Run(std::string_view line);
    const WindowSession& Session() const { return page_.Session(); }

  private:
    class Arguments;
    using Verb = bool (PageCommands::*)(Arguments&, ActionAnswer&);
    struct VerbEntry;
    static const VerbEntry* FindVerb(std::string_view name);

    bool Key(Arguments& args, ActionAnswer& answer);
    bool Type(Arguments& args, ActionAnswer& answer);
    bool Commit(Arguments& args, ActionAnswer& answer);
    bool Press(Arguments& args, ActionAnswer& answer);
    bool PressAt(Arguments& args, ActionAnswer& answer);
    bool Drag(Arguments& args, ActionAnswer& answer);
    bool Release(Arguments& args, ActionAnswer& answer);
    bool Copy(Arguments& args, ActionAnswer& answer);
    bool Cut(Arguments& args, ActionAnswer& answer);
    bool Paste(Arguments& args, ActionAnswer& answer);
    bool Drop(Arguments& args, ActionAnswer& answer);
    bool Menu(Arguments& args, ActionAnswer& answer);
    bool RunMenuCommand(Arguments& args, ActionAnswer& answer);
    bool Ok(Arguments& args, ActionAnswer& answer);
    bool Nothing(Arguments& args, ActionAnswer& answer);
    bool Formats(Arguments& args, ActionAnswer& answer);

    WindowSession& Window() { return page_.Session(); }

    PageSession page_;
    WindowSession::TimePoint now_{};
};

// The separators for the two strings a browser's number format gives
// ("," and "." for Spanish), through the same rule as the desktop's locale.
TNumberFormats FormatsFromBrowser(std::string_view decimal, std::string_view group);

} // namespace trumbel
