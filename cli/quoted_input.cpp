#include "cli/quoted_input.h"

#include "cli/utf8_text.h"

namespace trumbel::vuelta {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    out += "\\x";
    out += kHex[byte >> 4];
    out += kHex[byte & 0xF];
}

// A well-formed sequence that a terminal would act on rather than show:
// C0 controls, DEL, and C1 controls (U+0080 to U+009F, "\xC2\x80" to
// "\xC2\x9F").
bool IsControl(std::string_view sequence) {
    const auto lead = static_cast<unsigned char>(sequence[0]);
    if (sequence.size() == 1)
        return lead < 0x20 || lead == 0x7F;
    return lead == 0xC2 && static_cast<unsigned char>(sequence[1]) < 0xA0;
}

} // namespace

std::string QuotedInput(std::string_view text) {
    std::string out = "«";
    std::size_t shown = 0;
    std::size_t i = 0;
    while (i < text.size() && shown < kQuotedLength) {
        const std::size_t length = Utf8SequenceLength(text, i);
        const std::string_view sequence = text.substr(i, length == 0 ? 1 : length);
        if (length == 0 || IsControl(sequence)) {
            for (char byte : sequence)
                AppendEscaped(out, static_cast<unsigned char>(byte));
        } else if (sequence == "\\") {
            out += "\\\\";
        } else {
            out += sequence;
        }
        i += sequence.size();
        ++shown;
    }
    if (i < text.size())
        out += "…";
    out += "»";
    return out;
}

} // namespace trumbel::vuelta
