/*
 * Checks StrToInt from both sides, with texts that must give a value and texts that must throw an
 * EConvertError quoting the text itself.
 */
#include <gtest/gtest.h>

#include "core/errors.h"
#include "core/integer_parse.h"

namespace trumbel {
namespace {

TEST(StrToIntTest, AcceptedForms) {
    const std::pair<const char*, std::int32_t> cases[] = {
        {"0", 0},
        {"29", 29},
        {"  7", 7},
        {"+5", 5},
        {"-12", -12},
        {"007", 7},
        {"2147483647", 2147483647},
        {"-2147483647", -2147483647},
    };
    for (const auto& [text, value] : cases)
        EXPECT_EQ(StrToInt(text), value) << text;
}

TEST(StrToIntTest, RefusedTextsNameThemselves) {
    // The range is symmetric: -2147483648 would fit in 32 bits but is refused like 2147483648.
    // Blanks may lead ("  7") but not follow ("5 ").
    for (const char* text : {"", " ", "+", "-", "2147483648", "-2147483648", "99999999999999999999",
                             "1E15", "23,4", "1.5", "5 ", "1 2", "0x10", "٣"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const EConvertError& e) {
            EXPECT_EQ(e.Message(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

} // namespace
} // namespace trumbel
