// The one conversion between the fields' single-byte texts and UTF-8: every
// byte survives the way out and back, and what no field can hold comes
// back as the one character the key filter refuses.
#include <gtest/gtest.h>

#include "form/model/text_boundary.h"

namespace trumbel {
namespace {

TEST(TextBoundary, EveryByteGoesOutAsItsCharacterAndComesBack) {
    std::string everyByte;
    for (int b = 0; b < 256; ++b)
        everyByte += static_cast<char>(b);
    const std::string utf8 = Utf8FromFieldText(everyByte);
    for (std::size_t i = 0; i < utf8.size(); i += Utf8SequenceLength(utf8, i))
        ASSERT_NE(Utf8SequenceLength(utf8, i), 0u) << "ill-formed at " << i;
    EXPECT_EQ(FieldTextFromUtf8(utf8), everyByte);
}

struct Crossing {
    std::string fieldText;
    std::string utf8;
};

class TextBoundaryCase : public ::testing::TestWithParam<Crossing> {};

TEST_P(TextBoundaryCase, BothWays) {
    EXPECT_EQ(Utf8FromFieldText(GetParam().fieldText), GetParam().utf8);
    EXPECT_EQ(FieldTextFromUtf8(GetParam().utf8), GetParam().fieldText);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, TextBoundaryCase,
    ::testing::Values(Crossing{"", ""}, Crossing{"3,45 euros", "3,45 euros"},
                      // French and Polish settings group with a no-break space.
                      Crossing{"1\xA0"
                               "234,50 euros",
                               "1\xC2\xA0"
                               "234,50 euros"},
                      Crossing{"626\xA0"
                               "625 ptas",
                               "626\xC2\xA0"
                               "625 ptas"},
                      Crossing{"\xF1\xFF", "\xC3\xB1\xC3\xBF"}));

TEST(TextBoundary, WhatNoFieldCanHoldBecomesTheForeignCharacter) {
    const std::string foreign(1, kForeignCharacter);
    EXPECT_EQ(FieldTextFromUtf8("\xE2\x82\xAC"
                                "5"),
              foreign + "5");                                    // the euro sign
    EXPECT_EQ(FieldTextFromUtf8("\xF0\x9F\x98\x80"), foreign);   // beyond the first plane
    EXPECT_EQ(FieldTextFromUtf8("\xE2\x82"), foreign + foreign); // cut short
    EXPECT_EQ(FieldTextFromUtf8("\xC0\xAF"), foreign + foreign); // overlong
    EXPECT_EQ(FieldTextFromUtf8("1\xA0"), "1" + foreign);        // a lone byte
}

// Words in UTF-8 beside a field's bytes: the sequences stay, each other byte
// is its character.
TEST(TextBoundary, MixedTextKeepsUtf8AndSpellsOutFieldBytes) {
    const struct {
        const char* mixed;
        const char* utf8;
    } cases[] = {
        {"'1\xA0"
         "234' no",
         "'1\u00A0"
         "234' no"},
        {"espa\xC3\xB1ol", "espa\u00F1ol"},
        {"\xE2\x82\xAC\xE2\x82", "\u20AC\u00E2\u0082"}, // a sequence cut short
        {"\xC0\xAF", "\u00C0\u00AF"},                   // overlong
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Utf8FromMixedText(c.mixed), c.utf8) << c.mixed;
}

} // namespace
} // namespace trumbel
