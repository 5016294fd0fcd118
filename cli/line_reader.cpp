#include "cli/line_reader.h"

#include <limits>

namespace trumbel::vuelta {

LineReader::LineReader(std::istream& in) : in_(in), buffer_(new char[kLongestLine + 1]) {}

LineReader::Result LineReader::Next(std::string_view& line) {
    if (skipRest_) {
        in_.ignore(std::numeric_limits<std::streamsize>::max(), '\n');
        skipRest_ = false;
    }
    if (!in_.good())
        return Result::End;
    // Stores at most kLongestLine bytes; a line feed right after them still
    // ends the line, so only a longer line sets failbit without eofbit.
    in_.getline(buffer_.get(), static_cast<std::streamsize>(kLongestLine + 1));
    const auto extracted = static_cast<std::size_t>(in_.gcount());
    if (in_.bad())
        return Result::End;
    if (in_.fail() && !in_.eof()) {
        in_.clear();
        skipRest_ = true;
        return Result::TooLong;
    }
    if (extracted == 0 && in_.eof())
        return Result::End;
    const bool endedByLineFeed = !in_.eof();
    line = std::string_view(buffer_.get(), extracted - (endedByLineFeed ? 1 : 0));
    return Result::Line;
}

} // namespace trumbel::vuelta
