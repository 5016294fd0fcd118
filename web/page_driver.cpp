// The native side of the differential test: reads one command a line on
// standard input and writes the page's state after each, one JSON object a
// line, from the same code the page's module is built from. The page's
// commands, and "reset", which only tests have: a new window with the
// separators the last "formats" gave. With --layout it writes the window's
// table as the page gets it instead.
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "web/page_commands.h"
#include "web/page_layout.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--layout") {
        std::cout << trumbel::WindowLayoutJson() << '\n';
        return std::cout.flush() ? 0 : 1;
    }
    auto commands = std::make_unique<trumbel::PageCommands>();
    std::optional<std::string> formats;
    std::string line;
    while (std::getline(std::cin, line)) {
        if (line == "reset") {
            commands = std::make_unique<trumbel::PageCommands>();
            line = formats.value_or("state");
        } else if (line.starts_with("formats ")) {
            formats = line;
        }
        std::cout << commands->Run(line) << '\n';
    }
    std::cout.flush();
    return std::cout ? 0 : 1;
}
