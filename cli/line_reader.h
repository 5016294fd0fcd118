// Reads a purchases file line by line with a fixed limit, so memory stays
// flat whatever the input: a longer line is reported and its rest skipped
// without being held.
#pragma once

#include <cstddef>
#include <istream>
#include <memory>
#include <string_view>

namespace trumbel::vuelta {

class LineReader {
  public:
    static constexpr std::size_t kLongestLine = 64 * 1024; // bytes, the line feed excluded

    explicit LineReader(std::istream& in);

    enum class Result { Line, TooLong, End };

    // The next line, without its line feed, in `line` (valid until the next
    // call). TooLong for a line longer than kLongestLine: the rest of it is
    // skipped at the next call, so the caller can report it first. End at
    // the end of the input or on a read error (the stream's bad() tells).
    Result Next(std::string_view& line);

  private:
    std::istream& in_;
    std::unique_ptr<char[]> buffer_;
    bool skipRest_ = false;
};

} // namespace trumbel::vuelta
