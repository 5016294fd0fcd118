// vuelta types a plain number as one edit of the whole text; the result
// must be what typing it character by character gives: the same text,
// caret, refusal and explanation, for every field and separators, over more
// than a million texts, readable and not.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "cli/typed_argument.h"

namespace trumbel::vuelta {
namespace {

using enum CurrencyField;

constexpr CurrencyField kFields[] = {CurrencyEdit1, CurrencyEdit2, CurrencyEdit3, CurrencyEdit4};

void ExpectSameTyping(FieldTypist& typist, CurrencyField field, const std::string& argument) {
    const TypedText whole = typist.Type(field, argument);
    const TypedText each = typist.TypeEachCharacter(field, argument);
    const auto what = [&] {
        return "argument '" + argument + "' in field " + std::to_string(static_cast<int>(field));
    };
    ASSERT_EQ(whole.refusal.has_value(), each.refusal.has_value()) << what();
    if (each.refusal) {
        ASSERT_EQ(whole.refusal->character, each.refusal->character) << what();
        ASSERT_EQ(whole.refusal->typedBefore, each.refusal->typedBefore) << what();
        ASSERT_EQ(whole.refusal->reason, each.refusal->reason) << what();
    } else {
        ASSERT_EQ(whole.editText, each.editText) << what();
    }
    ASSERT_EQ(whole.caret, each.caret) << what();
}

// Texts near the shape the whole-text path takes (digits, "." and ",")
// with the characters that break it mixed in: signs, exponents, blanks,
// the separators of the settings, bytes of no number.
std::string RandomArgument(std::mt19937_64& random, const TNumberFormats& formats) {
    static constexpr char kNear[] = "0123456789012345678901234567890123456789..,,";
    const std::string rare =
        std::string("-+eE 1") + formats.DecimalSep + formats.ThousandSep + "\xA0\x80\xFF\x01x";
    std::uniform_int_distribution<int> length(0, 24);
    std::uniform_int_distribution<int> percent(0, 99);
    std::string argument;
    for (int n = length(random); n > 0; --n) {
        if (percent(random) < 95)
            argument += kNear[random() % (sizeof kNear - 1)];
        else
            argument += rare[random() % rare.size()];
    }
    return argument;
}

struct Settings {
    const char* name;
    TNumberFormats formats;
};

class WholeTextTyping : public ::testing::TestWithParam<Settings> {};

TEST_P(WholeTextTyping, GivesWhatEachCharacterGives) {
    const TNumberFormats formats = GetParam().formats;
    FieldTypist typist(formats);
    std::mt19937_64 random(20021231);
    constexpr int kTexts = 350000; // a field each: over a million for the three settings
    for (int i = 0; i < kTexts; ++i) {
        const std::string argument = RandomArgument(random, formats);
        ExpectSameTyping(typist, kFields[i % 4], argument);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// The edges of the shape: decimals up to and past each field's limit, long
// digit runs (past the 63 characters the key filter reads), a separator
// first or last.
TEST_P(WholeTextTyping, EdgesOfThePlainShape) {
    FieldTypist typist(GetParam().formats);
    for (CurrencyField field : kFields)
        for (const std::string& argument : std::vector<std::string>{"",
                                                                    "0",
                                                                    "00",
                                                                    "5,",
                                                                    "5.",
                                                                    ",5",
                                                                    ".",
                                                                    ",",
                                                                    "1,2",
                                                                    "1,23",
                                                                    "1,234",
                                                                    "1.2.3",
                                                                    "1,2,3",
                                                                    "12345678901234567890",
                                                                    std::string(70, '9'),
                                                                    std::string(70, '9') + ",99",
                                                                    "000001,10",
                                                                    "3000000000",
                                                                    "1e5",
                                                                    "-5",
                                                                    "+5",
                                                                    " 5",
                                                                    "5 "}) {
            ExpectSameTyping(typist, field, argument);
            if (::testing::Test::HasFatalFailure())
                return;
        }
}

INSTANTIATE_TEST_SUITE_P(Separators, WholeTextTyping,
                         ::testing::Values(Settings{"Spanish", {',', '.'}},
                                           Settings{"English", {'.', ','}},
                                           Settings{"French", {',', '\xA0'}}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace trumbel::vuelta
