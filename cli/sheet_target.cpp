#include "cli/sheet_target.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>

#include "cli/quoted_input.h"
#include "cli/system_error_text.h"

namespace trumbel::vuelta {

namespace {

std::string CannotWrite(const std::string& path, const std::string& reason) {
    return "no se puede escribir " + QuotedInput(path) + ": " + reason;
}

// The file a path names once every link is followed; the path itself when
// that cannot be told.
std::string Resolved(const std::string& path) {
    char resolved[PATH_MAX];
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

// A new file beside `target`, hidden, under a name no other file has: the
// permissions of a new file, as the umask leaves them.
int CreateBeside(const std::string& target, std::string& temporary) {
    const std::size_t slash = target.rfind('/');
    const std::string folder = slash == std::string::npos ? "" : target.substr(0, slash + 1);
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    for (int attempt = 0; attempt < 100; ++attempt) {
        temporary =
            folder + "." + name + "." + std::to_string(::getpid()) + "-" + std::to_string(attempt);
        const int descriptor =
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (descriptor >= 0 || errno != EEXIST)
            return descriptor;
    }
    return -1;
}

} // namespace

SheetTarget::~SheetTarget() {
    if (descriptor_ >= 0)
        ::close(descriptor_);
    if (!temporary_.empty())
        ::unlink(temporary_.c_str());
}

bool SheetTarget::Open(const std::string& path, std::string& problem) {
    path_ = path;
    struct stat existing {};
    const bool exists = ::stat(path.c_str(), &existing) == 0;
    if (!exists && errno != ENOENT) {
        problem = CannotWrite(path, SystemErrorText(errno));
        return false;
    }
    if (exists && S_ISDIR(existing.st_mode)) {
        problem = CannotWrite(path, SystemErrorText(EISDIR));
        return false;
    }
    if (exists && S_ISBLK(existing.st_mode)) {
        problem = CannotWrite(path, "es un dispositivo de bloques (un disco): la hoja no se "
                                    "escribe encima");
        return false;
    }
    if (exists && !S_ISREG(existing.st_mode)) {
        // A pipe, a terminal, a socket: what cp would write to, as cp does.
        descriptor_ = ::open(path.c_str(), O_WRONLY | O_TRUNC | O_NOCTTY | O_CLOEXEC);
        if (descriptor_ < 0)
            problem = CannotWrite(path, SystemErrorText(errno));
        return descriptor_ >= 0;
    }
    finalPath_ = exists ? Resolved(path) : path;
    descriptor_ = CreateBeside(finalPath_, temporary_);
    if (descriptor_ < 0) {
        problem = CannotWrite(path, SystemErrorText(errno));
        temporary_.clear();
        return false;
    }
    // The sheet that replaces a file keeps who may read it.
    if (exists)
        ::fchmod(descriptor_, existing.st_mode & 07777);
    return true;
}

// Stores a temporary file to the disk and closes it: a disk that fills up
// may say so only here. A target written directly is only closed.
bool SheetTarget::Complete(std::string& problem) {
    const bool synced = temporary_.empty() || ::fsync(descriptor_) == 0;
    const int error = errno;
    const bool closed = ::close(descriptor_) == 0;
    descriptor_ = -1;
    if (synced && closed)
        return true;
    problem = CannotWrite(path_, SystemErrorText(synced ? errno : error));
    return false;
}

bool SheetTarget::ReplaceAll(const std::vector<SheetTarget*>& targets, std::string& problem) {
    for (SheetTarget* target : targets)
        if (!target->Complete(problem))
            return false;
    // A rename within one folder changes nothing else and fails only when
    // the folder itself changed since its temporary file was made.
    for (SheetTarget* target : targets) {
        if (target->temporary_.empty())
            continue;
        if (::rename(target->temporary_.c_str(), target->finalPath_.c_str()) != 0) {
            problem = CannotWrite(target->path_, SystemErrorText(errno));
            return false;
        }
        target->temporary_.clear();
    }
    return true;
}

} // namespace trumbel::vuelta
