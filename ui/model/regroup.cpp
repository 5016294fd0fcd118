/*
 * Puts thousand separators into the integer part of a number text, which must not contain any yet,
 * and copies sign, fraction and exponent unchanged.
 */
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

    std::string out(text.substr(0, start));
    const std::size_t runLength = end - start;
    for (std::size_t i = 0; i < runLength; ++i) {
        // For 1234 the mark goes before the 2, where 3 digits remain.
        const std::size_t fromRight = runLength - i;
        if (i > 0 && fromRight % 3 == 0)
            out += seps.ThousandSep;
        out += text[start + i];
    }
    out.append(text.substr(end));
    return out;
}

} // namespace trumbel
