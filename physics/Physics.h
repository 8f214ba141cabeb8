#pragma once

// The process-wide deterministic ball simulation: the shared seeded generator, the
// variant switches, the aim deviation curve, the strike (Shot) and one step of free
// motion of one ball (NormalPhysics). Single precision in the order written, with
// FloatTruncation exactly where the step puts it; main thread only.

#include <cstdint>
#include <span>

#include "platform/math/Math.h"

namespace Voru::Core::Physics {

class Physics {
public:
    using float2 = Engine::float2;
    using float3 = Engine::float3;
    using quaternion = Engine::quaternion;

    // pi/180 as a float.
    static constexpr float k = 0.017453292f;

    static Physics& Instance();

    // Master switch of the physics log ("Percision" buffer).
    static inline bool EnableLog = false;
    // Log switch of the current shot (on for the recorded shot, off for previews).
    bool NeedLog = false;

    // Squared-length and magnitude threshold of the contact tests.
    float eps = 1e-8f;
    // Squared sliding speed of the contact point below which a ball rolls.
    float vvEps = 1e-8f;

    bool Round_Switch = false;
    // Drag rule of the free step and the corner friction.
    bool Physics_Switch = false;
    // Sign of the spin decomposition and the corner spin transfer.
    bool Physics_Switch2 = false;
    // Draws the cushion restitution twice.
    bool TypeIsSnooker = false;
    bool PlayWithAi = false;
    int RoomID = 0;

    // Generator state (the seed) and modulus.
    std::int64_t randNow = 0;
    int mol = 1000000007;
    // Last look-ahead value.
    std::int64_t tempRandNow = 0;
    // Seed of the aim-line preview after the last shot.
    std::int64_t randSeedAfterShot = 0;

    // Aim deviation of the current shot (truncated), and the curve a * |d|^b degrees.
    float deviation = 0.0f;
    float deviation_a = 0.0f;
    float deviation_b = 0.0f;

    // Spin change per unit of friction acceleration in one step; set by BallListener::Init.
    float constantphy = 0.0f;

    // Free values for the scripts.
    float tempf = 0.0f, tempf1 = 0.0f, tempf2 = 0.0f, tempf3 = 0.0f;

    // Scratch of NormalPhysics, kept for the log.
    float3 vv, vnext, wnext, vvnext;

    void init1(bool Round_Switch, bool Physics_Switch, bool TypeIsSnooker, bool PlaywithAi, int RoomID,
               bool Physics_Switch2);

    void setSeed(std::int64_t p) { randNow = p; }
    std::int64_t getSeed() const { return randNow; }

    // randNow = (randNow * 10009 + 7) mod 1000000007, remainder with the dividend's sign.
    void rand();
    // Advance, then (max - min) * randNow / mol + min in float.
    float getRand(float min, float max);
    // Advance, then randNow mod (max - min) + min; max == min gives min.
    int getRand(int min, int max);
    // The next draw without advancing (the value goes to tempRandNow).
    float getRandNow(float min, float max);
    int getRandNow(int min, int max);

    // The cue strike: I impulse, x and z tip offsets (table units), phi elevation
    // (radians), cue = (cos t, sin t) aim, deviation aim error, spin extra factor.
    void Shot(float I, float x, float z, float phi, float2 cue, float deviation, float3& v, float3& w, float spin);

    // One step of free motion of one ball over dt: sliding with friction, rolling,
    // drag, move, sleep and (when needRotInf) rotation.
    void NormalPhysics(float3& PhysicsPosition, float3& v, float3& w, quaternion& rot, float& moveDis, float dt,
                       bool needRotInf, int ID);

    void CalculateDeviationParams(float perfectAngle, float maxAngle);

    // A scripted path step: records the state into position/V/W[i], then moves along a
    // quadratic in step counts. viewRotation, when given, is turned in world space by
    // the spin over one step.
    void AdvancePhysics(float ax, float bx, float cx, float az, float bz, float cz, int& t_advance, float3 f_advance,
                        float3& w, float3& v, float3& PhysicsPosition, quaternion* viewRotation,
                        std::span<float3> position, std::span<float3> V, std::span<float3> W, int i);

    static float LengthSqXz(float3 v) { return v.x * v.x + v.z * v.z; }
    static float CrossV22(float2 a, float2 b) { return a.y * b.x - a.x * b.y; }

    // The contact tests and responses, with their scratch fields, extend this class.

private:
    Physics() = default;
    std::int64_t Next(std::int64_t r) const;
    bool Logging() const { return EnableLog && NeedLog; }
};

} // namespace Voru::Core::Physics
