// Purchases read more than once (a sheet counts them before drawing them,
// and a worksheet draws them twice) from a source that may be read only
// once, such as standard input or a pipe: a copy in an unnamed temporary
// file, so memory does not grow with the number of purchases.
#pragma once

#include <fstream>
#include <istream>

namespace trumbel::vuelta {

class ReplayableLines {
  public:
    explicit ReplayableLines(std::istream& source);

    // False when the copy could not be made.
    bool Ready() const { return ready_; }
    // The copy, from its first line.
    std::istream& FromStart();

  private:
    std::fstream copy_;
    bool ready_ = false;
};

} // namespace trumbel::vuelta
