/*
 * Reads a decimal integer in one pass from left to right, refusing the whole text at the first
 * thing that does not fit.
 */
#include "integer_parse.h"

#include "errors.h"

namespace trumbel {

namespace {
constexpr std::int64_t kLargest = 2147483647;

[[noreturn]] void Refuse(const std::string& text) {
    throw EConvertError(NotAValidInteger(text));
}
} // namespace

std::int32_t StrToInt(const std::string& text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == ' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-'))
        negative = text[i++] == '-';
    // Empty text, spaces alone and a bare sign are refused here.
    if (i == text.size())
        Refuse(text);
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            Refuse(text);
        value = value * 10 + (c - '0');
        // Tested after each digit, so the 64-bit value cannot overflow however long the text is.
        if (value > kLargest)
            Refuse(text);
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

} // namespace trumbel
