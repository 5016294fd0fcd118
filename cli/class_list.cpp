/*
 * Reads a class list into checked names, derives a seed for each pupil, and works out the
 * alphabetical order. ReadClassList takes each line through trimming, conversion to UTF-8 and
 * NameProblem, and stops at the first problem, so a caller gets either the whole list or one
 * message, not part of a class. PupilSeed depends on nothing but the seed and the name's bytes,
 * which is why a repeated name is refused. ByName returns positions and leaves the names in list
 * order.
 */
#include "cli/class_list.h"

#include <algorithm>
#include <clocale>
#include <cstring>
#include <locale.h>
#include <map>
#include <numeric>

#include "cli/line_reader.h"
#include "cli/sheet_title.h"
#include "cli/utf8_text.h"
#include "form/model/text_boundary.h"

namespace trumbel::vuelta {

namespace {

std::string_view WithoutBlanks(std::string_view line) {
    // "\r" counts as a blank, so a list with CRLF line ends gives the same names as one with LF.
    const std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

// Why the name on `lineNumber` cannot be taken, or empty.
std::string NameProblem(const std::string& name, long lineNumber,
                        std::map<std::string, long>& seen) {
    if (auto problem = TitleProblem(name, "el nombre"))
        return *problem;
    if (CharacterCount(name) > kLongestName)
        return "el nombre tiene más de " + std::to_string(kLongestName) + " caracteres";
    // emplace leaves an existing entry alone, so on a repeat `where` still holds the first line
    // with that name, the one the message cites.
    const auto [where, added] = seen.emplace(name, lineNumber);
    if (!added)
        return "«" + name + "» ya está en la línea " + std::to_string(where->second) +
               ": dos alumnos con el mismo nombre tendrían las mismas compras (añada una inicial)";
    return {};
}

// SplitMix64's finaliser: every bit of the result depends on every bit of `x`.
std::uint64_t Mixed(std::uint64_t x) {
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

} // namespace

std::variant<std::vector<std::string>, ClassListProblem> ReadClassList(std::istream& list,
                                                                       const std::string& source) {
    std::vector<std::string> names;
    std::map<std::string, long> seen;
    LineReader reader(list);
    std::string_view line;
    long lineNumber = 0;
    const auto problemOn = [&](const std::string& problem) {
        return ClassListProblem{"línea " + std::to_string(lineNumber) + " de " + source + ": " +
                                problem};
    };
    for (LineReader::Result read; (read = reader.Next(line)) != LineReader::Result::End;) {
        // Counted before any line is skipped, so that messages give the line's position in the
        // file.
        ++lineNumber;
        if (read == LineReader::Result::TooLong)
            return problemOn("es demasiado larga para un nombre");
        const std::string_view trimmed = WithoutBlanks(line);
        if (trimmed.empty() || trimmed.front() == '#')
            continue;
        // Converted before the checks, so that one name written once in Latin-1 and once in UTF-8
        // is found to be a repeat.
        const std::string name = Utf8FromMixedText(trimmed);
        if (const std::string problem = NameProblem(name, lineNumber, seen); !problem.empty())
            return problemOn(problem);
        if (names.size() == kMostPupils)
            return problemOn("hay más de " + std::to_string(kMostPupils) + " alumnos");
        names.push_back(name);
    }
    // Tested before the names are, so that a failed read is not taken for a short or empty class.
    if (list.bad())
        return ClassListProblem{"error al leer " + source};
    if (names.empty())
        return ClassListProblem{"no hay alumnos en " + source};
    return names;
}

std::uint64_t PupilSeed(std::uint64_t seed, std::string_view name) {
    // FNV-1a over the name's bytes, then mixed with the seed.
    std::uint64_t hash = 0xCBF29CE484222325ULL;
    // Without the cast an accented letter's bytes would be negative where char is signed, and the
    // seed would differ between machines.
    for (const char c : name)
        hash = (hash ^ static_cast<unsigned char>(c)) * 0x100000001B3ULL;
    return Mixed(seed ^ Mixed(hash));
}

std::vector<std::size_t> ByName(const std::vector<std::string>& names) {
    std::vector<std::size_t> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    const locale_t collation = newlocale(LC_COLLATE_MASK, "", locale_t{});
    const auto before = [&](std::size_t a, std::size_t b) {
        const int compared = collation != locale_t{}
                                 ? strcoll_l(names[a].c_str(), names[b].c_str(), collation)
                                 : std::strcmp(names[a].c_str(), names[b].c_str());
        // Different names that collate as equal are ordered by their bytes, whatever their order
        // in the list.
        return compared != 0 ? compared < 0 : names[a] < names[b];
    };
    std::stable_sort(order.begin(), order.end(), before);
    if (collation != locale_t{})
        freelocale(collation);
    return order;
}

} // namespace trumbel::vuelta
