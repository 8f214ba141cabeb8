#pragma once

// The first contact of a shot, as the shot simulator records it, or a prescribed one.

#include <cstdint>

#include "physics/jobs/PhyJobRecords.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {

class PhyCheckCollideRecord {
public:
    bool HasCollide = false;
    bool HasFixed = false;
    int32_t BallId = 0;
    int32_t TargetId = 0;
    Engine::float3 BallPos;
    Engine::float3 TargetPos;
    float CollideR = 0.0f;
    PhyCheckCollideType Type = PhyCheckCollideType::Ball;
    int32_t TurnId = 0;
    int32_t RoundId = 0;

    void Copy(const PhyCheckCollideRecord& other) { *this = other; }
};

} // namespace Voru::Core::Physics
