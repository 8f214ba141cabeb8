#pragma once

#include "platform/math/Math.h"

namespace Voru::Core::Physics {

// One straight cushion segment; points hold (x, z).
struct Board {
    Engine::float2 P1;
    Engine::float2 P2;

    Board() = default;
    Board(Engine::float2 a, Engine::float2 b) : P1(a), P2(b) {}
};

} // namespace Voru::Core::Physics
