// Reading numbers fast: the first digits are gathered in a 64-bit integer,
// where no rounding can happen, the rest added to the Amount mantissa
// one by one. Its reference, which shares nothing with it, is
// number_text_reference.h; a test compares the two over many texts.
#include "form/model/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "core/errors.h"
#include "core/pow10.h"

namespace trumbel {

namespace {

constexpr int kExponentStop = 500;
// Past this, one more digit would overflow.
constexpr Amount kLargestBeforeADigit = std::numeric_limits<Amount>::max() / 10;
// Every integer of up to this many digits is exact both in a signed 64-bit
// integer and in an Amount, so gathering them in an integer gives the
// Amount the digit by digit sums give.
constexpr int kExactDigits =
    std::min(std::numeric_limits<std::int64_t>::digits10, std::numeric_limits<Amount>::digits10);

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A cursor over the text being read.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }
    bool Accept(char c) {
        if (AtEnd() || text_[pos_] != c)
            return false;
        ++pos_;
        return true;
    }
    void SkipBlanks() {
        while (Accept(' ')) {
        }
    }

  private:
    std::string_view text_;
    std::size_t pos_ = 0;
};

// The digits as one integer. Past the point where one more digit could
// overflow, further digits only scale the result (`extraPower`), which
// changes nothing for any text whose value fits.
struct Mantissa {
    Amount value = 0;
    int extraPower = 0;
    int count = 0;
    // The copy of `value` while fewer than kExactDigits digits have been
    // read.
    std::int64_t exact = 0;

    void Add(char digit) {
        ++count;
        if (value > kLargestBeforeADigit) {
            ++extraPower;
            return;
        }
        value = value * 10 + (digit - '0');
    }
};

// Each digit added to the mantissa in turn: the definition of the sum.
// Where a digit cannot change the mantissa, only the count moves, with no
// Amount arithmetic: where that arithmetic is done in software, a pasted
// megabyte of digits would otherwise cost a product and a sum for each.
// A zero mantissa stays zero through zeros, and past the point of overflow
// every digit only scales it.
bool ReadDigitsOneByOne(Reader& r, Mantissa& m) {
    const int before = m.count;
    bool zero = m.value == 0;
    while (IsDigit(r.Peek()) && m.extraPower == 0) {
        const char digit = r.Peek();
        r.Accept(digit);
        if (zero && digit == '0') {
            ++m.count;
            continue;
        }
        m.Add(digit);
        zero = false;
    }
    while (IsDigit(r.Peek())) {
        r.Accept(r.Peek());
        ++m.count;
        ++m.extraPower;
    }
    return m.count > before;
}

// While fewer than kExactDigits digits have been read, the mantissa is an
// exact integer below 10^count, so integer sums give it without rounding;
// the digits past that are added one by one.
bool ReadDigits(Reader& r, Mantissa& m) {
    const int before = m.count;
    if (m.count < kExactDigits && IsDigit(r.Peek())) {
        std::int64_t exact = m.exact;
        while (m.count < kExactDigits && IsDigit(r.Peek())) {
            exact = exact * 10 + (r.Peek() - '0');
            ++m.count;
            r.Accept(r.Peek());
        }
        m.exact = exact;
        m.value = static_cast<Amount>(exact);
    }
    ReadDigitsOneByOne(r, m);
    return m.count > before;
}

// "E" with an optional sign and digits; no digits means 0. Digits are taken
// only while the exponent is below 500.
std::optional<int> ReadExponent(Reader& r) {
    if (!r.Accept('E') && !r.Accept('e'))
        return 0;
    const bool negative = r.Accept('-');
    if (!negative)
        r.Accept('+');
    int exponent = 0;
    while (IsDigit(r.Peek()) && exponent < kExponentStop) {
        exponent = exponent * 10 + (r.Peek() - '0');
        r.Accept(r.Peek());
    }
    if (IsDigit(r.Peek()))
        return std::nullopt;
    return negative ? -exponent : exponent;
}

} // namespace

std::string NormaliseNumberText(std::string_view text, const TNumberFormats& seps) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string_view::npos)
        return "0";
    text = text.substr(first, text.find_last_not_of(' ') - first + 1);

    const char dec = seps.DecimalSep;
    const char thou = seps.ThousandSep;
    // Written into a buffer of the longest size and cut to length once: this
    // runs for every typed character.
    std::string out(text.size(), '\0');
    std::size_t length = 0;
    for (char c : text) {
        if (dec != thou && c == thou)
            continue;
        if ((c == '.' || c == ',') && dec != c && thou != c)
            c = dec;
        out[length++] = c;
    }
    out.resize(length);
    if (out.empty())
        return "0";
    if (out == "-")
        return "-0";
    return out;
}

std::optional<Amount> ReadNumber(std::string_view text, char decimalSep) {
    Reader r(text);
    r.SkipBlanks();
    const bool negative = r.Accept('-');
    if (!negative)
        r.Accept('+');

    Mantissa m;
    const bool integerDigits = ReadDigits(r, m);
    int fractionDigits = 0;
    const bool point = r.Accept(decimalSep);
    if (point) {
        const int before = m.count;
        ReadDigits(r, m);
        fractionDigits = m.count - before;
    }
    if (!integerDigits && !point)
        return std::nullopt;

    const std::optional<int> exponent = ReadExponent(r);
    if (!exponent)
        return std::nullopt;
    r.SkipBlanks();
    if (!r.AtEnd())
        return std::nullopt;

    Amount value = ScaleByPow10(m.value, *exponent - fractionDigits + m.extraPower);
    if (!IsFinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

Amount TextToAmount(std::string_view text, const TNumberFormats& seps) {
    const std::string normalised = NormaliseNumberText(text, seps);
    const std::optional<Amount> value = ReadNumber(normalised, seps.DecimalSep);
    if (!value)
        throw EConvertError(NotAValidFloat(normalised));
    return *value;
}

} // namespace trumbel
