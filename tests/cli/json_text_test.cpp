// The JSON text of vuelta's output is valid UTF-8 whatever bytes the fields
// hold: a single-byte locale can give separators that are no UTF-8 alone.
#include <gtest/gtest.h>

#include "cli/json_report.h"
#include "cli/utf8_text.h"

namespace trumbel::vuelta {
namespace {

struct JsonCase {
    std::string bytes;
    std::string json;
};

class JsonStringTest : public ::testing::TestWithParam<JsonCase> {};

TEST_P(JsonStringTest, EscapesAndEncodes) {
    EXPECT_EQ(JsonString(GetParam().bytes), GetParam().json);
    std::string appended = "{";
    AppendJsonString(appended, GetParam().bytes);
    EXPECT_EQ(appended, "{" + GetParam().json);
}

// The appending writer copies plain texts itself: for every byte, alone and
// inside a plain text, it gives what JsonString gives.
TEST(AppendJsonString, AgreesWithJsonStringForEveryByte) {
    for (int b = 0; b < 256; ++b) {
        const char c = static_cast<char>(b);
        for (const std::string& bytes :
             {std::string(1, c), "12" + std::string(1, c) + ",50 euros"}) {
            std::string appended;
            AppendJsonString(appended, bytes);
            EXPECT_EQ(appended, JsonString(bytes)) << "byte " << b;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, JsonStringTest,
                         ::testing::Values(JsonCase{"", "\"\""},
                                           JsonCase{"'23,4' is not a valid integer value.",
                                                    "\"'23,4' is not a valid integer value.\""},
                                           JsonCase{"a\"b\\c", "\"a\\\"b\\\\c\""},
                                           JsonCase{"\n\t\x01\x1f", "\"\\n\\t\\u0001\\u001f\""},
                                           // Well-formed UTF-8 passes unchanged.
                                           JsonCase{"¡ FALTA DINERO ! €", "\"¡ FALTA DINERO ! €\""},
                                           // A lone Latin-1 byte (no-break space, a thousands
                                           // separator) becomes its UTF-8 form.
                                           JsonCase{"1\xA0"
                                                    "000,00",
                                                    "\"1\xC2\xA0"
                                                    "000,00\""},
                                           // Broken and overlong sequences are taken byte by byte.
                                           JsonCase{"\xE2\x82", "\"\xC3\xA2\xC2\x82\""},
                                           JsonCase{"\xC0\xAF", "\"\xC3\x80\xC2\xAF\""}));

TEST(Utf8Text, CharacterAtKeepsWholeSequences) {
    const std::string text = "€5";
    EXPECT_EQ(Utf8CharacterAt(text, 0), "€");
    EXPECT_EQ(Utf8CharacterAt(text, 3), "5");
    EXPECT_EQ(Utf8CharacterAt("\xFF", 0), "\xFF");
    EXPECT_EQ(CharacterCount("Moneda de 2 €"), 13u);
}

} // namespace
} // namespace trumbel::vuelta
