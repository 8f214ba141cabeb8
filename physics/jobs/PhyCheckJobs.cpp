/*
 * Runs the inline contact tests over record buffers: each Execute copies the candidate's
 * identifiers into the result slot of the same index, then lets the test fill in the outcome.
 */
#include "physics/jobs/PhyCheckJobs.h"

#include "physics/detail/PhyJobMath.h"

namespace Voru::Core::Physics {

using detail::Xz;

void PhyCheckBallCollidePJob::Execute(int index) {
    const PhyCheckBallCollideData& d = (*Datas)[index];
    PhyCheckCollideResult& r = (*Results)[index];
    r.BallIndex1 = d.Index1;
    r.BallIndex2 = d.Index2;
    r.BallId = d.Id1;
    r.TargetId = d.Id2;
    r.Type = PhyCheckCollideType::Ball;
    // Cleared first because the test leaves the time untouched on a miss; zero is also a valid
    // contact time, so HasCollide must decide.
    r.CollideTime = 0.0f;
    r.HasCollide = PhyBallPairContact(d.Pos1, d.Pos2, d.V1, d.V2, d.Dt, d_2, Radius, physicsVersion, r.CollideTime);
}

void PhyCheckBoundaryCollidePJob::Execute(int index) {
    const PhyCheckBoundaryData& d = (*Datas)[index];
    PhyCheckCollideResult& r = (*Results)[index];
    // BallIndex2 keeps whatever the slot held, since the target here is a cushion, identified by
    // TargetId.
    r.BallIndex1 = d.BallIndex;
    r.BallId = d.BallId;
    r.TargetId = d.BoundaryId;
    r.Type = d.IsOut ? PhyCheckCollideType::Boundary : PhyCheckCollideType::InBoundary;
    r.CollideTime = 0.0f;
    r.HasCollide =
        PhyCushionContact(Xz(d.Pos), Xz(d.V), d.Dt, d.Dian1, d.Dian2, Radius, r_2, physicsVersion, r.CollideTime);
}

void PhyCheckCornerCollidePJob::Execute(int index) {
    const PhyCheckCornerData& d = (*Datas)[index];
    PhyCheckCollideResult& r = (*Results)[index];
    r.BallIndex1 = d.BallIndex;
    r.BallId = d.BallId;
    r.TargetId = d.CornerId;
    r.Type = PhyCheckCollideType::Corner;
    r.CollideTime = 0.0f;
    // Corners farther than five times the root of d_2 are rejected early: with d_2 = 4, beyond
    // distance 10.
    r.HasCollide = PhyCornerContact(Xz(d.Pos), Xz(d.V), d.Dt, d.CornerCenter, r_2, d_2, physicsVersion, r.CollideTime);
}

void PhyCheckInHolePJob::Execute(int index) {
    const PhyInholeData& d = (*Datas)[index];
    PhyInHoleResult& r = (*Results)[index];
    r.BallId = d.BallId;
    r.BallIndex = d.BallIndex;
    r.PocketIndex = d.PocketIndex;
    // Needs end-of-step Pos and V, because the step's start is rebuilt as Pos - V * Dt.
    PhyPocketCapture(d.HoleCenter, d.HoleRadius, d.Pos, d.V, BallRadius, Dt, r);
}

} // namespace Voru::Core::Physics
