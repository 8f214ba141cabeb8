/*
 * Turns a chain of points into cushion segments, one fewer than the points.
 */
#include "physics/table/BoardListener.h"

namespace Voru::Core::Physics {

BoardListener::BoardListener(int idx, std::span<const Engine::float2> points) : id(idx) {
    // Also keeps size() - 1 below from wrapping around on an empty span.
    if (points.size() < 2) {
        return;
    }
    Boards.reserve(points.size() - 1);
    for (size_t j = 0; j + 1 < points.size(); ++j) {
        Boards.emplace_back(points[j + 1], points[j]);
    }
}

} // namespace Voru::Core::Physics
