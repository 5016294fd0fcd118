// Runs the real executable as a child process, with extra environment
// variables, and collects its status and output.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace trumbel::testing_support {

struct ProgramResult {
    // The exit status, or 128 + signal number when a signal ended it.
    int status = -1;
    std::string out;
    std::string err;
};

class RunningProgram {
  public:
    RunningProgram(const std::string& path, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment);
    ~RunningProgram();
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;

    // The next line of standard output (without the line feed); empty at
    // the end of the output.
    std::string ReadLine();
    void Signal(int signal);
    // Whether the program has a handler of its own for `signal` now.
    bool Catches(int signal) const;
    ProgramResult Wait();

  private:
    pid_t pid_ = -1;
    int out_ = -1;
    std::string errPath_;
    std::string pending_;
};

// `environment` holds NAME=VALUE words to set and bare NAME words to unset.
ProgramResult RunProgram(const std::string& path, const std::vector<std::string>& arguments,
                         const std::vector<std::string>& environment = {});

// A fresh directory under the temporary folder, removed with its files.
class TemporaryDirectory {
  public:
    TemporaryDirectory();
    ~TemporaryDirectory();
    const std::string& Path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};

std::string ReadFile(const std::string& path);
bool FileExists(const std::string& path);

} // namespace trumbel::testing_support
