/*
 * Compiles a number pattern into sections split at semicolons, each with its placeholder counts
 * and a shape. CompilePattern makes one pass: characters outside quotes feed a SectionScanner, and
 * at the end of a section its text, counts and shape are stored under the same index. The section
 * texts, prefixes and suffixes are views into the caller's pattern, which must outlive the
 * compiled result. ChooseSection and ZeroSection then pick the section to print.
 */
#include "form/model/number_pattern.h"

#include "core/errors.h"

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

// Counts the placeholders of one section, character by character outside
// quoted text.
class SectionScanner {
  public:
    // Placeholders are numbered from 0 on the left, straight across the decimal point. Only the
    // first point counts; later ones change nothing, and a comma anywhere turns grouping on.
    void Add(char c) {
        if (c == '0' || c == '#') {
            if (c == '0') {
                if (firstZero_ < 0)
                    firstZero_ = placeholders_;
                lastZero_ = placeholders_;
            }
            ++placeholders_;
        } else if (c == '.' && !pointSeen_) {
            pointSeen_ = true;
            scan_.integerPlaceholders = placeholders_;
        } else if (c == ',') {
            scan_.grouping = true;
        }
    }

    SectionScan Finish() const {
        SectionScan scan = scan_;
        if (!pointSeen_)
            scan.integerPlaceholders = placeholders_;
        const int d = scan.integerPlaceholders;
        scan.decimals = placeholders_ - d;
        if (firstZero_ >= 0) {
            // For "#,##0.00" the zeros are placeholders 3 to 5 and 4 stand before the point, so 4
            // - 3 = 1 integer digit and 5 + 1 - 4 = 2 decimals are mandatory. The floor of 0
            // covers zeros that all lie on the other side of the point.
            scan.mandatoryInteger = d - firstZero_ > 0 ? d - firstZero_ : 0;
            scan.mandatoryFraction = lastZero_ + 1 - d > 0 ? lastZero_ + 1 - d : 0;
        }
        return scan;
    }

  private:
    SectionScan scan_;
    int placeholders_ = 0;
    int firstZero_ = -1;
    int lastZero_ = -1;
    bool pointSeen_ = false;
};

SectionShape ShapeOf(std::string_view section) {
    // The run of placeholders with the "." and "," among and around them,
    // which print nothing themselves.
    constexpr std::string_view kRunCharacters = "0#.,";
    const std::size_t first = section.find_first_of(kRunCharacters);
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = section.find_last_of(kRunCharacters);
    const std::string_view run = section.substr(first, last + 1 - first);
    const std::string_view prefix = section.substr(0, first);
    const std::string_view suffix = section.substr(last + 1);
    // Text inside the run, as in "0-00", rules out the plain shape, and so does a run of only
    // points and commas.
    const bool together = run.find_first_not_of(kRunCharacters) == std::string_view::npos &&
                          run.find_first_of("0#") != std::string_view::npos;
    // Quote marks would change what the text around means.
    constexpr std::string_view kQuotes = "'\"";
    const bool plainText = prefix.find_first_of(kQuotes) == std::string_view::npos &&
                           suffix.find_first_of(kQuotes) == std::string_view::npos;
    if (!together || !plainText)
        return {};
    return {true, prefix, suffix};
}

} // namespace

SectionIndex ChooseSection(const PatternSections& sections, bool negative, bool positiveZero) {
    SectionIndex wanted = SectionIndex::Positive;
    if (positiveZero)
        wanted = SectionIndex::Zero;
    else if (negative)
        wanted = SectionIndex::Negative;
    // An empty section falls back to the first one, so a pattern without semicolons serves every
    // value.
    return sections[wanted].empty() ? SectionIndex::Positive : wanted;
}

SectionIndex ZeroSection(const PatternSections& sections) {
    return sections[SectionIndex::Zero].empty() ? SectionIndex::Positive : SectionIndex::Zero;
}

CompiledPattern CompilePattern(std::string_view pattern) {
    if (pattern.size() > kMaxPatternLength)
        throw Exception("Format string too long");
    CompiledPattern compiled;
    std::size_t section = 0;
    std::size_t start = 0;
    SectionScanner scanner;
    const auto close = [&](std::size_t end) {
        compiled.sections.text[section] = pattern.substr(start, end - start);
        compiled.scans[section] = scanner.Finish();
        compiled.shapes[section] = ShapeOf(compiled.sections.text[section]);
    };
    for (std::size_t i = 0; i < pattern.size();) {
        const char c = pattern[i];
        if (IsQuote(c)) {
            // Jumping over quoted text keeps a semicolon or placeholder inside it from splitting
            // the section or being counted.
            i = SkipQuoted(pattern, i);
        } else if (c == ';') {
            close(i);
            // The semicolon that ends the last section ends the work, and whatever follows it is
            // ignored.
            if (++section == compiled.scans.size())
                return compiled;
            start = ++i;
            // Counts start afresh, since placeholder numbers are relative to their own section.
            scanner = SectionScanner();
        } else {
            scanner.Add(c);
            ++i;
        }
    }
    close(pattern.size());
    return compiled;
}

std::optional<CompiledPattern> CompileIfAccepted(std::string_view pattern) {
    // Testing the length first turns CompilePattern's exception into an empty result.
    if (pattern.size() > kMaxPatternLength)
        return std::nullopt;
    return CompilePattern(pattern);
}

std::string EditPattern(unsigned decimalPlaces) {
    if (decimalPlaces == 0)
        return "0";
    // For 2 places this gives "0.##", which prints 1.50 as 1.5 because "#" drops trailing zeros.
    return "0." + std::string(decimalPlaces, '#');
}

} // namespace trumbel
