#pragma once

// The three collision responses of the batch module, each a job run once over one
// plain parameter block. Each carries its own copy of the simulation's random
// generator; the caller seeds it with the singleton's state and takes the final
// state back, so the sequence runs on across responses, steps and shots.

#include <cstdint>

#include "physics/jobs/PhyJobRecords.h"
#include "platform/engine/NativeArray.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {

// The simulation's generator, by value: seed = (seed * 10009 + 7) mod 1000000007.
struct PhyJobRandom {
    int64_t seed = 0;

    void rand();
    // Advances, then ((max - min) * seed) / 1e9 + min in single precision.
    float getRand(float min, float max);
};

struct PhyBallCollideJob {
    float CollideTime = 0.0f;
    Engine::float3 Pos1, Pos2, V1, V2, W1, W2;
    Engine::quaternion Rot1, Rot2;
    float deviation = 0.0f;
    float deviation_a = 0.0f;
    float deviation_b = 0.0f;
    float d_2 = 0.0f;
    float bounceEnergyLostBallLowerBreak = 0.0f;
    float bounceEnergyLostBallUpperBreak = 0.0f;
    float bounceEnergyLostBallLower = 0.0f;
    float bounceEnergyLostBallUpper = 0.0f;
    float miuBall = 0.0f;
    float BallRadius = 0.0f;
    bool IsFirstShot = false;
    bool needRotInfo = false;
    bool isTargetBall = false;
    int64_t randSeed = 0;
    int physicsVersion = 0;
    Engine::NativeArray<PhyBallCollideResult>* Result = nullptr;

    void Execute();
};

struct PhyBoundaryCollideJob {
    float CollideTime = 0.0f;
    Engine::float3 Pos;
    Engine::float2 Dian1, Dian2;
    bool IsOut = false;
    Engine::float3 V, W;
    Engine::quaternion Rot;
    bool NeedRotInfo = false;
    float bounceEnergyLostBoundaryLower = 0.0f;
    float bounceEnergyLostInBoundaryLower = 0.0f;
    float bounceEnergyLostBoundaryUpper = 0.0f;
    float bounceEnergyLostInBoundaryUpper = 0.0f;
    float BallRadius = 0.0f;
    float miuBoundary = 0.0f;
    float miuInBoundary = 0.0f;
    int64_t randSeed = 0;
    int physicsVersion = 0;
    Engine::NativeArray<PhyBoundaryCollideResult>* Result = nullptr;

    void Execute();
};

struct PhyCornerCollideJob {
    float CollideTime = 0.0f;
    float Dt = 0.0f;
    Engine::float3 Pos;
    Engine::float2 CornerPos;
    Engine::float3 V, W;
    Engine::quaternion Rot;
    bool NeedRotInfo = false;
    float bounceEnergyLostCornerLower = 0.0f;
    float bounceEnergyLostCornerUpper = 0.0f;
    float BallRadius = 0.0f;
    float miuBoundary = 0.0f;
    float miuInBoundary = 0.0f;
    int64_t randSeed = 0;
    int physicsVersion = 0;
    Engine::NativeArray<PhyCornerCollideResult>* Result = nullptr;

    void Execute();
};

} // namespace Voru::Core::Physics
