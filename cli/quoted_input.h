// Input text (an argument, a word of a purchases file) quoted in a message
// for the terminal: a control character or a byte that is no UTF-8 could
// move the cursor, retitle the window or garble the screen, so each is
// shown as an escape (\x1B), and a long text is cut.
#pragma once

#include <string>
#include <string_view>

namespace trumbel::vuelta {

// «text»: C0 and C1 control characters, DEL and bytes that are not valid
// UTF-8 as \xHH, a backslash as \\, and only the first kQuotedLength
// characters of a longer text, followed by "…".
std::string QuotedInput(std::string_view text);

constexpr std::size_t kQuotedLength = 60;

} // namespace trumbel::vuelta
