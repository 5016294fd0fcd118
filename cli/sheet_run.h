// vuelta --pdf: the purchases run once to count them, then again to draw
// them, as exercises and as their answer key, in one sheet or two files.
#pragma once

#include <string>
#include <vector>

#include "cli/command_line.h"
#include "cli/purchase_runner.h"

namespace trumbel::vuelta {

// A part of a sheet: the purchases of one pupil, or all of them.
struct SheetPart {
    std::string pupil; // UTF-8; empty when the sheet is nobody's own
    PurchasePass pass;
};

// Whether two paths name one existing file (through links or other
// spellings too): writing a sheet over what it is drawn from would lose it.
bool SameExistingFile(const std::string& a, const std::string& b);

// Draws `parts`: the exercises of each in their order, every one starting
// a sheet of paper, then the answers ordered by pupil. Only the counting run
// reports the purchases that cannot be computed. Without a purchase to draw
// no file is written; `source` names where the purchases were read from, for
// the message, or is empty when they were refused with a message of their
// own.
int RunSheet(const PdfSheet& sheet, const std::vector<SheetPart>& parts, const std::string& source,
             const TNumberFormats& formats, Streams streams);

} // namespace trumbel::vuelta
