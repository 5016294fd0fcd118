#include "form/model/pattern_layout.h"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace trumbel {

namespace {

// Every pattern character adds at most three characters (a separator, a
// digit and a grouping mark, or a digit for each of its quote marks' text),
// and the first placeholder up to 18 digits with their grouping marks more.
constexpr std::size_t kLongestText = 3 * kMaxPatternLength + 64;

// The text being laid out, in a buffer long enough for any accepted pattern
// (no allocation before the result). Every write is checked, in every
// build: a pattern the bound above missed stops with an error instead of
// writing past the buffer.
class LaidOutText {
  public:
    void Put(char c) {
        Reserve(1);
        text_[length_++] = c;
    }
    void Put(std::string_view text) {
        Reserve(text.size());
        length_ += text.copy(text_.data() + length_, text.size());
    }

    // One digit at `place` (1 the units, 0 the first decimal), with the
    // decimal separator before the first decimal and a grouping mark after
    // every third integer digit.
    void PutDigit(char digit, int place, bool grouping, const TNumberFormats& seps) {
        if (place == 0)
            Put(seps.DecimalSep);
        Put(digit);
        if (grouping && place > 1 && place % 3 == 1)
            Put(seps.ThousandSep);
    }

    std::string Text() const { return std::string(text_.data(), length_); }

  private:
    void Reserve(std::size_t count) const {
        if (count > text_.size() - length_)
            throw std::length_error("number text longer than its layout buffer");
    }

    std::array<char, kLongestText> text_;
    std::size_t length_ = 0;
};

} // namespace

// With the placeholders together, the walk comes down to one pass over the
// places from the highest printed down to the last decimal: above the
// number's first digit a zero where a "0" placeholder asks for one, then
// the digits, then zeros down to the last mandatory decimal.
std::string LayOutPlainSection(const SectionShape& shape, const SectionScan& scan,
                               const PatternDigits& number, bool printSign,
                               const TNumberFormats& seps) {
    LaidOutText text;
    if (printSign && number.negative)
        text.Put('-');
    text.Put(shape.prefix);
    const int exponent = number.exponent;
    for (int place = std::max(exponent, scan.integerPlaceholders); place > -scan.decimals;
         --place) {
        const int index = exponent - place;
        char digit = '0';
        if (index < 0) {
            if (place > scan.mandatoryInteger)
                continue;
        } else if (index < number.count) {
            digit = number.buffer[static_cast<std::size_t>(index)];
        } else if (place <= -scan.mandatoryFraction) {
            continue;
        }
        text.PutDigit(digit, place, scan.grouping, seps);
    }
    text.Put(shape.suffix);
    return text.Text();
}

} // namespace trumbel
