// Number patterns, the format language of a currency field's DisplayFormat
// and edit pattern: up to three ";"-separated sections (positive, negative,
// zero) of digit placeholders "0" and "#", a decimal point ".", a grouping
// mark ",", quoted literal text and any other character printed as it is.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/amount.h"

namespace trumbel {

// Patterns longer than this are refused ("Format string too long").
inline constexpr std::size_t kMaxPatternLength = 224;

enum class SectionIndex { Positive = 0, Negative = 1, Zero = 2 };

// What a section asks for, counting only the digit placeholders.
struct SectionScan {
    int integerPlaceholders = 0; // D: placeholders before the first "."
    int decimals = 0;            // placeholders after it
    int mandatoryInteger = 0;    // m
    int mandatoryFraction = 0;   // f
    bool grouping = false;       // a "," anywhere outside quotes
};

// The texts of the three sections, up to each ";" (quotes respected); empty
// for a section the pattern does not have.
struct PatternSections {
    std::array<std::string_view, 3> text;

    std::string_view operator[](SectionIndex index) const {
        return text[static_cast<std::size_t>(index)];
    }
};

// The section that lays out a value whose sign bit is `negative`, or whose
// value is +0: a missing or empty section falls back to the first. Empty
// when the first section is empty itself.
SectionIndex ChooseSection(const PatternSections& sections, bool negative, bool positiveZero);

// The section a value whose digits came out empty is laid out by: the third
// if usable, otherwise the first.
SectionIndex ZeroSection(const PatternSections& sections);

// A section whose placeholders stand together (with only "." and ","
// among them), with plain text only before and after them ("0,0.00 euros",
// "-,0.00 "): the common shape of money patterns, laid out from these parts
// without walking its characters. `plain` is false for any other section
// (quote marks, text between placeholders, no placeholder).
struct SectionShape {
    bool plain = false;
    std::string_view prefix;
    std::string_view suffix;
};

// A pattern split into its sections and each section scanned, in one walk
// over the text, and the shape of each section. Throws Exception("Format
// string too long") for a pattern longer than kMaxPatternLength. The section
// texts are views into the pattern, which must outlive this.
struct CompiledPattern {
    PatternSections sections;
    std::array<SectionScan, 3> scans;
    std::array<SectionShape, 3> shapes;

    const SectionScan& Scan(SectionIndex index) const {
        return scans[static_cast<std::size_t>(index)];
    }
    const SectionShape& Shape(SectionIndex index) const {
        return shapes[static_cast<std::size_t>(index)];
    }
};
CompiledPattern CompilePattern(std::string_view pattern);

// The same for a holder that keeps a pattern it cannot refuse: nothing for
// a pattern that is too long.
std::optional<CompiledPattern> CompileIfAccepted(std::string_view pattern);

// The edit pattern of a field: "0", or "0." and `decimalPlaces` "#".
std::string EditPattern(unsigned decimalPlaces);

} // namespace trumbel
