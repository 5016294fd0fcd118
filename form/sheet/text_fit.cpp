#include "form/sheet/text_fit.h"

#include <algorithm>
#include <optional>

namespace trumbel::print {

namespace {

// Each size tried is at least this much smaller than the one before: the
// proportional guess can come out no smaller when the font's widths do not
// scale exactly with its size.
constexpr double kSmallestStep = 0.05;
// Wrapped text is tried at sizes this much apart.
constexpr double kWrapStep = 0.95;
// Under this nothing is legible anyway; a text is given up there.
constexpr double kFloorPoints = 1;

// Where a line may end: after a blank (dropped from the line), after a
// separator of digits, or between any two characters; the end of the text.
enum class Break { Anywhere, AfterSeparator, AtBlank, End };

bool IsContinuation(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

// The kind of break at byte `end` of `text`, a character boundary.
Break BreakAt(std::string_view text, std::size_t end) {
    if (end == text.size())
        return Break::End;
    const std::string_view before = text.substr(0, end);
    if (before.back() == ' ')
        return Break::AtBlank;
    // "." "," "'" and the no-break spaces that group digits.
    if (before.back() == '.' || before.back() == ',' || before.back() == '\'' ||
        before.ends_with("\u00A0") || before.ends_with("\u202F"))
        return Break::AfterSeparator;
    return Break::Anywhere;
}

std::string_view LineOf(std::string_view text, std::size_t start, std::size_t end) {
    std::string_view line = text.substr(start, end - start);
    if (BreakAt(text, end) == Break::AtBlank)
        line.remove_suffix(1);
    return line;
}

// The largest size from `from` down to `smallest` at which `text` fits
// `width`, each size measured as it is used; none when even `smallest` is
// too wide.
std::optional<double> OneLineSize(std::string_view text, double width, double from, double smallest,
                                  const WidthAt& widthAt) {
    double points = from;
    for (;;) {
        const double measured = widthAt(text, points);
        if (measured <= width)
            return points;
        if (points <= smallest)
            return std::nullopt;
        const double guess = points * width / measured;
        points = std::max(std::min(guess, points - kSmallestStep), smallest);
    }
}

// The text broken greedily into lines no wider than `width` at `points`,
// each ending at the best kind of break that fits: a blank, else a
// separator, else any character (a single character wider than the width
// still takes a line of its own).
std::vector<std::string> Wrapped(std::string_view text, double width, double points,
                                 const WidthAt& widthAt) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t best[4] = {0, 0, 0, 0}; // the last fitting end of each kind
        std::size_t end = start + 1;
        for (; end <= text.size(); ++end) {
            if (end < text.size() && IsContinuation(text[end]))
                continue;
            if (widthAt(LineOf(text, start, end), points) > width)
                break;
            best[static_cast<int>(BreakAt(text, end))] = end;
        }
        std::size_t chosen = 0;
        for (int kind = 3; kind >= 0 && chosen == 0; --kind)
            chosen = best[kind];
        if (chosen == 0) { // not even one character fits
            chosen = start + 1;
            while (chosen < text.size() && IsContinuation(text[chosen]))
                ++chosen;
        }
        lines.emplace_back(LineOf(text, start, chosen));
        start = chosen;
    }
    return lines;
}

int LinesThatFit(double height, double points) {
    return std::max(1, static_cast<int>(height / LineHeight(points) + 1e-9));
}

} // namespace

FittedText FitText(std::string_view text, const TextFrame& frame, const WidthAt& widthAt) {
    if (const auto points =
            OneLineSize(text, frame.width, frame.points, frame.smallestPoints, widthAt))
        return {*points, {std::string(text)}, false};
    if (frame.overflow == Overflow::Cut)
        return {frame.smallestPoints, {std::string(text)}, true};
    // As large as the lines the frame holds allow: a second line at a
    // readable size rather than one line too small to read.
    for (double points = frame.points;;) {
        std::vector<std::string> lines = Wrapped(text, frame.width, points, widthAt);
        if (static_cast<int>(lines.size()) <= LinesThatFit(frame.height, points) ||
            points == kFloorPoints)
            return {points, std::move(lines), false};
        // The smallest readable size is tried on the way down; under it
        // only a text the box cannot hold otherwise goes.
        const double next = points * kWrapStep;
        points = std::max(points > frame.smallestPoints && next < frame.smallestPoints
                              ? frame.smallestPoints
                              : next,
                          kFloorPoints);
    }
}

} // namespace trumbel::print
