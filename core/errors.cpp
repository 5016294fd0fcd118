/*
 * Builds the error objects and the message texts for unparseable numbers.
 */
#include "errors.h"

#include <utility>

namespace trumbel {

// If inlined, it would record the return address of the raising function itself.
[[gnu::noinline]] Exception::Exception(std::string message)
    : message_(std::move(message)), raiseAddress_(__builtin_return_address(0)) {}

std::string NotAValidInteger(const std::string& text) {
    return "'" + text + "' is not a valid integer value";
}

std::string NotAValidFloat(const std::string& text) {
    return "'" + text + "' is not a valid floating point value";
}

} // namespace trumbel
