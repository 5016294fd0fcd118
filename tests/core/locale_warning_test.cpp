// The warning for a locale that is not installed: which name it gives, its
// text, and when the environment calls for it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <optional>
#include <sstream>
#include <string>

#include "core/locale_warning.h"

namespace trumbel {
namespace {

// An empty variable counts as unset: in the second case LC_ALL is "" and the name comes from
// LC_NUMERIC. When none of the three holds text the result is the empty name, not an error.
TEST(NumericLocaleName, FollowsTheCLibrarysOrder) {
    struct Case {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        std::string expected;
    };
    const Case cases[] = {
        {"es_ES.UTF-8", "fr_FR.UTF-8", "de_DE.UTF-8", "es_ES.UTF-8"},
        {"", "fr_FR.UTF-8", "de_DE.UTF-8", "fr_FR.UTF-8"},
        {nullptr, nullptr, "de_DE.UTF-8", "de_DE.UTF-8"},
        {nullptr, "", "", ""},
        {nullptr, nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NumericLocaleName(c.lcAll, c.lcNumeric, c.lang), c.expected)
            << (c.lcAll ? c.lcAll : "(unset)") << " " << (c.lcNumeric ? c.lcNumeric : "(unset)");
}

TEST(MissingLocaleWarning, NamesTheLocaleAndTheSeparatorsInBothLanguages) {
    EXPECT_EQ(MissingLocaleWarning("vuelta", "es_ES.UTF-8", TNumberFormats{'.', ','}),
              "vuelta: el idioma «es_ES.UTF-8» no está instalado: los números llevan «.» para "
              "los decimales y «,» para los miles\n"
              "vuelta: the locale \"es_ES.UTF-8\" is not installed: numbers use \".\" for "
              "decimals and \",\" for thousands\n");
}

TEST(MissingLocaleWarning, ShowsControlBytesOfTheNameEscaped) {
    const std::string text =
        MissingLocaleWarning("trumbel", "es\n\x1B[2J", TNumberFormats{'.', ','});
    // The line feed and the escape byte each become four visible characters, while the printable
    // "[2J" after them stays as it was.
    EXPECT_NE(text.find("«es\\x0A\\x1B[2J»"), std::string::npos) << text;
    EXPECT_EQ(text.find('\x1B'), std::string::npos);
}

// The environment belongs to the whole process, so what a test sets here would leak into later
// tests unless it is put back.
class EnvironmentLocaleTest : public testing::Test {
  protected:
    void SetUp() override {
        // A variable that was not set gets no entry in saved_, which is how TearDown knows to
        // unset it again instead of setting it to an empty text.
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"})
            if (const char* value = std::getenv(name))
                saved_[name] = value;
        // With these two cleared, LC_ALL alone decides the outcome; the test sets it itself before
        // each check.
        unsetenv("LC_NUMERIC");
        unsetenv("LANG");
    }
    void TearDown() override {
        for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
            const auto found = saved_.find(name);
            if (found != saved_.end())
                setenv(name, found->second.c_str(), 1);
            else
                unsetenv(name);
        }
    }
    std::map<std::string, std::string> saved_;
};

TEST_F(EnvironmentLocaleTest, WarnsOnlyForALocaleThatIsNotThere) {
    setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    std::ostringstream err;
    WarnWhenLocaleMissing("vuelta", err);
    EXPECT_EQ(err.str(), MissingLocaleWarning("vuelta", "xx_NOWHERE.UTF-8", {'.', ','}));

    // These names need no warning, so the function must return no value at all, not an empty text.
    for (const char* present : {"C.UTF-8", "C", "POSIX"}) {
        setenv("LC_ALL", present, 1);
        EXPECT_FALSE(MissingLocaleWarningForEnvironment("vuelta").has_value()) << present;
    }
    // Now all three variables are unset, and having no locale asked for must not count as a
    // missing one.
    unsetenv("LC_ALL");
    EXPECT_FALSE(MissingLocaleWarningForEnvironment("vuelta").has_value());
}

} // namespace
} // namespace trumbel
