// How a line of a sheet fits its area: the size it is set at and, when even
// the smallest readable size is too wide, the lines it is broken into. The
// widths come from whoever draws (the painter measures with the fonts it
// uses), so every size tried is measured as it will be drawn.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace trumbel::print {

// Line spacing, as a multiple of the size: the sheets' fonts set their
// lines about 1.15 ems apart.
constexpr double kLineSpacing = 1.15;
constexpr double kMillimetresPerPoint = 25.4 / 72;

// The height in millimetres a line of `points` takes.
constexpr double LineHeight(double points) {
    return points * kLineSpacing * kMillimetresPerPoint;
}

// What is done with a text still too wide at its smallest size.
enum class Overflow {
    Wrap, // broken into lines, never cut: numbers and names
    Cut,  // cut, ending in "…": a free text such as a title
};

// The width in millimetres of `text` set at `points`, as it will be drawn.
using WidthAt = std::function<double(std::string_view text, double points)>;

struct TextFrame {
    double width = 0;  // millimetres
    double height = 0; // millimetres
    double points = 10;
    double smallestPoints = 7;
    Overflow overflow = Overflow::Wrap;
};

struct FittedText {
    double points = 0;
    // The text's own characters, in order; a break at a blank drops it.
    std::vector<std::string> lines;
    // The last line is to be cut to the width, ending in "…" (Overflow::Cut).
    bool cut = false;
};

// The largest size up to frame.points at which `text` fits frame.width on
// one line; under frame.smallestPoints a Wrap text takes as many lines as
// the frame's height holds at that size, then smaller still if it must.
FittedText FitText(std::string_view text, const TextFrame& frame, const WidthAt& widthAt);

} // namespace trumbel::print
