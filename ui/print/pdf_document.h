// The PDF side of the sheets, kept in a module of its own that only the
// runs which write a PDF load: everything else stays free of the toolkit and
// of its start-up cost.
#pragma once

#include <string>

#include "ui/print/sheet_pages.h"

namespace trumbel::print {

struct PdfInfo {
    std::string title;   // the document's title, UTF-8
    std::string creator; // the program that made it
};

// An A4 PDF file written page by page as pages arrive.
class PdfDocument : public PageSink {
  public:
    // False, with the reason, when the file was not written completely.
    virtual bool Close(std::string& problem) = 0;
};

// The module's one entry point: opens `path` for writing, or returns null
// with the reason in `problem`. The caller deletes the document.
using OpenPdfFunction = PdfDocument* (*)(const char* path, const PdfInfo& info,
                                         std::string& problem);
constexpr const char* kOpenPdfSymbol = "TrumbelOpenPdf";

} // namespace trumbel::print
