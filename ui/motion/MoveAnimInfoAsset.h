#pragma once

// The authored shape of a move (a data asset).

#include <vector>

#include "platform/math/Math.h"

struct MoveAnimInfoAsset {
    Engine::float3 TargetOffset{};
    std::vector<Engine::float2> PathPoints;
    float Duration = 2.0f;
    float Speed = 0.0f;
    Engine::float2 AxisOfSymmetry{};
};
