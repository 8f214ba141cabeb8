#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <string>

#include "physics/BallBase.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {

class PocketListener;

// The physics state of one ball. Each simulator and the playback component own a set
// of their own; positions are in the table plane with y = 0.
class BallListener : public BallBase {
public:
    using float2 = Engine::float2;
    using float3 = Engine::float3;
    using quaternion = Engine::quaternion;

    // Scale of normalizedVelocity.
    static inline float ballMaxVelocity = 7.0f;
    // Extra spin factor passed to every shot.
    static inline float spin = 0.0f;

    float3 PhysicsPosition;
    // Units per second.
    float3 v;
    // Degrees per second; x and z are the rolling axes, y the side spin.
    float3 w;
    quaternion rot;

    // Off the table (pocketed or out): no longer moved.
    bool ballIsOut = false;
    // A placeholder that is never moved or initialised.
    bool IsUnRealBall = false;
    bool IsInHoleing = false;
    // The pocket the ball went into; null / -1 when none. Observed, not owned.
    PocketListener* pocket = nullptr;
    int pocketId = -1;
    // Last shape hit; -2 after Init.
    int hitShapeId = -2;

    bool IsSleepLastFrameEnd = true;
    bool lastIsSleeping = true;
    // Stopped in this step.
    bool isMoveToStop = false;

    bool NeedCheckCollideBall = true;
    bool NeedCheckCollideBoundary = true;
    bool canCollideBall = false;
    bool canCollideBoundary = false;

    // Result of the last safe-area test: inside, nearest pocket, up to two sides to test.
    bool IsInSafeArea = false;
    int NearestPocketIndex = -1;
    std::array<int, 2> NearestBoardIndex{};

    float3 HitPocketVelocity;
    float InHoleFrameTime = 0.0f;
    // Contact flags of the shot: hit a ball, a cushion corner, a cushion.
    bool pengball = false;
    bool pengj = false;
    bool pengb = false;
    // Distance moved in the last step.
    float frameMoveDistance = 0.0f;

    float3 DefaultLocalPosition;
    float3 DefaultPhysicsPosition;

    // View-side transform values; localPosition equals PhysicsPosition after every step.
    float3 localPosition;
    quaternion localRotation;
    float3 parentPosition;

    // Kept for the aim-line display.
    float vLast = 0.0f;
    float3 lastPostion;
    float3 lastTrajectoryPos;
    float showInk = 0.0f;

    // Captures the default positions and refreshes the physics constant constantphy.
    void Init();
    void ResetPosition();

    // Strikes this ball; fromServer is not used here.
    void Shot(float I, float x, float z, float phi, float2 cue, float deviation, bool fromServer);

    // One step of free motion; nothing when out or unreal.
    void PhysicsUpdate(float dt, bool needRotInfo);
    // Playback setter; index and deltaT are ignored.
    void PhysicsUpdate(float3 ballPos, quaternion ballRot, float3 ballV, float3 ballW, int index, float deltaT);

    // v.x, v.z and all of w exactly zero (v.y ignored). With needCompare, also
    // isMoveToStop = "stopped since the last comparison".
    bool IsSleeping(bool needCompare) {
        // Each component == 0 (either zero), as one test of the bits without their signs.
        const std::uint32_t bits = std::bit_cast<std::uint32_t>(v.x) | std::bit_cast<std::uint32_t>(v.z) |
                                   std::bit_cast<std::uint32_t>(w.x) | std::bit_cast<std::uint32_t>(w.z) |
                                   std::bit_cast<std::uint32_t>(w.y);
        const bool sleeping = (bits & 0x7fffffffu) == 0u;
        if (needCompare) {
            isMoveToStop = sleeping && lastIsSleeping != sleeping;
            lastIsSleeping = sleeping;
        }
        IsSleepLastFrameEnd = sleeping;
        return sleeping;
    }

    float3 normalizedVelocity() const { return v / ballMaxVelocity; }
    quaternion QuaRot() const { return rot; }
    float3 VecPhysicsPosition() const { return PhysicsPosition; }
    void VecPhysicsPosition(float3 p) { PhysicsPosition = p; }
    float3 VecV() const { return v; }
    void VecV(float3 value) { v = value; }
    float3 ParentPosition() const { return parentPosition; }
    void ParentPosition(float3 p) { parentPosition = p; }
    float3 position() const { return parentPosition + localPosition; }
    void position(float3 value) { localPosition = value - parentPosition; }

    // "PhysicsPosition : (..) v : (..) w : (..)", seven decimals.
    std::string ToString();

private:
    std::string sb;
};

} // namespace Voru::Core::Physics
