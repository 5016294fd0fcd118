// What --help and --version print.
#pragma once

#include <string_view>

namespace trumbel::vuelta {

std::string_view HelpText();
std::string_view VersionText();

} // namespace trumbel::vuelta
