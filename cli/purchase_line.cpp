/*
 * Splits a line at blanks and reads the words by position: two required amounts, then an optional
 * currency and an optional way of paying the change. The amounts are copied as written and not
 * checked here. The result owns its strings, so it outlives the line it was read from.
 */
#include "cli/purchase_line.h"

#include <vector>

#include "cli/quoted_input.h"

namespace trumbel::vuelta {

namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsBlank(line[i]))
            ++i;
        const std::size_t start = i;
        while (i < line.size() && !IsBlank(line[i]))
            ++i;
        if (i > start)
            words.push_back(line.substr(start, i - start));
    }
    return words;
}

std::optional<CurrencyButton> CurrencyWord(std::string_view word) {
    if (word == "euros")
        return CurrencyButton::Euros;
    if (word == "pesetas")
        return CurrencyButton::Pesetas;
    return std::nullopt;
}

std::optional<VueltaMode> VueltaWord(std::string_view word) {
    for (const VueltaModeFacts& facts : kVueltaModes)
        if (word == facts.fileWord)
            return facts.mode;
    return std::nullopt;
}

} // namespace

ParsedLine ParsePurchaseLine(std::string_view line) {
    const std::vector<std::string_view> words = Words(line);
    // Words are never empty, so front() is valid on the first one.
    if (words.empty() || words.front().front() == '#')
        return NoPurchase{};
    if (words.size() < 2)
        return BadLine{"faltan PRECIO y ENTREGA"};
    if (words.size() > 4)
        return BadLine{"sobran palabras: se esperan PRECIO ENTREGA [euros|pesetas] "
                       "[billetes|monedas]"};

    PurchaseRequest request{std::string(words[0]), std::string(words[1])};
    std::size_t next = 2;
    if (next < words.size()) {
        if (const auto currency = CurrencyWord(words[next])) {
            request.currency = *currency;
            ++next;
        }
    }
    // A word that was no currency is tried again here: in "5 10 monedas" `next` is still 2. In "5
    // 10 monedas euros" it moves to 3, and "euros" is then refused below as out of place.
    if (next < words.size()) {
        if (const auto vuelta = VueltaWord(words[next])) {
            request.vuelta = *vuelta;
            ++next;
        }
    }
    if (next < words.size())
        return BadLine{QuotedInput(words[next]) +
                       " no es «euros», «pesetas», «billetes» ni «monedas» en su sitio"};
    return request;
}

} // namespace trumbel::vuelta
