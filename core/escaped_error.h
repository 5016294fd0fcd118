// What the frame needs to know of an error that reached it, whatever its
// type, and the texts of the two error boxes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace trumbel {

struct EscapedError {
    std::string className;
    std::string message;
    // Where the error arose: the throw site recorded by our own error
    // classes; for foreign errors, which record none, the place that caught it.
    const void* address = nullptr;
};

// Describes the exception being handled; call only inside a catch block.
// Errors that carry no address get the address of the call, in that block.
EscapedError DescribeCurrentException();

// The error box of an error escaping an event: the message and a full stop,
// always appended.
std::string ReportErrorText(std::string_view message);

// The fatal box: "Exception <class> in module <module> at <8 hex digits>."
// then, on a second line, the message with a full stop only when missing.
std::string FatalErrorText(const EscapedError& error, std::string_view moduleName);

// Offset of a code address from the load base of the module holding it;
// the address itself when no loaded module holds it.
std::uintptr_t OffsetFromLoadBase(const void* address);

} // namespace trumbel
