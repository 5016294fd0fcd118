// The PDF side of the sheets, kept in a module of its own that only the
// runs which write a PDF load: everything else stays free of the toolkit and
// of its start-up cost.
#pragma once

#include <string>

#include "form/sheet/sheet_pages.h"

namespace trumbel::print {

struct PdfInfo {
    std::string title;   // the document's title, UTF-8
    std::string creator; // the program that made it
};

// Why a file could not be written: the system's error number when the
// system gave one (the caller words it in the user's language), else a text.
struct WriteProblem {
    int systemError = 0;
    std::string text;
};

// An A4 PDF file written page by page as pages arrive, into a temporary file
// beside the target: the target is replaced only once everything is written,
// so a full disk leaves the file that was there before untouched.
class PdfDocument : public PageSink {
  public:
    // Replaces the target with what was written; false, with the reason,
    // when the file was not written completely (the target is left as it was).
    virtual bool Close(WriteProblem& problem) = 0;
};

// The module's one entry point: opens `path` for writing, or returns null
// with the reason in `problem`. The caller deletes the document; deleting
// it without Close leaves the target as it was.
using OpenPdfFunction = PdfDocument* (*)(const char* path, const PdfInfo& info,
                                         WriteProblem& problem);
constexpr const char* kOpenPdfSymbol = "TrumbelOpenPdf";

} // namespace trumbel::print
