/*
 * Asks the C library for the environment's numeric locale, then turns the answer into the global
 * NumberFormats, using a default-built TNumberFormats wherever the answer gives no usable
 * separator.
 */
#include "app/load_number_formats.h"

#include <clocale>

namespace trumbel {

namespace {

char SingleByteOr(const std::string& answer, char fallback) {
    return answer.size() == 1 ? answer[0] : fallback;
}

} // namespace

TNumberFormats NumberFormatsFrom(const std::optional<LocaleSeparators>& answer) {
    TNumberFormats fallback;
    if (!answer)
        return fallback;
    TNumberFormats formats;
    formats.DecimalSep = SingleByteOr(answer->decimalPoint, fallback.DecimalSep);
    formats.ThousandSep = SingleByteOr(answer->thousandsSep, fallback.ThousandSep);
    return formats;
}

std::optional<LocaleSeparators> QueryLocaleSeparators() {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    // Copied, because the next setlocale call may overwrite the string behind current.
    const std::string previous = current ? current : "C";

    std::optional<LocaleSeparators> answer;
    if (std::setlocale(LC_NUMERIC, "")) {
        const std::lconv* conventions = std::localeconv();
        // The struct takes its own copies here, since the restoring setlocale below may invalidate
        // what localeconv returned.
        answer = LocaleSeparators{conventions->decimal_point, conventions->thousands_sep};
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
    return answer;
}

void LoadNumberFormats() {
    NumberFormats = NumberFormatsFrom(QueryLocaleSeparators());
}

} // namespace trumbel
