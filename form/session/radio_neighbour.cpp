#include "form/session/radio_neighbour.h"

#include <cstdlib>

#include "form/session/window_controls.h"

namespace trumbel {

namespace {

struct Point {
    int x, y;
};

// The last column and row inside a box, and its centre rounded down.
int Right(const Box& b) {
    return b.left + b.width - 1;
}
int Bottom(const Box& b) {
    return b.top + b.height - 1;
}
Point Centre(const Box& b) {
    return {(b.left + Right(b)) / 2, (b.top + Bottom(b)) / 2};
}

bool Vertical(Arrow arrow) {
    return arrow == Arrow::Up || arrow == Arrow::Down;
}

// Smaller is nearer. A button in line with the focused one is scored by
// its distance along the arrow first; any other lies beyond all of those.
long long Score(const Box& target, const Box& button, Arrow arrow) {
    const Point goal = Centre(target);
    const Point p = Centre(button);
    const long long dx = std::abs(p.x - goal.x);
    const long long dy = std::abs(p.y - goal.y);
    const bool besideVertically = button.left < Right(target) && target.left < Right(button);
    const bool besideHorizontally = button.top < Bottom(target) && target.top < Bottom(button);
    if (besideVertically && Vertical(arrow))
        return (dy << 16) + dx;
    if (besideHorizontally && !Vertical(arrow))
        return (dx << 16) + dy;
    return (1LL << 30) + dx * dx + dy * dy;
}

bool LiesTowards(const Box& target, const Box& button, Arrow arrow) {
    const Point goal = Centre(target);
    const Point p = Centre(button);
    switch (arrow) {
    case Arrow::Up:
        return p.y < goal.y;
    case Arrow::Down:
        return p.y > goal.y;
    case Arrow::Left:
        return p.x < goal.x;
    case Arrow::Right:
        return p.x > goal.x;
    }
    return false;
}

} // namespace

std::optional<std::size_t> RadioNeighbour(std::size_t from, Arrow arrow) {
    const auto controls = FocusableControls();
    const FocusableControl& focused = controls[from];
    std::optional<std::size_t> best;
    long long bestScore = -1;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        const FocusableControl& c = controls[i];
        if (i == from || c.role == ControlRole::Field || c.group != focused.group)
            continue;
        const long long score = Score(focused.box, c.box, arrow);
        // A later button replaces the one found only when it is no farther.
        if (best && score > bestScore)
            continue;
        if (LiesTowards(focused.box, c.box, arrow)) {
            best = i;
            bestScore = score;
        }
    }
    return best;
}

} // namespace trumbel
