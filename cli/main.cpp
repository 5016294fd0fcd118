// vuelta: the change of a purchase and its breakdown into euro coins and
// notes, from the command line, as the window shows them.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "app/load_number_formats.h"
#include "cli/run_vuelta.h"

int main(int argc, char** argv) {
    std::ios::sync_with_stdio(false);
    trumbel::LoadNumberFormats();

    const std::vector<std::string> args(argv + 1, argv + argc);
    const bool colour = isatty(STDOUT_FILENO) == 1 && std::getenv("NO_COLOR") == nullptr;
    const int status = trumbel::vuelta::RunVuelta(args, trumbel::NumberFormats,
                                                  {std::cin, std::cout, std::cerr, colour});
    std::cout.flush();
    return status;
}
