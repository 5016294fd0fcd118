#include "cli/purchase_runner.h"

#include "cli/quoted_input.h"
#include "cli/utf8_text.h"

namespace trumbel::vuelta {

namespace {

// Typing costs time with the square of an amount's length, and no amount
// a purchase can have comes near this.
constexpr std::size_t kLongestAmount = 100;

std::string RefusalMessage(const char* name, const std::string& argument,
                           const TypingRefusal& refusal) {
    // The text typed before is the field's, made of accepted characters
    // and its separators, which are single bytes of its own.
    const std::string where = refusal.typedBefore.empty()
                                  ? "al principio"
                                  : "tras «" + Utf8FromFieldText(refusal.typedBefore) + "»";
    return std::string(name) + " " + QuotedInput(argument) +
           " no se puede teclear: " + QuotedInput(refusal.character) + " " + where +
           " no se acepta; " + refusal.reason;
}

} // namespace

PurchaseRunner::PurchaseRunner(const TNumberFormats& formats, PurchaseWriter writer)
    : writer_(std::move(writer)), typist_(formats), desk_(formats) {}

bool PurchaseRunner::Run(const PurchaseRequest& request, long lineNumber, std::string& problem) {
    PurchaseRequest typed{{}, {}, request.currency, request.vuelta};
    if (!TypeInto(CurrencyField::CurrencyEdit3, "PRECIO", request.price, typed.price, problem) ||
        !TypeInto(CurrencyField::CurrencyEdit4, "ENTREGA", request.handed, typed.handed, problem))
        return false;
    writer_(desk_.Run(typed), request, lineNumber);
    return true;
}

bool PurchaseRunner::TypeInto(CurrencyField field, const char* name, const std::string& argument,
                              std::string& editText, std::string& problem) {
    if (CharacterCount(argument) > kLongestAmount) {
        problem = std::string(name) + " " + QuotedInput(argument) + " tiene más de " +
                  std::to_string(kLongestAmount) + " caracteres: no se teclea un importe tan largo";
        return false;
    }
    TypedText typed = typist_.Type(field, argument);
    if (typed.refusal) {
        problem = RefusalMessage(name, argument, *typed.refusal);
        return false;
    }
    editText = std::move(typed.editText);
    return true;
}

} // namespace trumbel::vuelta
