// vuelta's two ways of typing an argument into a field: one edit of the
// whole text for a plain number, character by character for the rest. For
// any bytes, any field and any separators they must leave the same text,
// caret, refusal and explanation.
#include <string>

#include "cli/typed_argument.h"
#include "fuzz_support.h"

using namespace trumbel;
using namespace trumbel::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    const TNumberFormats formats = PickSeparators(in);
    vuelta::FieldTypist typist(formats);
    while (in.remaining_bytes() > 0) {
        const auto field = static_cast<CurrencyField>(in.ConsumeIntegralInRange(0, 3));
        const std::string argument = in.ConsumeRandomLengthString(40);
        const vuelta::TypedText whole = typist.Type(field, argument);
        const vuelta::TypedText each = typist.TypeEachCharacter(field, argument);
        const std::string what = " for '" + argument + "'";
        Expect(whole.refusal.has_value() == each.refusal.has_value(), "refused by one path" + what);
        Expect(whole.caret == each.caret, "another caret" + what);
        if (each.refusal)
            Expect(whole.refusal->character == each.refusal->character &&
                       whole.refusal->typedBefore == each.refusal->typedBefore &&
                       whole.refusal->reason == each.refusal->reason,
                   "another refusal" + what);
        else
            Expect(whole.editText == each.editText, "another text" + what + ": '" + whole.editText +
                                                        "' against '" + each.editText + "'");
    }
    return 0;
}
