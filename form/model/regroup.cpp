#include "form/model/regroup.h"

namespace trumbel {

std::string GroupIntegerRun(std::string_view text, const TNumberFormats& seps) {
    std::size_t start = 0;
    if (!text.empty() && (text[0] == '+' || text[0] == '-'))
        start = 1;
    std::size_t end = start;
    while (end < text.size() && text[end] != seps.DecimalSep && text[end] != 'E' &&
           text[end] != 'e')
        ++end;

    // Written into a buffer of the final size: a pasted megabyte is grouped
    // here, and growing the text a character at a time would copy it over
    // and over.
    const std::size_t runLength = end - start;
    const std::size_t separators = runLength == 0 ? 0 : (runLength - 1) / 3;
    std::string out(text.size() + separators, '\0');
    std::size_t at = text.copy(out.data(), start);
    for (std::size_t i = 0; i < runLength; ++i) {
        if (i > 0 && (runLength - i) % 3 == 0)
            out[at++] = seps.ThousandSep;
        out[at++] = text[start + i];
    }
    text.copy(out.data() + at, text.size() - end, end);
    return out;
}

} // namespace trumbel
