#include "form/model/section_walk.h"

#include <algorithm>

namespace trumbel {

namespace {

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

    std::string& Text() { return text_; }

  private:
    void Take() {
        if (next_ < digits_.size())
            Emit(digits_[next_++]);
        else if (place_ <= -scan_.mandatoryFraction)
            --place_;
        else
            Emit('0');
    }

    // The decimal separator before the first decimal, a grouping mark after
    // every third integer digit.
    void Emit(char digit) {
        const int place = place_--;
        if (place == 0)
            text_ += seps_.DecimalSep;
        text_ += digit;
        if (scan_.grouping && place > 1 && place % 3 == 1)
            text_ += seps_.ThousandSep;
    }

    const SectionScan& scan_;
    std::string_view digits_;
    const TNumberFormats& seps_;
    std::size_t next_ = 0;
    int place_;
    int excess_;
    std::string text_;
};

} // namespace

std::string LayOutSection(std::string_view section, const SectionScan& scan,
                          const PatternDigits& number, bool printSign, const TNumberFormats& seps) {
    Layout layout(scan, number, seps);
    if (printSign && number.negative)
        layout.Text() += '-';
    for (std::size_t i = 0; i < section.size(); ++i) {
        const char c = section[i];
        if (c == '0' || c == '#') {
            layout.Placeholder();
        } else if (c == '\'' || c == '"') {
            const std::size_t close = section.find(c, i + 1);
            const std::size_t end = close == std::string_view::npos ? section.size() : close;
            layout.Text() += section.substr(i + 1, end - i - 1);
            i = end;
        } else if (c != '.' && c != ',') {
            layout.Text() += c;
        }
    }
    return layout.Text();
}

} // namespace trumbel
