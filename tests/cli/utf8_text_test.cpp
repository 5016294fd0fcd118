// What vuelta prints is measured and cut by characters, not bytes.
#include <gtest/gtest.h>

#include "cli/utf8_text.h"

namespace trumbel::vuelta {
namespace {

TEST(Utf8Text, CharacterAtKeepsWholeSequences) {
    const std::string text = "€5";
    EXPECT_EQ(Utf8CharacterAt(text, 0), "€");
    EXPECT_EQ(Utf8CharacterAt(text, 3), "5");
    EXPECT_EQ(Utf8CharacterAt("\xFF", 0), "\xFF");
    EXPECT_EQ(CharacterCount("Moneda de 2 €"), 13u);
}

} // namespace
} // namespace trumbel::vuelta
