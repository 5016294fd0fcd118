// The fast layout of sections of plain shape against the walk, its
// reference, on a million pairs of section and value: any difference is a
// fault of the fast path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "form/model/pattern_layout.h"
#include "form/model/section_walk.h"
#include "tests/reference_comparison.h"

namespace trumbel {
namespace {

using testing_support::Differences;
using testing_support::kReferenceCases;
using testing_support::SampleAmounts;

// Larger exponents are written in general notation, never laid out.
constexpr int kLargestLaidOutExponent = 18;

// The sections of the window's patterns, then plain sections made up of a
// run of placeholders, points and commas between a little text.
std::vector<std::string> PlainSections(SampleAmounts& random, std::size_t count) {
    std::vector<std::string> sections = {
        "0,0.00 euros", "-0,00.00 euros", "0,0. ptas", "-0,0. ptas", ",0.00 euros", "-,0.00 euros",
        ",0.00 ",       "-,0.00 ",        "0.##",      "0.#",        "0",
    };
    const auto pick = [&](std::string_view from, std::size_t length) {
        std::string text;
        for (std::size_t i = 0; i < length; ++i)
            text += from[random.Bits() % from.size()];
        return text;
    };
    while (sections.size() < count) {
        std::string run = pick("0#.,", 1 + random.Bits() % 10);
        if (run.find_first_of("0#") == std::string::npos)
            run += '0';
        sections.push_back(pick(" -+xE$", random.Bits() % 4) + run +
                           pick(" -+xE$", random.Bits() % 4));
    }
    return sections;
}

std::string Describe(const std::string& section, const PatternDigits& number) {
    return "\"" + section + "\" with 0." + std::string(number.Digits()) + "e" +
           std::to_string(number.exponent) + (number.negative ? " negative" : "");
}

TEST(LayoutReference, PlainSectionsLaidOutAsTheWalkDoes) {
    constexpr std::size_t kSections = 1000;
    constexpr TNumberFormats kSeparators[] = {{',', '.'}, {'.', ','}};
    SampleAmounts samples;
    Differences differences;
    for (const std::string& section : PlainSections(samples, kSections)) {
        const CompiledPattern compiled = CompilePattern(section);
        const SectionScan& scan = compiled.Scan(SectionIndex::Positive);
        const SectionShape& shape = compiled.Shape(SectionIndex::Positive);
        ASSERT_TRUE(shape.plain) << section;
        for (int compared = 0; compared < kReferenceCases / static_cast<int>(kSections);) {
            const PatternDigits number = ConvertForPattern(samples.Next(), scan.decimals);
            if (number.exponent > kLargestLaidOutExponent)
                continue;
            const TNumberFormats& seps = kSeparators[compared % 2];
            const bool printSign = compared % 3 != 0;
            const std::string fast = LayOutPlainSection(shape, scan, number, printSign, seps);
            const std::string walked = LayOutSection(section, scan, number, printSign, seps);
            differences.Compare(fast == walked, [&] {
                return Describe(section, number) + ": \"" + fast + "\" instead of \"" + walked +
                       "\"";
            });
            ++compared;
        }
    }
    differences.Report("Plain-shape layout against the walk");
}

} // namespace
} // namespace trumbel
