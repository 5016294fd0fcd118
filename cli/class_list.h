// A class list for --alumnos: one pupil's name a line, each of whom gets a
// worksheet of purchases of their own, drawn from the seed and the name.
#pragma once

#include <cstdint>
#include <istream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace trumbel::vuelta {

// A class, or the pupils of a whole year, but not a school's register.
constexpr std::size_t kMostPupils = 200;
// A name fits the line "Nombre:" of a sheet at a readable size.
constexpr std::size_t kLongestName = 60;

struct ClassListProblem {
    std::string message; // Spanish, with the line it is on
};

// The names of `list`, in its order: blank lines and lines starting with
// "#" skipped, blanks around a name dropped, bytes that are no UTF-8 read as
// Latin-1, as a title's are. A name with a control character, a name given
// twice (the two would get the same purchases), a name too long, too many
// names or none at all give a problem naming `source`.
std::variant<std::vector<std::string>, ClassListProblem> ReadClassList(std::istream& list,
                                                                       const std::string& source);

// The seed of one pupil's purchases: the same seed and name give the same
// purchases on every machine, and two names different ones.
std::uint64_t PupilSeed(std::uint64_t seed, std::string_view name);

// The positions of `names` in alphabetical order, as the locale's collation
// (LC_COLLATE) sorts them: under Spanish settings "Ángela" comes with the
// other A's and "Núñez" after "Nuño".
std::vector<std::size_t> ByName(const std::vector<std::string>& names);

} // namespace trumbel::vuelta
