// The one rule for JSON strings, vuelta's and the page's: valid UTF-8
// whatever bytes the texts hold (a single-byte locale can give separators
// that are no UTF-8 alone), every control character escaped.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <string>

#include "form/model/json_text.h"

namespace trumbel {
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

// Every control character is escaped, the five with a short form in it;
// DEL, the last ASCII character, is no control character for JSON.
TEST(JsonString, EscapesEveryControlCharacter) {
    const std::map<char, std::string> shortForms{
        {'\b', "\\b"}, {'\t', "\\t"}, {'\n', "\\n"}, {'\f', "\\f"}, {'\r', "\\r"}};
    for (char c = 0; c < 0x20; ++c) {
        char code[7];
        std::snprintf(code, sizeof code, "\\u%04x", c);
        const auto shortForm = shortForms.find(c);
        const std::string escaped = shortForm != shortForms.end() ? shortForm->second : code;
        EXPECT_EQ(JsonString(std::string(1, c)), "\"" + escaped + "\"") << int(c);
    }
    EXPECT_EQ(JsonString("\x7F"), "\"\x7F\"");
}

} // namespace
} // namespace trumbel
