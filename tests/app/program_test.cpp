// The real executable, run as a child process: server switches and exit
// statuses, the title from the executable's name, the error box of an
// escaped error, a fatal start-up error, no display, and the signals that
// end a session.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "program_runner.h"

namespace trumbel {
namespace {

using namespace testing_support;

const std::string kProgram = TRUMBEL_PROGRAM;

class ProgramTest : public testing::Test {
  protected:
    std::string Log() const { return dir_.File("boxes.log"); }
    std::vector<std::string> Hooks(const std::string& hooks) const {
        return {"TRUMBEL_MESSAGE_LOG=" + Log(), "TRUMBEL_TEST_HOOK=" + hooks};
    }
    std::string CopyOfProgram(const std::string& name) const {
        std::filesystem::copy_file(kProgram, dir_.File(name));
        return dir_.File(name);
    }

    TemporaryDirectory dir_;
};

// The program starts, shows its window, reports the error an event raises,
// carries on and ends with 0 when the window is closed.
const char* const kEventErrorBox = "[trumbel] 0x10\nFloating point overflow.\n--\n";

class ServerSwitchProgramTest : public ProgramTest,
                                public testing::WithParamInterface<std::vector<std::string>> {};

TEST_P(ServerSwitchProgramTest, EndsAtOnceWithZeroWritingNothing) {
    // No display at all: the switch must act before anything needs one.
    std::vector<std::string> environment = Hooks("announce,fail-in-event");
    environment.push_back("DISPLAY=");
    environment.push_back("QT_QPA_PLATFORM=");
    ProgramResult result = RunProgram(kProgram, GetParam(), environment);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(FileExists(Log()));
}

INSTANTIATE_TEST_SUITE_P(
    Switches, ServerSwitchProgramTest,
    testing::Values(std::vector<std::string>{"/REGSERVER"}, std::vector<std::string>{"-regserver"},
                    std::vector<std::string>{"/UnRegServer"},
                    std::vector<std::string>{"notes.txt", "-UNREGSERVER"},
                    std::vector<std::string>{"-platform", "xcb", "/regserver"}));

class OrdinaryArgumentsProgramTest : public ProgramTest,
                                     public testing::WithParamInterface<std::vector<std::string>> {
};

TEST_P(OrdinaryArgumentsProgramTest, StartNormally) {
    ProgramResult result = RunProgram(kProgram, GetParam(), Hooks("fail-in-event"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadFile(Log()), kEventErrorBox);
    // The failing object is none of the window's: its error passes every
    // guard and is caught by the backstop, which marks it.
    EXPECT_NE(result.err.find("backstop reached\n"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(Arguments, OrdinaryArgumentsProgramTest,
                         testing::Values(std::vector<std::string>{},
                                         std::vector<std::string>{"/REGSERVER", "/AUTOMATION"},
                                         std::vector<std::string>{"-Embedding", "-unregserver"},
                                         std::vector<std::string>{"REGSERVER"},
                                         std::vector<std::string>{"/REGSERVERX"},
                                         std::vector<std::string>{"file.txt", "/?", "--help"}));

TEST_F(ProgramTest, TitleComesFromTheExecutablesName) {
    ProgramResult result = RunProgram(CopyOfProgram("MY_APP.V2"), {}, Hooks("fail-in-event"));
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadFile(Log()), "[My_app] 0x10\nFloating point overflow.\n--\n");
}

TEST_F(ProgramTest, FatalStartUpErrorShowsTheApplicationErrorBoxAndEndsWithOne) {
    ProgramResult result =
        RunProgram(CopyOfProgram("MY_APP.V2"), {}, Hooks("announce,fail-window-creation"));
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "shut down\n"); // no loop ran, the shutdown steps did

    const std::string log = ReadFile(Log());
    std::smatch match;
    const std::regex box("\\[Application Error\\] 0x2010\n"
                         "Exception EConvertError in module MY_APP\\.V2 at ([0-9A-F]{8})\\.\n"
                         "'window' is not a valid integer value\\.\n--\n");
    ASSERT_TRUE(std::regex_match(log, match, box)) << log;
    EXPECT_NE(match[1], "00000000");
}

// The end of a session, whichever signal brings it, is an orderly shutdown
// with status 0: once the window runs, and also as soon as main has begun,
// long before the window exists.
class SessionEndProgramTest : public ProgramTest, public testing::WithParamInterface<int> {};

TEST_P(SessionEndProgramTest, OnceTheWindowRuns) {
    RunningProgram program(kProgram, {}, Hooks("announce"));
    ASSERT_EQ(program.ReadLine(), "running");
    program.Signal(GetParam());
    ProgramResult result = program.Wait();
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "shut down\n");
    EXPECT_FALSE(FileExists(Log()));
}

TEST_P(SessionEndProgramTest, AsSoonAsMainBegins) {
    RunningProgram program(kProgram, {}, Hooks("announce"));
    for (int wait = 0; !program.Catches(GetParam()); ++wait) {
        ASSERT_LT(wait, 50000) << "the program never caught the signal";
        usleep(200);
    }
    program.Signal(GetParam());
    ProgramResult result = program.Wait();
    EXPECT_EQ(result.status, 0);
    // The loop began and ended at once: the window was shut down in order.
    EXPECT_EQ(result.out, "running\nshut down\n");
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndProgramTest, testing::Values(SIGTERM, SIGHUP, SIGINT),
                         [](const testing::TestParamInfo<int>& info) {
                             return std::string(sigabbrev_np(info.param));
                         });

// No display, or one nobody serves: the fatal error path, on standard error
// as no box can be shown, status 1 and no abort. The toolkit's own reason
// stands above the program's text, which ends the output.
TEST_F(ProgramTest, NoDisplayEndsWithTheFatalErrorTextAndOne) {
    const std::vector<std::vector<std::string>> environments = {
        {"DISPLAY", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"},
        {"DISPLAY=:4095", "QT_QPA_PLATFORM", "WAYLAND_DISPLAY"},
    };
    for (const auto& environment : environments) {
        SCOPED_TRACE(environment[0]);
        ProgramResult result = RunProgram(CopyOfProgram("MY_APP.V2"), {}, environment);
        std::filesystem::remove(dir_.File("MY_APP.V2"));
        EXPECT_EQ(result.status, 1);
        EXPECT_EQ(result.out, "");
        const std::regex text("(.*\n)*This application failed to start because no Qt platform "
                              "plugin could be initialized\\.(.*\n)*"
                              "Application Error\n"
                              "Exception EOutOfResources in module MY_APP\\.V2 at [0-9A-F]{8}\\.\n"
                              "Error creating window class\\.\n");
        EXPECT_TRUE(std::regex_match(result.err, text)) << result.err;
    }
}

// A locale that is not installed: said once on standard error, and the
// program runs on with the fallback separators.
TEST_F(ProgramTest, MissingLocaleIsSaidOnceAndTheWindowStillRuns) {
    std::vector<std::string> environment = Hooks("fail-in-event");
    environment.push_back("LC_ALL=xx_NOWHERE.UTF-8");
    ProgramResult result = RunProgram(kProgram, {}, environment);
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(ReadFile(Log()), kEventErrorBox);
    const std::string warning = "trumbel: el idioma «xx_NOWHERE.UTF-8» no está instalado: los "
                                "números llevan «.» para los decimales y «,» para los miles\n"
                                "trumbel: the locale \"xx_NOWHERE.UTF-8\" is not installed: "
                                "numbers use \".\" for decimals and \",\" for thousands\n";
    const std::size_t first = result.err.find(warning);
    EXPECT_NE(first, std::string::npos) << result.err;
    EXPECT_EQ(result.err.find("no está instalado", first + warning.size()), std::string::npos)
        << result.err;
}

} // namespace
} // namespace trumbel
