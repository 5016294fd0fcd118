// Which radio button an arrow key moves to from the one with the focus:
// among the buttons of its group, the nearest in the arrow's direction,
// buttons in line with it (beside it for Left and Right, above or below it
// for Up and Down) before any other. None when no button lies that way.
#pragma once

#include <cstddef>
#include <optional>

namespace trumbel {

enum class Arrow { Left, Right, Up, Down };

// Indexes into FocusableControls().
std::optional<std::size_t> RadioNeighbour(std::size_t from, Arrow arrow);

} // namespace trumbel
