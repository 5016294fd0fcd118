/*
 * Starts a program with fork and execv, brings its standard output back through a pipe and its
 * standard error through a temporary file, and turns its end into one status number. ReadLine and
 * Wait share the text read but not yet handed out, so Wait returns just the output that ReadLine
 * has not consumed. Wait drains the pipe before it reaps the child; the destructor kills and reaps
 * a child that was not waited for.
 */
#include "program_runner.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace trumbel::testing_support {

RunningProgram::RunningProgram(const std::string& path, const std::vector<std::string>& arguments,
                               const std::vector<std::string>& environment) {
    char errTemplate[] = "/tmp/trumbel-err-XXXXXX";
    int err = mkstemp(errTemplate);
    if (err < 0)
        throw std::runtime_error("mkstemp failed");
    errPath_ = errTemplate;
    int pipeEnds[2];
    // Close-on-exec drops both original ends in the new program; the copy dup2 puts on standard
    // output does not inherit the flag and stays open.
    if (pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");

    std::vector<std::string> words{path};
    words.insert(words.end(), arguments.begin(), arguments.end());
    std::vector<char*> argv;
    // argv points into the strings of words, so words must not change between here and execv.
    for (std::string& word : words)
        argv.push_back(word.data());
    argv.push_back(nullptr);

    pid_ = fork();
    if (pid_ == 0) {
        // The program starts as from a desktop: no signal ignored or
        // blocked because of how the tests themselves were started.
        for (int s : {SIGTERM, SIGHUP, SIGINT, SIGPIPE})
            signal(s, SIG_DFL);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        dup2(pipeEnds[1], STDOUT_FILENO);
        dup2(err, STDERR_FILENO);
        for (const std::string& assignment : environment) {
            if (assignment.find('=') == std::string::npos)
                unsetenv(assignment.c_str()); // a bare name: not in the environment at all
            else
                putenv(const_cast<char*>(assignment.c_str()));
        }
        execv(path.c_str(), argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process.
        _exit(127);
    }
    // While the parent held a write end, reading would never meet the end of the output and Wait
    // would hang.
    close(pipeEnds[1]);
    close(err);
    out_ = pipeEnds[0];
}

RunningProgram::~RunningProgram() {
    if (pid_ > 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    if (out_ >= 0)
        close(out_);
    if (!errPath_.empty())
        unlink(errPath_.c_str());
}

std::string RunningProgram::ReadLine() {
    for (;;) {
        std::size_t end = pending_.find('\n');
        if (end != std::string::npos) {
            std::string line = pending_.substr(0, end);
            pending_.erase(0, end + 1);
            return line;
        }
        char buffer[256];
        ssize_t count = read(out_, buffer, sizeof buffer);
        // At the end of the output an unfinished last line is handed over once; later calls return
        // empty strings.
        if (count <= 0)
            return std::exchange(pending_, {});
        pending_.append(buffer, static_cast<std::size_t>(count));
    }
}

void RunningProgram::Signal(int signal) {
    kill(pid_, signal);
}

bool RunningProgram::Catches(int signal) const {
    std::ifstream status("/proc/" + std::to_string(pid_) + "/status");
    std::string line;
    // SigCgt is a hexadecimal mask with signal n at bit n - 1: SIGTERM, 15, is bit 14, mask
    // 0x4000.
    while (std::getline(status, line))
        if (line.starts_with("SigCgt:"))
            return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1;
    return false;
}

ProgramResult RunningProgram::Wait() {
    ProgramResult result;
    char buffer[256];
    ssize_t count;
    // Reading first keeps a child with much output from blocking on a full pipe while the parent
    // waits for it.
    while ((count = read(out_, buffer, sizeof buffer)) > 0)
        pending_.append(buffer, static_cast<std::size_t>(count));
    result.out = std::exchange(pending_, {});
    int status = 0;
    waitpid(pid_, &status, 0);
    // Keeps the destructor from killing a process number that has already been reaped.
    pid_ = -1;
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    result.err = ReadFile(errPath_);
    return result;
}

ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment) {
    RunningProgram program(path, arguments, environment);
    return program.Wait();
}

TemporaryDirectory::TemporaryDirectory() {
    char pathTemplate[] = "/tmp/trumbel-test-XXXXXX";
    if (!mkdtemp(pathTemplate))
        throw std::runtime_error("mkdtemp failed");
    path_ = pathTemplate;
}

TemporaryDirectory::~TemporaryDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

std::string ReadFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), {});
}

bool FileExists(const std::string& path) {
    return std::filesystem::exists(path);
}

} // namespace trumbel::testing_support
