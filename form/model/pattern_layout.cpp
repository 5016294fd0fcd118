#include "form/model/pattern_layout.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace trumbel {

namespace {

// Every pattern character adds at most three characters (a separator, a
// digit and a grouping mark, or a digit for each of its quote marks' text),
// and the first placeholder up to 18 digits with their grouping marks more.
constexpr std::size_t kLongestText = 3 * kMaxPatternLength + 64;

// The text being laid out, in a buffer long enough for any accepted pattern
// (no allocation before the result); a debug build checks every write.
class LaidOutText {
  public:
    void Put(char c) {
        assert(length_ < text_.size());
        text_[length_++] = c;
    }
    void Put(std::string_view text) {
        assert(text.size() <= text_.size() - length_);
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
    std::array<char, kLongestText> text_;
    std::size_t length_ = 0;
};

// Walks the section with two counters: `place`, the position of the next
// digit counted from the decimal point (1 is the units, 0 the first
// decimal), and `excess`, how many more integer digits the number has than
// the section has placeholders before its point.
class Layout {
  public:
    Layout(const SectionScan& scan, const PatternDigits& number, const TNumberFormats& seps)
        : scan_(scan), digits_(number.Digits()), seps_(seps),
          place_(std::max(number.exponent, scan.integerPlaceholders)),
          excess_(number.exponent - scan.integerPlaceholders) {}

    void Placeholder() {
        if (excess_ > 0) {
            for (int i = 0; i <= excess_; ++i)
                Take();
            excess_ = 0;
        } else if (excess_ == 0) {
            Take();
        } else {
            ++excess_;
            if (place_ <= scan_.mandatoryInteger)
                Emit('0');
            else
                --place_;
        }
    }

    LaidOutText& Text() { return text_; }

  private:
    void Take() {
        if (next_ < digits_.size())
            Emit(digits_[next_++]);
        else if (place_ <= -scan_.mandatoryFraction)
            --place_;
        else
            Emit('0');
    }

    void Emit(char digit) { text_.PutDigit(digit, place_--, scan_.grouping, seps_); }

    const SectionScan& scan_;
    std::string_view digits_;
    const TNumberFormats& seps_;
    std::size_t next_ = 0;
    int place_;
    int excess_;
    LaidOutText text_;
};

} // namespace

std::string LayOutSection(std::string_view section, const SectionScan& scan,
                          const PatternDigits& number, bool printSign, const TNumberFormats& seps) {
    Layout layout(scan, number, seps);
    if (printSign && number.negative)
        layout.Text().Put('-');
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '0' || c == '#') {
            layout.Placeholder();
        } else if (c == '\'' || c == '"') {
            const std::size_t close = section.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            layout.Text().Put(section.substr(i + 1, end - i - 1));
            i = end;
        } else if (c != '.' && c != ',') {
            layout.Text().Put(c);
        }
    }
    return layout.Text().Text();
}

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
