// vuelta: the change of a purchase and its breakdown into euro coins and
// notes, from the command line, as the window shows them.
#include <unistd.h>

#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "cli/run_vuelta.h"
#include "core/amount.h"
#include "core/load_number_formats.h"
#include "core/locale_warning.h"

namespace {

// Colour on a terminal, unless NO_COLOR holds a value (set but empty counts
// as not set).
bool WantsColour() {
    const char* noColour = std::getenv("NO_COLOR");
    return isatty(STDOUT_FILENO) == 1 && (noColour == nullptr || *noColour == '\0');
}

} // namespace

int main(int argc, char** argv) {
    trumbel::SetUpFloatingPoint();
    std::ios::sync_with_stdio(false);
    const trumbel::TNumberFormats formats = trumbel::LocaleNumberFormats();
    trumbel::WarnWhenLocaleMissing("vuelta", std::cerr);

    const std::vector<std::string> args(argv + 1, argv + argc);
    return trumbel::vuelta::RunVuelta(args, formats,
                                      {std::cin, std::cout, std::cerr, WantsColour()});
}
