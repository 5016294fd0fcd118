// The native side of the differential test: reads one command a line on
// standard input and writes the page's state after each, one JSON object a
// line, from the same code the page's module is built from. With --layout
// it writes the window's table as the page gets it instead.
#include <iostream>
#include <string>
#include <string_view>

#include "web/page_commands.h"
#include "web/page_layout.h"

int main(int argc, char** argv) {
    if (argc > 1 && std::string_view(argv[1]) == "--layout") {
        std::cout << trumbel::WindowLayoutJson() << '\n';
        return std::cout.flush() ? 0 : 1;
    }
    trumbel::PageCommands commands;
    std::string line;
    while (std::getline(std::cin, line))
        std::cout << commands.Run(line) << '\n';
    std::cout.flush();
    return std::cout ? 0 : 1;
}
