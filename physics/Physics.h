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

    // ---- Contact tests and responses (the reference one-at-a-time forms) ----------------
    // Each test returns true, writing its time and id, only for a contact strictly
    // earlier than the time passed in: give every test of a step the same time
    // variable and the earliest contact wins, the first tested on a tie. Times are
    // seconds from the step start and may be negative for an overlap.

    // Segment dian1 -> dian2, active on the side where cross(d, direction) <= 0.
    bool CheckBoundary(float2 dian1, float2 dian2, int boundaryid, float3 PhysicsPosition, float3 v,
                       float& collide_time, int& nid, float dt);
    // Cushion end point, hit from inside the wedge of its two edge directions.
    bool CheckCorner(float3 v, float3 PhysicsPosition, float2 cornerposition, float2 cornervector1,
                     float2 cornervector2, int cornerid, float& collidetime, int& cid, float dt);
    // Two balls; ballId goes into pid, ballid1 and ballid2 only into the log.
    bool CheckBallCollide(float3 ball1_PhysicsPosition, float3 ball1_v, float3 ball2_PhysicsPosition, float3 ball2_v,
                          int ballId, float& collide_time, int& pid, float dt, int ballid1, int ballid2);
    // Pocket capture; p1 and p3 are the mouth points. May move the ball back onto its
    // line of motion inside the hole.
    bool InHole(float2 p1, float2 p3, float3 holeCenter, float holeRadius, float3& PhysicsPosition, float3 v);
    // The velocity of a ball entering a pocket: unchanged, or the same speed aimed at
    // the hole centre. p2, p4 and dt are not used.
    float3 FixInHoleVelocity(float2 p1, float2 p2, float2 p3, float2 p4, float3 center, float3 v,
                             float3 PhysicsPosition, float dt);
    // Out: outer cushion (boundary restitution and friction) or pocket jaw (in-boundary ones).
    void RealCollideBoundary(float2 dian1, float2 dian2, bool Out, float3& PhysicsPosition, float3& v, float3& w,
                             quaternion& rot, float collide_time, bool needRotInfo);
    void RealCollideCorner(float3& v, float3& w, quaternion& rot, float3& PhysicsPosition, float2 cornerposition,
                           float collidetime, float dt, bool needRotInfo);
    // Ball 1 strikes ball 2. IsMyTurn, id1 and id2 are not used.
    void RealBallCollide(float3& ball1_PhysicsPosition, float3& ball1_v, float3& ball1_w, quaternion& ball1_rot,
                         float3& ball2_PhysicsPosition, float3& ball2_v, float3& ball2_w, quaternion& ball2_rot,
                         bool IsMyTurn, bool IsFirstShot, float collide_time, bool isTargetBall, int id1, int id2,
                         bool needRotInfo);
    // Guide velocity of a ball on a pocket track, into vtrack and wtrack.
    void Ontrack(float xtrack, float ztrack, int inhole, float3 PhysicsPosition);

    // Scratch of the contact tests and responses: the last contact, for the log and the
    // scripts. Nothing carries from one call to the next.
    float2 dian1dian2, qiedian, colliderorient;
    float juli = 0.0f, nowjuli = 0.0f, m1 = 0.0f, m2 = 0.0f, t = 0.0f, t1 = 0.0f, t2 = 0.0f;
    float cor = 0.0f, miucorner = 0.0f, energylostwall = 0.0f;
    double v1n = 0.0, v1t = 0.0, w1n = 0.0, w1t = 0.0, v1n1 = 0.0, v1t1 = 0.0, w1t1 = 0.0;
    double v2n = 0.0, v2t = 0.0, w2n = 0.0, w2t = 0.0, v2n1 = 0.0, v2t1 = 0.0, w2t1 = 0.0;
    double bianhua = 0.0, xishu1 = 0.0, xishu2 = 0.0;
    float CosAlpha = 0.0f, SinAlpha = 0.0f, QiuJuLi = 0.0f, dist = 0.0f, ax = 0.0f, ay = 0.0f, a = 0.0f;
    float3 vtrack, wtrack;
    float2 dis, bp1, bp3, f2v, normalV, project;

private:
    Physics() = default;
    std::int64_t Next(std::int64_t r) const;
    bool Logging() const { return EnableLog && NeedLog; }
};

} // namespace Voru::Core::Physics
