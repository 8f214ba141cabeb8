#pragma once

#include "platform/math/Math.h"

namespace Velmo::Voru {

// One point of a ball's flight path.
struct BallPathPoint {
    float FlyingTime = 0.0f;
    bool IsTouchGround = false;
    Engine::float3 Velocity;
    Engine::float3 Position;
    float Weight = 0.0f;
    float MovedWeight = 0.0f;

    // −1 when x weighs more, else 1 (never 0): orders by MovedWeight, heaviest first.
    static int Compare(const BallPathPoint& x, const BallPathPoint& y) {
        return x.MovedWeight > y.MovedWeight ? -1 : 1;
    }
    // Horizontal distance to pos1 shifted by offsetx along x; offsety is not used.
    float XZDistance(Engine::float3 pos1, float offsetx, float offsety) const;
    bool CheckHeight(float heightMin, float heightMax) const {
        return heightMin < Position.y && Position.y < heightMax;
    }
};

} // namespace Velmo::Voru
