#include "ui/model/format_float.h"

#include <array>
#include <cmath>

#include "core/decimal18.h"
#include "core/general_notation.h"
#include "ui/model/decimal_conversion.h"
#include "ui/model/pattern_layout.h"

namespace trumbel {

namespace {
constexpr int kGeneralDigits = 15;
constexpr int kLargestExponent = 18;

// The patterns compiled last on this thread, with their own copies of the
// texts the compiled sections point into. A field formats value after value
// with its display and edit patterns, and compiling the text each time would
// cost as much as the rest of the formatting.
class RecentPatterns {
  public:
    const CompiledPattern& Compiled(std::string_view pattern) {
        for (const Entry& entry : entries_)
            if (entry.filled && entry.text == pattern)
                return entry.compiled;
        Entry& entry = entries_[next_];
        next_ = (next_ + 1) % entries_.size();
        entry.filled = false; // stays so if the pattern is refused
        entry.text.assign(pattern);
        entry.compiled = CompilePattern(entry.text);
        entry.filled = true;
        return entry.compiled;
    }

  private:
    struct Entry {
        std::string text;
        CompiledPattern compiled;
        bool filled = false;
    };
    std::array<Entry, 4> entries_;
    std::size_t next_ = 0;
};

// Both entry points share this body inlined: an Amount handed on to another
// call goes through memory, and reading it back there stalls on the store.
[[gnu::always_inline]] inline std::string FormatCompiled(const CompiledPattern& pattern,
                                                         Amount value, const TNumberFormats& seps) {
    const PatternSections& sections = pattern.sections;
    if (!std::isfinite(value) || sections[SectionIndex::Positive].empty())
        return GeneralNotation(value, kGeneralDigits, seps.DecimalSep);

    const bool negative = SignBitOf(value);
    SectionIndex inUse = ChooseSection(sections, negative, value == 0 && !negative);
    const PatternDigits number = ConvertForPattern(value, pattern.Scan(inUse).decimals);
    if (number.exponent > kLargestExponent)
        return GeneralNotation(value, kGeneralDigits, seps.DecimalSep);

    if (number.Digits().empty())
        inUse = ZeroSection(sections);
    const bool printSign = inUse == SectionIndex::Positive;
    if (pattern.Shape(inUse).plain)
        return LayOutPlainSection(pattern.Shape(inUse), pattern.Scan(inUse), number, printSign,
                                  seps);
    return LayOutSection(sections[inUse], pattern.Scan(inUse), number, printSign, seps);
}

} // namespace

std::string FormatFloat(std::string_view pattern, Amount value, const TNumberFormats& seps) {
    thread_local RecentPatterns recent;
    return FormatCompiled(recent.Compiled(pattern), value, seps);
}

std::string FormatFloat(const CompiledPattern& pattern, Amount value, const TNumberFormats& seps) {
    return FormatCompiled(pattern, value, seps);
}

} // namespace trumbel
