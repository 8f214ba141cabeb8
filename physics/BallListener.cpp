/*
 * Holds the motion state of one ball and passes strikes and free motion to the shared Physics
 * instance, which works on that state. Init records the start position that ResetPosition returns
 * to. Playback bypasses the physics and sets the state directly.
 */
#include "physics/BallListener.h"

#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/detail/LogFormat.h"

namespace Voru::Core::Physics {

using P = PhysicsStaticParams;

void BallListener::Init() {
    pocketId = -1;
    hitShapeId = -2;
    // A placeholder ball gets only its pocket and hit marks reset.
    if (IsUnRealBall) {
        return;
    }
    // 0.006981317 = 0.4 * pi / 180.
    Physics::Instance().constantphy =
        MathHelper::FixFloat(P::PhyInterval / (P::BallRadius * 0.006981317f), P::PhysicsVersion);
    ballIsOut = false;
    IsInHoleing = false;
    DefaultLocalPosition = localPosition;
    DefaultPhysicsPosition = PhysicsPosition;
    rot = localRotation;
}

void BallListener::ResetPosition() {
    localPosition = DefaultLocalPosition;
    PhysicsPosition = DefaultLocalPosition;
}

void BallListener::Shot(float I, float x, float z, float phi, float2 cue, float deviation, bool /*fromServer*/) {
    Physics::Instance().Shot(I, x, z, phi, cue, deviation, v, w, spin);
    // The spin is cut to the precision belonging to PhysicsVersion before any step uses it.
    w = MathHelper::FloatTruncation(w, P::PhysicsVersion);
}

void BallListener::PhysicsUpdate(float dt, bool needRotInfo) {
    if (ballIsOut || IsUnRealBall) {
        return;
    }
    Physics::Instance().NormalPhysics(PhysicsPosition, v, w, rot, frameMoveDistance, dt, needRotInfo, ID);
    localPosition = PhysicsPosition;
}

// Applies even to a ball that is out, unlike the simulated step.
void BallListener::PhysicsUpdate(float3 ballPos, quaternion ballRot, float3 ballV, float3 ballW, int /*index*/,
                                 float /*deltaT*/) {
    PhysicsPosition = ballPos;
    rot = ballRot;
    localRotation = ballRot;
    localPosition = ballPos;
    v = ballV;
    w = ballW;
}

std::string BallListener::ToString() {
    sb.clear();
    // Prints position(), which includes parentPosition.
    sb.append("PhysicsPosition : ").append(detail::Fixed(position(), 7));
    sb.append(" v : ").append(detail::Fixed(v, 7));
    sb.append(" w : ").append(detail::Fixed(w, 7));
    return sb;
}

} // namespace Voru::Core::Physics
