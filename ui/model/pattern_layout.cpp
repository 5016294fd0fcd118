#include "ui/model/pattern_layout.h"

#include <algorithm>
#include <array>

namespace trumbel {

namespace {

// Every pattern character adds at most three characters (a separator, a
// digit and a grouping mark, or a digit for each of its quote marks' text),
// and the first placeholder up to 18 digits with their grouping marks more.
constexpr std::size_t kLongestText = 3 * kMaxPatternLength + 64;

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

    void Literal(char c) { out_[length_++] = c; }
    void Literal(std::string_view text) {
        text.copy(out_.data() + length_, text.size());
        length_ += text.size();
    }
    std::string Text() const { return std::string(out_.data(), length_); }

  private:
    void Take() {
        if (next_ < digits_.size())
            Emit(digits_[next_++]);
        else if (place_ <= -scan_.mandatoryFraction)
            --place_;
        else
            Emit('0');
    }

    void Emit(char digit) {
        if (place_ == 0) {
            Literal(seps_.DecimalSep);
            Literal(digit);
        } else {
            Literal(digit);
            if (scan_.grouping && place_ > 1 && place_ % 3 == 1)
                Literal(seps_.ThousandSep);
        }
        --place_;
    }

    const SectionScan& scan_;
    std::string_view digits_;
    const TNumberFormats& seps_;
    std::size_t next_ = 0;
    int place_;
    int excess_;
    std::array<char, kLongestText> out_;
    std::size_t length_ = 0;
};

} // namespace

std::string LayOutSection(std::string_view section, const SectionScan& scan,
                          const PatternDigits& number, bool printSign, const TNumberFormats& seps) {
    Layout layout(scan, number, seps);
    if (printSign && number.negative)
        layout.Literal('-');
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '0' || c == '#') {
            layout.Placeholder();
        } else if (c == '\'' || c == '"') {
            const std::size_t close = section.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            layout.Literal(section.substr(i + 1, end - i - 1));
            i = end;
        } else if (c != '.' && c != ',') {
            layout.Literal(c);
        }
    }
    return layout.Text();
}

namespace {

// Appends one digit at `place` (1 the units, 0 the first decimal) with the
// decimal separator before the first decimal and a grouping mark after
// every third integer digit, as the walk above does.
char* EmitDigit(char* out, char digit, int place, bool grouping, const TNumberFormats& seps) {
    if (place == 0)
        *out++ = seps.DecimalSep;
    *out++ = digit;
    if (grouping && place > 1 && place % 3 == 1)
        *out++ = seps.ThousandSep;
    return out;
}

char* Append(char* out, std::string_view text) {
    return out + text.copy(out, text.size());
}

} // namespace

// With the placeholders together, the walk comes down to one pass over the
// places from the highest printed down to the last decimal: above the
// number's first digit a zero where a "0" placeholder asks for one, then
// the digits, then zeros down to the last mandatory decimal.
std::string LayOutPlainSection(const SectionShape& shape, const SectionScan& scan,
                               const PatternDigits& number, bool printSign,
                               const TNumberFormats& seps) {
    std::array<char, kLongestText> text;
    char* out = text.data();
    if (printSign && number.negative)
        *out++ = '-';
    out = Append(out, shape.prefix);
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
        out = EmitDigit(out, digit, place, scan.grouping, seps);
    }
    out = Append(out, shape.suffix);
    return std::string(text.data(), out);
}

} // namespace trumbel
