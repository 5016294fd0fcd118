// The toolkit-free parts of the frame: title, module name, server switches,
// separators from the locale, the two error box texts and the code offset.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <clocale>
#include <cstdint>
#include <cstdlib>
#include <ostream>
#include <regex>
#include <string>
#include <vector>

#include "core/errors.h"
#include "core/escaped_error.h"
#include "core/load_number_formats.h"
#include "desktop/app/server_switches.h"
#include "desktop/app/title.h"

namespace trumbel {

// Exported (the test links with its symbols visible), so that dladdr can
// name the function an address lies in.
[[gnu::noinline]] void RaiseOverflowInFrameTextsTest() {
    // The address test below finds this function through the recorded throw address; inlined into
    // its caller, the throw would lie under another symbol.
    throw EOverflow();
}

namespace {

struct TitleCase {
    const char* path;
    const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.path;
}

class TitleTest : public testing::TestWithParam<TitleCase> {};

TEST_P(TitleTest, DerivesTitleFromPath) {
    EXPECT_EQ(TitleFromPath(GetParam().path), GetParam().title);
}

// The title is the part after the last slash, cut at its first dot, with everything past the first
// character lower-cased. "NoSlash.tar.gz" gives "NoSlash", then "Noslash"; the dot in the
// directory "x.y" does not count, and ".hidden" leaves nothing. The literal with \xFF is split
// because a B right after it would be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Paths, TitleTest,
    testing::Values(TitleCase{"/opt/PROGRAMS/MY_APP.V2", "My_app"},
                    TitleCase{"/usr/bin/trumbel", "trumbel"},
                    TitleCase{"/home/x.y/prog.exe", "prog"}, TitleCase{"NoSlash.tar.gz", "Noslash"},
                    TitleCase{"/opt/.hidden", ""}, TitleCase{"/opt/dir/", ""},
                    TitleCase{"/opt/ÉCOLE.bin", "École"}, // first character keeps its case
                    TitleCase{"/opt/aÑANDÚ", "añandú"},   // non-ASCII lower-cased
                    TitleCase{"/opt/XΑΒΓ", "Xαβγ"},       // Greek capitals
                    TitleCase{"/opt/A\xC9\xFF"
                              "B",
                              "A\xC9\xFF"
                              "b"})); // bytes that are not UTF-8 stay

// Unlike the title, the module name keeps its case and all that follows the dot. The limit counts
// bytes: 62 letters and the two bytes of "ñ" make 64, one too many, so 62 remain.
TEST(ModuleName, KeepsExtensionAndCutsAt63Bytes) {
    EXPECT_EQ(ModuleNameFromPath("/tmp/x/MY_APP.V2"), "MY_APP.V2");
    EXPECT_EQ(ModuleNameFromPath(std::string(70, 'a')), std::string(63, 'a'));
    // A two-byte character across the limit is dropped whole.
    EXPECT_EQ(ModuleNameFromPath(std::string(62, 'a') + "ñb"), std::string(62, 'a'));
}

// Depends on the name the test program is built under; renaming the target means changing this
// text.
TEST(ExecutablePathTest, NamesThisTestProgram) {
    EXPECT_EQ(ModuleNameFromPath(ExecutablePath()), "frame_texts_test");
}

struct SwitchCase {
    std::vector<std::string> arguments;
    bool ends;
};

void PrintTo(const SwitchCase& c, std::ostream* os) {
    *os << "[";
    for (const std::string& a : c.arguments)
        *os << " " << a;
    *os << " ]";
}

class ServerSwitchTest : public testing::TestWithParam<SwitchCase> {};

TEST_P(ServerSwitchTest, DecidesWhetherTheProgramEnds) {
    EXPECT_EQ(ServerSwitchEndsProgram(GetParam().arguments), GetParam().ends);
}

// A switch is one slash or one dash and then the whole word, in either case, so "--regserver" and
// "/REGSERVERX" do not count. Unrelated arguments before it are passed over, but an automation or
// embedding switch keeps the program running whether it stands before or after the register
// switch.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ServerSwitchTest,
    testing::Values(SwitchCase{{"/REGSERVER"}, true}, SwitchCase{{"-regserver"}, true},
                    SwitchCase{{"/UnRegServer"}, true}, SwitchCase{{"-UNREGSERVER"}, true},
                    SwitchCase{{"file.txt", "/?", "-RegServer"}, true},
                    SwitchCase{{"/REGSERVER", "/AUTOMATION"}, false},
                    SwitchCase{{"-embedding", "-regserver"}, false},
                    SwitchCase{{"REGSERVER"}, false}, SwitchCase{{"/REGSERVERX"}, false},
                    SwitchCase{{"--regserver"}, false}, SwitchCase{{"/"}, false},
                    SwitchCase{{}, false}, SwitchCase{{"/AUTOMATIONX", "/regserver"}, true},
                    // only a-z fold: a dotless capital I is no "i"
                    SwitchCase{{"/REG\xC4\xB0SERVER"}, false}));

// An empty answer stands for a locale that could not be read; both separators then take their
// defaults.
struct SeparatorCase {
    std::optional<LocaleSeparators> answer;
    char decimal;
    char thousand;
};

void PrintTo(const SeparatorCase& c, std::ostream* os) {
    if (c.answer)
        *os << "'" << c.answer->decimalPoint << "' '" << c.answer->thousandsSep << "'";
    else
        *os << "no answer";
}

class SeparatorTest : public testing::TestWithParam<SeparatorCase> {};

TEST_P(SeparatorTest, TwoDifferentSingleBytes) {
    TNumberFormats formats = NumberFormatsFrom(GetParam().answer);
    EXPECT_EQ(formats.DecimalSep, GetParam().decimal);
    EXPECT_EQ(formats.ThousandSep, GetParam().thousand);
}

// Each separator must end as one byte. The two no-break spaces become 0xA0 and the right quotation
// mark an apostrophe. A decimal point that cannot be used becomes '.'; a thousands separator that
// is missing, unusable or equal to the decimal point becomes '.' after a decimal comma and ','
// after a decimal point. So "," with "," gives ',' and '.'.
INSTANTIATE_TEST_SUITE_P(
    Answers, SeparatorTest,
    testing::Values(
        SeparatorCase{LocaleSeparators{",", "."}, ',', '.'},               // Spanish
        SeparatorCase{LocaleSeparators{".", ","}, '.', ','},               // English
        SeparatorCase{LocaleSeparators{",", " "}, ',', ' '},               // a plain space
        SeparatorCase{LocaleSeparators{",", ""}, ',', '.'},                // Galician: no grouping
        SeparatorCase{LocaleSeparators{".", ""}, '.', ','},                // C locale: no grouping
        SeparatorCase{LocaleSeparators{",", ","}, ',', '.'},               // the same byte twice
        SeparatorCase{LocaleSeparators{".", "."}, '.', ','},               //
        SeparatorCase{LocaleSeparators{",", "\xE2\x80\xAF"}, ',', '\xA0'}, // narrow no-break space
        SeparatorCase{LocaleSeparators{",", "\xC2\xA0"}, ',', '\xA0'},     // no-break space
        SeparatorCase{LocaleSeparators{",", "\xA0"}, ',', '\xA0'},         // Latin-1 locale
        SeparatorCase{LocaleSeparators{".", "\xE2\x80\x99"}, '.', '\''},   // right quotation mark
        SeparatorCase{LocaleSeparators{"\xD9\xAB", "\xD9\xAC"}, '.', ','}, // Arabic, two bytes each
        SeparatorCase{LocaleSeparators{",", "\xE2\x80\x89"}, ',', '.'}, // thin space: no equivalent
        SeparatorCase{LocaleSeparators{"ab", "'"}, '.', '\''},
        SeparatorCase{LocaleSeparators{"e", "0"}, '.', ','}, // bytes a number is typed with
        SeparatorCase{LocaleSeparators{",", "\t"}, ',', '.'},
        SeparatorCase{std::nullopt, '.', ','}));

// Runs the real query under a given environment, restoring it afterwards.
class LocaleQueryTest : public testing::Test {
  protected:
    void SetUp() override {
        if (const char* value = std::getenv("LC_ALL"))
            saved_ = value;
    }
    // Also runs after a skipped test. A variable that was unset is removed again rather than left
    // empty.
    void TearDown() override {
        if (saved_)
            setenv("LC_ALL", saved_->c_str(), 1);
        else
            unsetenv("LC_ALL");
    }
    // A copy of the text, because the pointer from getenv may not survive the setenv calls in the
    // tests.
    std::optional<std::string> saved_;
};

TEST_F(LocaleQueryTest, ReadsTheLocaleTheEnvironmentNamesAndLeavesNumericAlone) {
    setenv("LC_ALL", "es_ES.UTF-8", 1);
    // Fixes the starting point, so the last check can tell whether the query left the numeric
    // locale changed.
    std::setlocale(LC_NUMERIC, "C");
    std::optional<LocaleSeparators> answer = QueryLocaleSeparators();
    if (!answer)
        GTEST_SKIP() << "es_ES.UTF-8 is not generated on this machine";
    EXPECT_EQ(answer->decimalPoint, ",");
    EXPECT_EQ(answer->thousandsSep, ".");
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
}

TEST_F(LocaleQueryTest, UnavailableLocaleGivesNoAnswer) {
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    EXPECT_FALSE(QueryLocaleSeparators().has_value());
    // Takes the same path as the row without an answer above, but through the global
    // NumberFormats. TearDown restores only the variable, so the global keeps these values.
    LoadNumberFormats();
    EXPECT_EQ(NumberFormats.DecimalSep, '.');
    EXPECT_EQ(NumberFormats.ThousandSep, ',');
}

TEST(ErrorTexts, ReportAlwaysAppendsAFullStop) {
    EXPECT_EQ(ReportErrorText("Floating point overflow"), "Floating point overflow.");
    EXPECT_EQ(ReportErrorText("Ends with one."), "Ends with one..");
    EXPECT_EQ(ReportErrorText(""), ".");
}

// A message that already ends in a full stop gets no second one, where ReportErrorText would add
// it.
TEST(ErrorTexts, FatalAppendsAFullStopOnlyWhenMissing) {
    EscapedError error{"EConvertError", "'x' is not a valid integer value", nullptr};
    // The whole text must match, so a doubled full stop at the end would fail. The address is
    // eight upper-case hex digits even for the null address given here.
    const std::regex shape("Exception EConvertError in module MY_APP.V2 at [0-9A-F]{8}\\.\n"
                           "'x' is not a valid integer value\\.");
    EXPECT_TRUE(std::regex_match(FatalErrorText(error, "MY_APP.V2"), shape))
        << FatalErrorText(error, "MY_APP.V2");

    error.message = "Done.";
    EXPECT_TRUE(FatalErrorText(error, "m").ends_with("\nDone."));
    // With no message the text stops after the first line's full stop and line break; nothing is
    // added.
    error.message = "";
    EXPECT_TRUE(FatalErrorText(error, "m").ends_with(".\n"));
}

TEST(ErrorAddress, IsTheThrowSiteCountedFromTheLoadBase) {
    EscapedError error;
    try {
        RaiseOverflowInFrameTextsTest();
    } catch (...) {
        // Must be called inside the handler, while there is still a current exception to describe.
        error = DescribeCurrentException();
    }
    EXPECT_EQ(error.className, "EOverflow");
    EXPECT_EQ(error.message, "Floating point overflow");
    // The symbol that holds the recorded address is the function that threw.
    Dl_info site{};
    // dladdr returns 0 when no loaded module holds the address, and site would then have nothing
    // to compare.
    ASSERT_NE(dladdr(error.address, &site), 0);
    EXPECT_EQ(site.dli_saddr, reinterpret_cast<void*>(&RaiseOverflowInFrameTextsTest));
    // dli_fbase is where the module was loaded: an address of 0x401234 in a module loaded at
    // 0x400000 has the offset 0x1234.
    EXPECT_EQ(OffsetFromLoadBase(error.address),
              reinterpret_cast<std::uintptr_t>(error.address) -
                  reinterpret_cast<std::uintptr_t>(site.dli_fbase));
    EXPECT_NE(FatalErrorText(error, "m").find(" at "), std::string::npos);
}

// An exception from the standard library is described by its readable type name and its what()
// text.
TEST(ErrorAddress, ForeignErrorsGetTheirTypeAndTheCatchSite) {
    EscapedError error;
    try {
        throw std::out_of_range("index");
    } catch (...) {
        error = DescribeCurrentException();
    }
    EXPECT_EQ(error.className, "std::out_of_range");
    EXPECT_EQ(error.message, "index");
    // The exact place is not fixed by the test, only that the address differs from the load base.
    EXPECT_NE(OffsetFromLoadBase(error.address), 0u);
}

} // namespace
} // namespace trumbel
