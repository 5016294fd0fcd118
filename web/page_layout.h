// The window's description table as JSON, for the page to build itself
// from: the same controls, places, sizes, fonts, colours and pictures as
// the desktop window, and the words a screen reader gets for them.
#pragma once

#include <string>

namespace trumbel {

std::string WindowLayoutJson();

} // namespace trumbel
