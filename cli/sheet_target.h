// Where a sheet is written. A regular file, or a new one, is written to a
// temporary file beside it that replaces it only once complete, so a full
// disk leaves what was there; a pipe or a character device (a terminal,
// /dev/stdout, /dev/null) is written directly, as cp would, for it cannot be
// replaced; a folder, a block device or a socket is refused. Nothing is
// ever renamed over something that is not a regular file.
#pragma once

#include <string>
#include <vector>

namespace trumbel::vuelta {

class SheetTarget {
  public:
    SheetTarget() = default;
    SheetTarget(const SheetTarget&) = delete;
    SheetTarget& operator=(const SheetTarget&) = delete;
    // Removes the temporary file of a target that was not replaced.
    ~SheetTarget();

    // Opens the file to write to; false with a Spanish message when it
    // cannot be.
    bool Open(const std::string& path, std::string& problem);
    int Descriptor() const { return descriptor_; }
    // The target's name as given.
    const std::string& Path() const { return path_; }

    // Puts every target in place once all of them are written: each
    // temporary file is stored to the disk and closed, and only when all
    // are complete does any replace its target. On a failure every target
    // stays as it was (those written directly excepted: what went to them
    // is gone), with the message in `problem`.
    static bool ReplaceAll(const std::vector<SheetTarget*>& targets, std::string& problem);

  private:
    bool Complete(std::string& problem);

    std::string path_;      // as given, for messages
    std::string finalPath_; // the file the temporary one replaces
    std::string temporary_; // empty when written directly
    int descriptor_ = -1;
};

} // namespace trumbel::vuelta
