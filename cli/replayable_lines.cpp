/*
 * Copies the whole source at construction, then hands out that one stream rewound, so one reader
 * must finish before the next begins.
 */
#include "cli/replayable_lines.h"

#include <unistd.h>

#include <cstdlib>
#include <string>

namespace trumbel::vuelta {

namespace {

std::string TemporaryFolder() {
    const char* folder = std::getenv("TMPDIR");
    return folder && *folder ? folder : "/tmp";
}

} // namespace

ReplayableLines::ReplayableLines(std::istream& source) {
    std::string path = TemporaryFolder() + "/vuelta-XXXXXX";
    const int fd = mkstemp(path.data());
    if (fd < 0)
        return;
    copy_.open(path, std::ios::in | std::ios::out | std::ios::trunc | std::ios::binary);
    // The open stream keeps the nameless file alive until it closes.
    unlink(path.c_str());
    close(fd);
    if (!copy_)
        return;
    // Copying an empty source sets the fail bit and is no error.
    copy_ << source.rdbuf();
    copy_.flush();
    ready_ = !copy_.bad() && !source.bad();
}

std::istream& ReplayableLines::FromStart() {
    // A fail bit left by an earlier pass would block the seek.
    copy_.clear();
    copy_.seekg(0);
    return copy_;
}

} // namespace trumbel::vuelta
