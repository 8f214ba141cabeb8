#pragma once

#include <span>
#include <vector>

#include "physics/table/Board.h"

namespace Voru::Core::Physics {

// One cushion side: the chain of segments between two pockets.
class BoardListener {
public:
    // Side index = index of the pocket at its start.
    int id = 0;
    // Built from the chain q0..qm: Boards[j] = (q(j+1), q(j)), each segment running
    // backwards along the chain, which puts the playing side on the segment's right.
    std::vector<Board> Boards;

    BoardListener() = default;
    // A chain of fewer than two points gives an empty side.
    BoardListener(int idx, std::span<const Engine::float2> points);
};

} // namespace Voru::Core::Physics
