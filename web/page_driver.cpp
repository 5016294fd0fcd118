// The native side of the differential test: reads one command a line on
// standard input and writes the page's state after each, one JSON object a
// line, from the same code the page's module is built from.
#include <iostream>
#include <string>

#include "web/page_commands.h"

int main() {
    trumbel::PageCommands commands;
    std::string line;
    while (std::getline(std::cin, line))
        std::cout << commands.Run(line) << '\n';
    std::cout.flush();
    return std::cout ? 0 : 1;
}
