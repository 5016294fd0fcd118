// Normalising and reading arbitrary text. Whatever the text, nothing may
// crash; a text that reads as a finite number, written back in general
// notation with 15 digits, must give a text that reads back to a number
// with that same general notation: reading and writing agree to the
// digits the fields show in exponent form. The reading agrees, to the
// last bit, with its reference in exact integer arithmetic.
#include <cmath>
#include <optional>
#include <string>

#include "core/errors.h"
#include "core/general_notation.h"
#include "form/model/number_text.h"
#include "form/model/number_text_reference.h"
#include "fuzz_support.h"

using namespace trumbel;
using namespace trumbel::fuzz;

namespace {

constexpr int kShownDigits = 15;

void CheckGeneralNotationRoundTrip(Amount value, char decimalSep) {
    // Denormals are below every magnitude a field can show; the conversion
    // to decimal digits is defined for normal numbers only.
    if (Classify(value) == FP_SUBNORMAL)
        return;
    const std::string written = GeneralNotation(value, kShownDigits, decimalSep);
    const std::optional<Amount> reread = ReadNumber(written, decimalSep);
    Expect(reread.has_value(), "general notation '" + written + "' does not read");
    if (Classify(*reread) == FP_SUBNORMAL)
        return;
    const std::string rewritten = GeneralNotation(*reread, kShownDigits, decimalSep);
    Expect(rewritten == written,
           "'" + written + "' reads as " + Hex(*reread) + ", which is written '" + rewritten + "'");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const TNumberFormats seps = PickSeparators(in);
    const std::string text = in.ConsumeRemainingBytesAsString();

    const std::string normalised = NormaliseNumberText(text, seps);
    Expect(!normalised.empty(), "normalising '" + text + "' gave an empty text");
    const std::optional<Amount> value = ReadNumber(normalised, seps.DecimalSep);
    const std::optional<Amount> reference = ReadNumberDigitByDigit(normalised, seps.DecimalSep);
    Expect(value.has_value() == reference.has_value() &&
               (!value || BytesOf(*value) == BytesOf(*reference)),
           "ReadNumber disagrees with its reference on '" + normalised + "'");

    // The throwing form agrees with the plain reading.
    try {
        const Amount thrown = TextToAmount(text, seps);
        Expect(value && BytesOf(thrown) == BytesOf(*value),
               "TextToAmount disagrees on '" + text + "'");
    } catch (const EConvertError& e) {
        Expect(!value, "TextToAmount refused the readable '" + text + "'");
        Expect(e.Message() == NotAValidFloat(normalised), "unexpected message " + e.Message());
    }

    if (value) {
        Expect(IsFinite(*value), "'" + normalised + "' read as a non-finite number");
        CheckGeneralNotationRoundTrip(*value, seps.DecimalSep);
    }
    return 0;
}
