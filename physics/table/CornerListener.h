#pragma once

#include "platform/math/Math.h"

namespace Voru::Core::Physics {

// A cushion end point at a pocket mouth, with the directions of the two edges that
// meet there; the corner test accepts a ball only from inside their wedge.
class CornerListener {
public:
    int id = 0;
    Engine::float2 cornerposition;
    Engine::float2 cornervector1;
    Engine::float2 cornervector2;

    CornerListener() = default;
    CornerListener(int id_, Engine::float2 position, Engine::float2 vector1, Engine::float2 vector2)
        : id(id_), cornerposition(position), cornervector1(vector1), cornervector2(vector2) {}

    void SetPosition(Engine::float2 position, Engine::float2 vector1, Engine::float2 vector2) {
        cornerposition = position;
        cornervector1 = vector1;
        cornervector2 = vector2;
    }
};

} // namespace Voru::Core::Physics
