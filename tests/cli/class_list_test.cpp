// Reading a class list, and each pupil's seed.
#include <gtest/gtest.h>

#include <sstream>

#include "cli/class_list.h"

namespace trumbel::vuelta {
namespace {

std::vector<std::string> Names(const std::string& list) {
    std::istringstream in(list);
    auto read = ReadClassList(in, "«lista»");
    EXPECT_TRUE(std::holds_alternative<std::vector<std::string>>(read));
    return std::get<std::vector<std::string>>(read);
}

TEST(ClassList, NamesWithoutBlanksCommentsOrEmptyLines) {
    EXPECT_EQ(Names("# 5º B\n\n  Ana López \t\r\nBea\n   \n#Carla\n"),
              (std::vector<std::string>{"Ana López", "Bea"}));
    // A list saved in Latin-1 gives the same names as in UTF-8.
    EXPECT_EQ(Names("Jos\xE9\n"), (std::vector<std::string>{"José"}));
}

// The seeds are part of what a teacher can rely on: the same class list and
// seed give the same sheets on any machine, next year too.
TEST(ClassList, SeedsDependOnSeedAndNameOnly) {
    EXPECT_EQ(PupilSeed(7, "Ana López"), PupilSeed(7, "Ana López"));
    EXPECT_NE(PupilSeed(7, "Ana López"), PupilSeed(7, "Ana Lopez"));
    EXPECT_NE(PupilSeed(7, "Ana López"), PupilSeed(8, "Ana López"));
    EXPECT_EQ(PupilSeed(7, "Ana López"), 70959076081038829ULL);
}

} // namespace
} // namespace trumbel::vuelta
