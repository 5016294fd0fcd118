// The system's reason for a failure (an errno value) as a user reads it:
// in the language of the locale's messages (LC_ALL, LC_MESSAGES, LANG), as
// the system's own tools give it, and as UTF-8 like every other message.
#pragma once

#include <string>

namespace trumbel::vuelta {

std::string SystemErrorText(int error);

} // namespace trumbel::vuelta
