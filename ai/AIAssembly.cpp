/*
 * Models a curved shot as a parabola in the table plane and derives the velocity and spin that
 * start it. PathVectors lays out the chord and the sideways direction, Quadratic turns them into
 * coefficients, and the wall and ball tests look for a root within the path's duration. Roots are
 * handed over in tempf, tempf2 and tempf3, with p and q as scratch, so a result must be read
 * before the next call overwrites it. GetVW rebuilds the path vectors itself and needs no earlier
 * Quadratic call.
 */
#include "ai/AIAssembly.h"

#include <cmath>

#include "physics/Physics.h"
#include "platform/engine/PhysicsWorld.h"

namespace Voru::Core::Math {

using Engine::float3;

namespace {

constexpr float Pi = 3.1415927f;
constexpr float Sqrt3 = 1.7320499420166f;

// Single-precision maths as the game computes it: in double, rounded.
float PowF(float a, float b) {
    return static_cast<float>(std::pow(static_cast<double>(a), static_cast<double>(b)));
}
float SqrtF(float a) {
    return static_cast<float>(std::sqrt(static_cast<double>(a)));
}

// Unit vector, zero when shorter than 0.00001.
float3 Normalized(float3 v) {
    const float l = Engine::length(v);
    return l > 0.00001f ? v / l : float3{};
}

float Dt() {
    return Engine::PhysicsWorld::fixedDeltaTime();
}

} // namespace

void AIAssembly::SolveQuadratic(float a, float b, float c) {
    if (a == 0.0f) {
        // A straight path along this axis: one crossing, or none.
        tempf = b != 0.0f ? -c / b : NoQuadraticRoot;
        tempf2 = NoQuadraticRoot;
        return;
    }
    // The products are formed in double because b * b and 4ac can nearly cancel. With a = 1, b =
    // -5, c = 6, D is 1 and the roots are 2 and 3; with a negative a the larger root lands in
    // tempf.
    const double D =
        static_cast<double>(b) * static_cast<double>(b) - 4.0 * static_cast<double>(a) * static_cast<double>(c);
    if (D < 0.0) {
        tempf = NoQuadraticRoot;
        tempf2 = NoQuadraticRoot;
    } else if (D > 0.0) {
        const double sq = std::sqrt(D);
        const double twoA = static_cast<double>(2.0f * a);
        tempf = static_cast<float>((-static_cast<double>(b) - sq) / twoA);
        tempf2 = static_cast<float>((sq - static_cast<double>(b)) / twoA);
    } else {
        // The double root is both roots: no value of an earlier equation survives.
        tempf = -b / (2.0f * a);
        tempf2 = tempf;
    }
}

float AIAssembly::Pow1div3(float a) {
    // std::pow gives NaN for a negative base with a fractional exponent, so the sign is taken off
    // and put back: -8 gives about -2.
    return a < 0.0f ? -PowF(-a, 0.3333333f) : PowF(a, 0.3333333f);
}

void AIAssembly::SolveThred(float k, float m, float n) {
    // Substituting t = y - k/3 removes the squared term and leaves y^3 + p y + q = 0, which is why
    // the roots below subtract s again.
    const float s = k / 3.0f;
    p = m - k * k / 3.0f;
    q = 2.0f * s * s * s - s * m + n;
    const float p3 = p / 3.0f;
    const float q2 = q / 2.0f;
    const float delta = p3 * p3 * p3 + q2 * q2;
    const float u = -q / 2.0f;
    if (delta > 0.0f) {
        const float sd = SqrtF(delta);
        tempf = Pow1div3(u + sd) + Pow1div3(u - sd) - s;
        tempf2 = NoCubicRoot;
        tempf3 = NoCubicRoot;
    } else if (delta < 0.0f) {
        // Three distinct real roots would need cube roots of complex numbers, so they are formed
        // from a polar radius and angle instead.
        const float phi =
            static_cast<float>(std::atan2(static_cast<double>(SqrtF(-delta)), static_cast<double>(u))) / 3.0f;
        const float rho = PowF(u * u - delta, 1.0f / 6.0f);
        const float c = static_cast<float>(std::cos(static_cast<double>(phi)));
        const float si = static_cast<float>(std::sin(static_cast<double>(phi)));
        tempf = 2.0f * rho * c - s;
        tempf2 = -(Sqrt3 * rho * si + rho * c) - s;
        tempf3 = (Sqrt3 * rho * si + rho * c) - 2.0f * rho * c - s;
        p = rho;
        q = phi;
    } else {
        const float c = Pow1div3(u);
        tempf = -c - s;
        tempf2 = 2.0f * c - s;
        tempf3 = NoCubicRoot;
    }
}

float3 AIAssembly::PathVectors(float3 position_start, float h_1, float3 position_fi) {
    v_1 = position_fi - position_start;
    const float b = Engine::length(float3{v_1.x, 0.0f, v_1.z});
    // A quarter turn of the flattened chord: travel along +z gives side +x. Coinciding plane
    // positions give a zero side.
    const float3 side = b > 0.00001f ? float3{v_1.z / b, 0.0f, -v_1.x / b} : float3{};
    v_2 = v_1 / 2.0f + side * h_1;
    v_4 = side * h_1;
    return side;
}

void AIAssembly::Quadratic(Math::Quadratic& Qua, float3 position_start, float h_1, float3 position_fi, float drag,
                           float g) {
    PathVectors(position_start, h_1, position_fi);
    const float dt = Dt();
    const float e = drag * g;
    // Duration in fixed steps, not seconds. With h_1 = 1, drag * g = 2 and dt = 0.02 it is 100,
    // and the sideways start speed is 2; the offset is then 2 - 1 = 1 at step 50 and 0 again at
    // step 100. n carries the sign of h_1, hence the fabs here. h_1 and drag * g must be non-zero.
    Qua.t = SqrtF(8.0f * std::fabs(h_1) / (e * dt * dt));
    const float3 n = Normalized(v_4);
    const float3 u = Normalized(v_1);
    v_start = n * dt * e * Qua.t / 2.0f + u * Engine::length(v_1) / (Qua.t * dt);
    const float a = -0.5f * drag * g * dt * dt;
    Qua.ax = a * n.x;
    Qua.bx = v_start.x * dt;
    Qua.cx = position_start.x;
    Qua.az = a * n.z;
    Qua.bz = v_start.z * dt;
    Qua.cz = position_start.z;
}

bool AIAssembly::RootInRange(float a, float b, float c, float tMax) {
    SolveQuadratic(a, b, c);
    return (tempf >= 0.0f && tempf <= tMax) || (tempf2 >= 0.0f && tempf2 <= tMax);
}

bool AIAssembly::CheckQuadraticCrossWall(const Math::Quadratic& Qua, float a, float b, float y1, float y2) {
    return RootInRange(Qua.ax, Qua.bx, Qua.cx - a, Qua.t) || RootInRange(Qua.ax, Qua.bx, Qua.cx - b, Qua.t) ||
           RootInRange(Qua.az, Qua.bz, Qua.cz - y1, Qua.t) || RootInRange(Qua.az, Qua.bz, Qua.cz - y2, Qua.t);
}

bool AIAssembly::SolveQuadraticCrossBall(const Math::Quadratic& Qua, float3 ballPos, float d_2) {
    const double ax = Qua.ax, bx = Qua.bx, az = Qua.az, bz = Qua.bz;
    const double dx = static_cast<double>(Qua.cx) - static_cast<double>(ballPos.x);
    const double dz = static_cast<double>(Qua.cz) - static_cast<double>(ballPos.z);
    const double A = 2.0 * (ax * ax + az * az);
    if (A == 0.0) {
        return false; // not a curve: no turning point of the distance
    }
    // The cubic is the derivative of the squared distance to the ball, scaled so that t^3 has
    // factor 1. Its roots are the turning points; the two ends of the path are not tested.
    const double k = 3.0 * (ax * bx + az * bz) / A;
    const double m = (bx * bx + bz * bz + 2.0 * (ax * dx + az * dz)) / A;
    const double n = (bx * dx + bz * dz) / A;
    SolveThred(static_cast<float>(k), static_cast<float>(m), static_cast<float>(n));
    const float roots[3] = {tempf, tempf2, tempf3};
    for (float t : roots) {
        if (t > 0.0f && t <= Qua.t && CalculateAnsSrqDistanceLittleThanD2(t, Qua, ballPos, d_2)) {
            return true;
        }
    }
    return false;
}

bool AIAssembly::CalculateAnsSrqDistanceLittleThanD2(float t, const Math::Quadratic& Qua, float3 ballPos, float d_2) {
    p = Qua.ax * t * t + Qua.bx * t + Qua.cx;
    q = Qua.az * t * t + Qua.bz * t + Qua.cz;
    const float dx = p - ballPos.x;
    const float dz = q - ballPos.z;
    return dx * dx + dz * dz <= d_2;
}

void AIAssembly::GetVW(float3 position_start, float3 position_fi, float h_1, float drag, float g, float radius) {
    PathVectors(position_start, h_1, position_fi);
    const float3 n = Normalized(v_4);
    const float3 u = Normalized(v_1);
    const float dt = Dt();
    // Equals the duration from Quadratic, since 2 * sqrt(2x) is sqrt(8x).
    const float T = 2.0f * SqrtF(2.0f * std::fabs(h_1) / (drag * g * dt * dt));
    v_start = n * dt * drag * g * T / 2.0f + u * Engine::length(v_1) / (T * dt);
    tempf = radius * 3.14f / 180.0f;
    v_fi = v_start - n * (T / 0.1f * dt * drag * g);
    const float C = tempf * 0.4f;
    w_start = float3{(v_start.z - 1.4f * v_fi.z) / C, 0.0f, (1.4f * v_fi.x - v_start.x) / C};
    Physics::Physics& phy = Physics::Physics::Instance();
    // Drawn before r; swapping the two draws would change both values for a given seed. theta1 is
    // in degrees, theta2 comes out in radians.
    theta1 = static_cast<float>(phy.getRand(45, 90));
    theta2 = static_cast<float>(std::atan(static_cast<double>(
        std::fabs(h_1) * 22.38f / static_cast<float>(std::tan(static_cast<double>(theta1 * Pi / 180.0f))) /
        Engine::length(v_1))));
    r = phy.getRand(0.7f * radius, radius);
}

} // namespace Voru::Core::Math
