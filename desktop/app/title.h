// The application title and the module name, both derived from the path of
// the running executable.
#pragma once

#include <string>
#include <string_view>

namespace trumbel {

// The executable's full path as the system reports it (/proc/self/exe);
// empty when the system does not answer.
std::string ExecutablePath();

// The part after the last "/", cut at its first ".", every character after
// the first lower-cased (Unicode, so "ÉCOLE" gives "École"). Bytes that are
// not valid UTF-8 count as one character each and keep their value.
std::string TitleFromPath(std::string_view path);

// The file name after the last "/", extension kept, at most 63 bytes (cut
// at a character boundary): the module name the fatal error box shows.
std::string ModuleNameFromPath(std::string_view path);

} // namespace trumbel
