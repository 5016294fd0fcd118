#include "ui/model/number_pattern.h"

namespace trumbel {

namespace {

bool IsQuote(char c) {
    return c == '\'' || c == '"';
}

// Position just after the quoted text that starts at `open` (its closing
// mark, or the end of the pattern when the mark is missing).
std::size_t SkipQuoted(std::string_view pattern, std::size_t open) {
    const std::size_t close = pattern.find(pattern[open], open + 1);
    return close == std::string_view::npos ? pattern.size() : close + 1;
}

// Where the section starting at `start` ends: its ";" or the pattern's end.
std::size_t SectionEnd(std::string_view pattern, std::size_t start) {
    std::size_t i = start;
    while (i < pattern.size() && pattern[i] != ';')
        i = IsQuote(pattern[i]) ? SkipQuoted(pattern, i) : i + 1;
    return i;
}

} // namespace

PatternSections SplitSections(std::string_view pattern) {
    PatternSections sections;
    std::size_t start = 0;
    for (std::string_view& text : sections.text) {
        const std::size_t end = SectionEnd(pattern, start);
        text = pattern.substr(start, end - start);
        if (end >= pattern.size())
            break;
        start = end + 1;
    }
    return sections;
}

std::string_view SectionText(std::string_view pattern, SectionIndex index) {
    return SplitSections(pattern)[index];
}

SectionIndex ChooseSection(const PatternSections& sections, bool negative, bool positiveZero) {
    SectionIndex wanted = SectionIndex::Positive;
    if (positiveZero)
        wanted = SectionIndex::Zero;
    else if (negative)
        wanted = SectionIndex::Negative;
    return sections[wanted].empty() ? SectionIndex::Positive : wanted;
}

SectionIndex ChooseSection(std::string_view pattern, bool negative, bool positiveZero) {
    return ChooseSection(SplitSections(pattern), negative, positiveZero);
}

SectionIndex ZeroSection(const PatternSections& sections) {
    return sections[SectionIndex::Zero].empty() ? SectionIndex::Positive : SectionIndex::Zero;
}

SectionIndex ZeroSection(std::string_view pattern) {
    return ZeroSection(SplitSections(pattern));
}

SectionScan ScanSection(std::string_view section) {
    SectionScan scan;
    int placeholders = 0;
    int firstZero = -1;
    int lastZero = -1;
    bool pointSeen = false;
    for (std::size_t i = 0; i < section.size();) {
        const char c = section[i];
        if (IsQuote(c)) {
            i = SkipQuoted(section, i);
            continue;
        }
        if (c == '0' || c == '#') {
            if (c == '0') {
                if (firstZero < 0)
                    firstZero = placeholders;
                lastZero = placeholders;
            }
            ++placeholders;
        } else if (c == '.' && !pointSeen) {
            pointSeen = true;
            scan.integerPlaceholders = placeholders;
        } else if (c == ',') {
            scan.grouping = true;
        }
        ++i;
    }
    if (!pointSeen)
        scan.integerPlaceholders = placeholders;
    const int d = scan.integerPlaceholders;
    scan.decimals = placeholders - d;
    if (firstZero >= 0) {
        scan.mandatoryInteger = d - firstZero > 0 ? d - firstZero : 0;
        scan.mandatoryFraction = lastZero + 1 - d > 0 ? lastZero + 1 - d : 0;
    }
    return scan;
}

std::string EditPattern(unsigned decimalPlaces) {
    if (decimalPlaces == 0)
        return "0";
    return "0." + std::string(decimalPlaces, '#');
}

} // namespace trumbel
