// The page's way into the form: a small C interface the page's script
// calls through the module. A command comes as bytes and their count, so a
// pasted NUL is one more character and not the command's end. Every answer
// is JSON text that stays valid until the next call. The window's table is
// no call: the build writes it into the page, which draws the window before
// the module is ready.
#include <emscripten/emscripten.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "web/page_commands.h"

namespace {

trumbel::PageCommands& Commands() {
    static trumbel::PageCommands commands;
    return commands;
}

std::string answer;

} // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE const char* trumbel_run(const char* line, std::size_t length) {
    answer = Commands().Run(std::string_view(line, length));
    return answer.c_str();
}
}
