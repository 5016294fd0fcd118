#include "cli/system_error_text.h"

#include <clocale>
#include <cstring>

#include "cli/utf8_text.h"

namespace trumbel::vuelta {

namespace {

// The environment's messages, with their characters encoded as UTF-8: the
// catalogue's texts are converted to the character set of the locale they
// are looked up in. Null when no such locale can be made.
locale_t MessagesLocale() {
    locale_t messages = newlocale(LC_MESSAGES_MASK, "", locale_t{});
    if (messages == locale_t{})
        messages = newlocale(LC_MESSAGES_MASK, "C", locale_t{});
    if (messages == locale_t{})
        return messages;
    if (locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", messages))
        return utf8;
    return messages;
}

} // namespace

std::string SystemErrorText(int error) {
    static const locale_t messages = MessagesLocale();
    if (messages == locale_t{})
        return Utf8FromMixedText(std::strerror(error));
    return Utf8FromMixedText(strerror_l(error, messages));
}

} // namespace trumbel::vuelta
