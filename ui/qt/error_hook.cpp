#include "desktop/widgets/error_hook.h"

#include <cstdio>
#include <exception>
#include <utility>

namespace trumbel {

namespace {

void WriteToStandardError() {
    try {
        throw;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s.\n", error.what());
    } catch (...) {
        std::fprintf(stderr, ".\n");
    }
}

ErrorReporter installed = WriteToStandardError;

} // namespace

ErrorReporter SetErrorReporter(ErrorReporter reporter) {
    return std::exchange(installed, reporter ? reporter : WriteToStandardError);
}

void ReportEscapedError() noexcept {
    try {
        installed();
    } catch (...) {
        // The reporter itself failed (no memory for the box, say): there is
        // nowhere left to report to, and the event loop must not be unwound.
    }
}

} // namespace trumbel
