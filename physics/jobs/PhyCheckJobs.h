#pragma once

// The per-index contact tests of the batch module. Each job reads only its own
// candidate record and parameter block and writes only its own result slot.

#include "physics/jobs/PhyJobRecords.h"
#include "platform/engine/NativeArray.h"

namespace Voru::Core::Physics {

// Ball pair: earliest time within the step at which the two centres are 2R apart.
struct PhyCheckBallCollidePJob {
    const Engine::NativeArray<PhyCheckBallCollideData>* Datas = nullptr;
    Engine::NativeArray<PhyCheckCollideResult>* Results = nullptr;
    float d_2 = 0.0f;
    float Radius = 0.0f;
    int physicsVersion = 0;

    void Execute(int index);
};

// Cushion segment (outer cushion or pocket-jaw edge), active on one side only.
struct PhyCheckBoundaryCollidePJob {
    const Engine::NativeArray<PhyCheckBoundaryData>* Datas = nullptr;
    Engine::NativeArray<PhyCheckCollideResult>* Results = nullptr;
    float Radius = 0.0f;
    float r_2 = 0.0f;
    int physicsVersion = 0;

    void Execute(int index);
};

// Cushion end point or jaw corner: the centre comes within R of the point.
struct PhyCheckCornerCollidePJob {
    const Engine::NativeArray<PhyCheckCornerData>* Datas = nullptr;
    Engine::NativeArray<PhyCheckCollideResult>* Results = nullptr;
    float Radius = 0.0f;
    float r_2 = 0.0f;
    float d_2 = 0.0f;
    int physicsVersion = 0;

    void Execute(int index);
};

// Pocket capture over the step just moved (the record holds the end-of-step state).
struct PhyCheckInHolePJob {
    const Engine::NativeArray<PhyInholeData>* Datas = nullptr;
    Engine::NativeArray<PhyInHoleResult>* Results = nullptr;
    float BallRadius = 0.0f;
    float Dt = 0.0f;
    int physicsVersion = 0;

    void Execute(int index);
};

} // namespace Voru::Core::Physics
