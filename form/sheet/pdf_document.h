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

// An A4 PDF document written page by page as pages arrive onto an open
// file: where that file is and when it takes the target's place is the
// caller's business.
class PdfDocument : public PageSink {
  public:
    // Writes out the end of the document and whatever is still buffered;
    // false, with the reason of the first failure, when something was not
    // written. The file itself stays open.
    virtual bool Close(WriteProblem& problem) = 0;
};

// The module's entry points. The first starts a document on the file open
// for writing as `descriptor`, or returns null with the reason in
// `problem`; the caller deletes the document and closes the file.
using OpenPdfFunction = PdfDocument* (*)(int descriptor, const PdfInfo& info,
                                         WriteProblem& problem);
constexpr const char* kOpenPdfSymbol = "TrumbelOpenPdf";

// The second gives the first character of a UTF-8 text that none of the
// sheet's fonts can draw, 0 when they can draw all of it, or -1 with the
// reason in `problem` when the fonts cannot be loaded.
using UndrawableFunction = long (*)(const char* utf8, WriteProblem& problem);
constexpr const char* kUndrawableSymbol = "TrumbelUndrawableCharacter";

} // namespace trumbel::print
