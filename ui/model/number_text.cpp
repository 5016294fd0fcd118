/*
 * Turns typed text into an Amount in two steps. NormaliseNumberText removes outer blanks and
 * thousand separators and settles on one decimal separator; ReadNumber then reads sign, digits,
 * fraction and exponent with a Reader and refuses anything left over. The digits are gathered as
 * one integer and scaled by a power of ten once at the end. TextToAmount joins the two and turns a
 * refusal into an exception.
 */
#include "ui/model/number_text.h"

#include <cfloat>
#include <cmath>

#include "core/errors.h"
#include "core/pow10.h"

namespace trumbel {

namespace {

constexpr int kExponentStop = 500;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// A cursor over the text being read.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}

    bool AtEnd() const { return pos_ >= text_.size(); }
    // The '\0' given at the end is no digit, so digit loops stop there without a test of their
    // own.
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

    void Add(char digit) {
        ++count;
        if (value > LDBL_MAX / 10) {
            ++extraPower;
            return;
        }
        value = value * 10 + (digit - '0');
    }
};

bool ReadDigits(Reader& r, Mantissa& m) {
    const int before = m.count;
    while (IsDigit(r.Peek())) {
        m.Add(r.Peek());
        r.Accept(r.Peek());
    }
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
    // A digit still waiting refuses the text: E5000 stops at 500 with a 0 unread, while E4999 is
    // taken whole, as 499 is still below the stop.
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
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        // Thousand separators go wherever they stand, but not when both separators are the same
        // character, as the decimal one would be lost too.
        if (dec != thou && c == thou)
            continue;
        // With ',' for decimals and a blank for thousands, "1.5" becomes "1,5".
        if ((c == '.' || c == ',') && dec != c && thou != c)
            c = dec;
        out += c;
    }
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
        // The count runs on from the integer digits, so the difference is the fraction's length.
        const int before = m.count;
        ReadDigits(r, m);
        fractionDigits = m.count - before;
    }
    // A separator alone is enough and reads as 0; a lone sign is not.
    if (!integerDigits && !point)
        return std::nullopt;

    const std::optional<int> exponent = ReadExponent(r);
    if (!exponent)
        return std::nullopt;
    r.SkipBlanks();
    if (!r.AtEnd())
        return std::nullopt;

    // "12,5E1" has mantissa 125 and power 1 - 1 = 0, giving 125. A fraction digit too many for the
    // mantissa counts in both fractionDigits and extraPower, which cancel out.
    Amount value = ScaleByPow10(m.value, *exponent - fractionDigits + m.extraPower);
    if (!std::isfinite(value))
        return std::nullopt;
    return negative ? -value : value;
}

Amount TextToAmount(std::string_view text, const TNumberFormats& seps) {
    const std::string normalised = NormaliseNumberText(text, seps);
    const std::optional<Amount> value = ReadNumber(normalised, seps.DecimalSep);
    // The message carries the normalised text, not the text as typed.
    if (!value)
        throw EConvertError(NotAValidFloat(normalised));
    return *value;
}

} // namespace trumbel
