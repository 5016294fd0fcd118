// vuelta from its arguments to its exit status.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "core/number_formats.h"

namespace trumbel::vuelta {

constexpr int kAllProcessed = 0;
constexpr int kWriteFailed = 1; // the output could not be written
constexpr int kBadUsage = 2;

struct Streams {
    std::istream& in; // for "--fichero -"
    std::ostream& out;
    std::ostream& err;
    bool outIsTerminal = false;
};

// Says `message` (UTF-8, any input in it quoted with QuotedInput) on `err`
// with the hint to --help; returns kBadUsage.
int UsageFailure(std::ostream& err, const std::string& message);

// `args` without the program name; `formats` are the separators the fields use.
int RunVuelta(const std::vector<std::string>& args, const TNumberFormats& formats, Streams streams);

} // namespace trumbel::vuelta
