/*
 * Turns a cue strike into starting velocities and moves a ball through slide, roll and rest one
 * step at a time. Shot fills v and w, and NormalPhysics then updates them together with the
 * position on each call. AdvancePhysics takes the position from a quadratic in the step count
 * instead and records the state as it goes. One instance holds the switches, the random sequence
 * and the intermediate vectors of a step, so calls on it must not overlap. The order of the float
 * operations is part of the result.
 */
#include "physics/Physics.h"

#include <cmath>
#include <string>

#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/detail/LogFormat.h"
#include "physics/detail/Truncate.h"
#include "platform/engine/LogBuffers.h"

namespace Voru::Core::Physics {

using Engine::float2;
using Engine::float3;
using Engine::quaternion;
using P = PhysicsStaticParams;

namespace {
constexpr const char* kTag = "Percision";
using detail::F9;
using detail::T;
} // namespace

Physics& Physics::Instance() {
    static Physics instance;
    return instance;
}

// Replaces switches and ids only; the random sequence and the deviation values carry over.
void Physics::init1(bool round, bool physics, bool snooker, bool playWithAi, int roomId, bool physics2) {
    Round_Switch = round;
    Physics_Switch = physics;
    TypeIsSnooker = snooker;
    PlayWithAi = playWithAi;
    RoomID = roomId;
    Physics_Switch2 = physics2;
}

// Any 64-bit seed is accepted: the product wraps as two's complement instead of
// overflowing, and % keeps the dividend's sign.
std::int64_t Physics::Next(std::int64_t r) const {
    std::int64_t x = static_cast<std::int64_t>(static_cast<std::uint64_t>(r) * 10009u + 7u);
    return x % mol;
}

void Physics::rand() {
    randNow = Next(randNow);
}

float Physics::getRand(float min, float max) {
    rand();
    // With randNow at a quarter of mol, min 2 and max 6 give 3. A negative randNow, possible after
    // a negative seed, gives a value below min.
    return (max - min) * static_cast<float>(randNow) / static_cast<float>(mol) + min;
}

namespace {
// randNow is within +-mol here, so the narrowing is exact. The range is taken with
// 32-bit wrap; an empty range gives min instead of dividing by zero.
int IntDraw(std::int64_t r, int min, int max) {
    std::int32_t range = static_cast<std::int32_t>(static_cast<std::uint32_t>(max) - static_cast<std::uint32_t>(min));
    if (range == 0) {
        return min;
    }
    std::int32_t x = static_cast<std::int32_t>(r);
    // max itself is not drawn: r = 25 with min 3 and max 10 has range 7, remainder 4 and result 7.
    // Range -1 is handled apart because INT32_MIN % -1 overflows; the remainder would be 0 anyway.
    std::int32_t m = range == -1 ? 0 : x % range;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(m) + static_cast<std::uint32_t>(min));
}
} // namespace

int Physics::getRand(int min, int max) {
    rand();
    return IntDraw(randNow, min, max);
}

float Physics::getRandNow(float min, float max) {
    // randNow stays put, so repeated calls with the same bounds agree, and the next getRand with
    // those bounds returns this same value.
    tempRandNow = Next(randNow);
    return (max - min) * static_cast<float>(tempRandNow) / static_cast<float>(mol) + min;
}

int Physics::getRandNow(int min, int max) {
    tempRandNow = Next(randNow);
    return IntDraw(tempRandNow, min, max);
}

void Physics::Shot(float I, float x, float z, float phi, float2 cue, float deviation_, float3& v, float3& w,
                   float spin) {
    const float r_2 = P::r_2;
    const float Ip = T(I / 474.3243f);
    const float xp = T(x);
    const float zp = T(z);
    const float2 cp = T(cue);
    const float ph = T(phi);
    deviation = T(deviation_);

    const float2 n = Engine::normalizesafe(cp);
    const float2 np = T(n);

    const float cphi = static_cast<float>(std::cos(static_cast<double>(ph)));
    // cue.y drives x and cue.x drives z. v.y is not written and keeps the caller's value.
    v.x = T((Ip * cphi) * np.y);
    v.z = T((Ip * cphi) * np.x);

    // Negative when the tip offset lies outside the ball's radius; h is then 0 instead of the root
    // of a negative number.
    const float s = r_2 - zp * zp - xp * xp;
    const float h = s < 0.0f ? 0.0f : std::sqrt(s);
    const float sphi = static_cast<float>(std::sin(static_cast<double>(ph)));

    // r_2 * 0.4 is the moment of inertia of a solid sphere per unit mass. spin scales the whole of
    // w: 0 leaves it as struck, -1 removes it.
    const float F = ((spin + 1.0f) * Ip) / ((r_2 * 0.4f) * k);
    const float a = zp * cphi + h * sphi;
    const float side = -xp * sphi;
    w.x = F * (a * np.x + side * np.y);
    w.z = F * (side * np.x - a * np.y);
    w.y = ((Ip * -(1.0f + spin)) * cphi / ((r_2 * 0.4f) * k)) * -xp;
    w = T(w);

    if (Logging()) {
        Engine::LogBuffers::AppendLog(kTag, {"[Physics] Shot cue1 = ", detail::Fixed(cue, 9)});
        Engine::LogBuffers::AppendLog(kTag, {"[Physics] Shot cue2 = ", detail::Fixed(cp, 9)});
        Engine::LogBuffers::AppendLog(kTag, {"[Physics] Shot cueNormalized = ", detail::Fixed(n, 9)});
        Engine::LogBuffers::AppendLog(kTag, {"[Physics] Shot cueNormalized 2 = ", detail::Fixed(np, 9)});
        Engine::LogBuffers::AppendLog(kTag,
                                      {"[Physics] Shot after v = ", F9(v), " w ", F9(w), " I ", detail::Fixed(Ip, 9),
                                       " sintheta ", detail::Fixed(np.y, 9), " costheta ", detail::Fixed(np.x, 9)});
    }
}

// dt affects only the move and the rotation; friction and drag take a full step's worth on every
// call.
void Physics::NormalPhysics(float3& pos, float3& v, float3& w, quaternion& rot, float& moveDis, float dt,
                            bool needRotInf, int ID) {
    const float R = P::BallRadius;
    // Decided once from the incoming v, so a ball that stops during the step still gets its
    // closing log entry.
    const bool log = Logging() && (v.x != 0.0f || v.y != 0.0f || v.z != 0.0f);
    if (log) {
        Engine::LogBuffers::AppendLog(kTag, {"[Physics] NormalPhysics before ballID ", std::to_string(ID),
                                             " v = ", F9(v), " w ", F9(w), " pos ", F9(pos)});
    }

    const float3 p0 = pos;

    // Sliding velocity of the contact point.
    vv = T(float3{v.x + (R * w.z) * k, 0.0f, v.z - (w.x * R) * k});
    bool rolling = false;
    // vvEps is compared with a squared length. Clearing vv also makes the dot product below 0, so
    // the reversal cut is skipped.
    if (Engine::lengthsq(vv) < vvEps) {
        vv = float3{};
        rolling = true;
    }

    // Sliding friction over one full step, whatever dt is.
    const float3 n = Engine::normalizesafe(vv);
    const float f = P::slideFriction * -0.02066097f;
    const float c = constantphy;
    wnext = float3{w.x - (f * n.z) * c, w.y + 0.0f, w.z + (f * n.x) * c};
    vnext = v + (f * n) * P::PhyInterval;
    const float rR = R * k;
    vvnext = float3{vnext.x + wnext.z * rR, 0.0f, vnext.z - rR * wnext.x};
    if (log) {
        Engine::LogBuffers::AppendLog(kTag, {"[Physics] NormalPhysics vvnext ", F9(vvnext), " wnext ", F9(wnext),
                                             " radR ", detail::Fixed(rR, 9)});
    }

    // The contact-point velocity reverses inside the step: cut the change where it
    // reaches zero, so the ball ends the step exactly rolling.
    if (Engine::dot(vvnext, vv) < 0.0f) {
        if (std::fabs(vvnext.x) > 0.0f) {
            // Slide 3 before and -1 after gives r = 3, then 3 / 4: the slide crosses zero after
            // three quarters of the change, so only that part is applied.
            float r = vv.x / -vvnext.x;
            r = r / (r + 1.0f);
            vnext.x = v.x + r * (vnext.x - v.x);
            wnext.x = w.x + r * (wnext.x - w.x);
        }
        if (std::fabs(vvnext.z) > 0.0f) {
            float r = vv.z / -vvnext.z;
            r = r / (r + 1.0f);
            vnext.z = v.z + r * (vnext.z - v.z);
            wnext.z = w.z + r * (wnext.z - w.z);
        }
        vvnext = float3{};
        rolling = true;
    }
    v = vnext;
    w = wnext;

    if (rolling) {
        const float len = Engine::length(v);
        // Takes off no more than the speed itself, so the ball stops instead of reversing: with a
        // factor of 2, speed 3 drops to 1 and speed 1 to 0.
        const float d = len < P::rollMinusFactor ? len : P::rollMinusFactor; // the factor when len is NaN
        v = v - Engine::normalizesafe(v) * d;
        // Rolling without slipping ties w to v: this makes v.x + R * w.z * k zero, and the next
        // line does the same for z. The earlier w.x and w.z are discarded.
        w.z = -v.x / rR;
        w.x = v.z / rR;
        const float ay = std::fabs(w.y);
        w.y = w.y - Engine::sign(w.y) * (ay < P::rollWyMinusFactor ? ay : P::rollWyMinusFactor);
    }

    // Drag.
    float kv;
    float ky;
    const float vsq = Engine::lengthsq(v);
    // With the switch on, the slow drag needs both low speed and low horizontal spin; off, speed
    // alone decides and w.y always uses the slow value. The two settings give different paths.
    if (Physics_Switch) {
        const bool slow = vsq < P::sqrSleepV100 && w.x * w.x + w.z * w.z < P::sqrSleepW100;
        kv = slow ? 1.0f - P::slowrolldrag : 1.0f - P::rolldrag;
        ky = slow ? P::slowrolldragy : P::rolldragy;
    } else {
        const bool slow = vsq <= P::sqrSleepV100;
        kv = slow ? 1.0f - P::slowrolldrag : 1.0f - P::rolldrag;
        ky = P::slowrolldragy;
    }
    v = v * kv;
    w.x = kv * w.x;
    w.z = kv * w.z;
    w.y = (1.0f - ky) * (kv * w.y);

    pos = pos + v * dt;
    moveDis = Engine::length(pos - p0);

    // Sleep; a vertical spin above its threshold survives the stop.
    if (w.x * w.x + w.z * w.z < P::sqrSleepW2 && Engine::lengthsq(v) < P::sqrSleepV2) {
        v = float3{};
        w.x = 0.0f;
        w.z = 0.0f;
    }
    if (w.y * w.y < P::sqrSleepW2) {
        w.y = 0.0f;
    }

    if (needRotInf) {
        const quaternion q = quaternion::EulerXYZ(w * dt * k);
        rot = q * rot;
    }

    if (log) {
        Engine::LogBuffers::AppendLog(kTag, {"[Physics] NormalPhysics after ballID ", std::to_string(ID),
                                             " v = ", F9(v), " w ", F9(w), " pos ", F9(pos), " friction ", F9(f * n),
                                             " vnext ", F9(vnext), " vvnext ", F9(vvnext), " wnext ", F9(wnext),
                                             " isPure ", detail::Bool(rolling)});
    }
}

void Physics::CalculateDeviationParams(float perfectAngle, float maxAngle) {
    deviation_a = T(maxAngle);
    // Solves a * 0.05^b = perfectAngle for b, with a = maxAngle. Angles 0.1 and 2 have the ratio
    // 0.05 and give b = 1. Both must be nonzero and of the same sign.
    double b = std::log(static_cast<double>(perfectAngle) / static_cast<double>(deviation_a)) / std::log(0.05);
    deviation_b = T(static_cast<float>(b));
}

void Physics::AdvancePhysics(float ax, float bx, float cx, float az, float bz, float cz, int& t_advance,
                             float3 f_advance, float3& w, float3& v, float3& PhysicsPosition, quaternion* viewRotation,
                             std::span<float3> position, std::span<float3> V, std::span<float3> W, int i) {
    // Records the state before the step. A negative i turns into a huge index, so nothing is
    // written.
    const size_t idx = static_cast<size_t>(i);
    if (idx < position.size()) {
        position[idx] = PhysicsPosition;
    }
    if (idx < V.size()) {
        V[idx] = v;
    }
    if (idx < W.size()) {
        W[idx] = w;
    }
    ++t_advance;
    const float c = static_cast<float>(t_advance);
    // Evaluated from the start of the path, so position errors do not build up over steps. With ax
    // = 1, bx = 2, cx = 3, the second step gives 4 + 4 + 3 = 11. v and w, in contrast, are
    // accumulated.
    PhysicsPosition.x = c * bx + c * ax * c + cx;
    PhysicsPosition.z = c * bz + c * az * c + cz;
    v.x += f_advance.x * P::PhyInterval;
    v.y += f_advance.y * P::PhyInterval;
    v.z += f_advance.z * P::PhyInterval;
    w.x += f_advance.z * constantphy;
    w.z -= f_advance.x * constantphy;
    w = w * (1.0f - 4.0f * P::rolldrag);
    if (viewRotation != nullptr) {
        // Degrees, in world space, in the engine's z-x-y order.
        float3 euler{w.x * P::PhyInterval, -w.y * P::PhyInterval, -w.z * P::PhyInterval};
        *viewRotation = quaternion::EulerZXY(euler * k) * *viewRotation;
    }
}

} // namespace Voru::Core::Physics
