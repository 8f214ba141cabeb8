#pragma once

#include "ai/Quadratic.h"
#include "platform/math/Math.h"

namespace Voru::Core::Math {

// The curve maths of the curved-shot solver: builds a parabolic path from a start to an
// end point bulging sideways, tests it against the cushion lines and the balls, and
// works out the start velocity, spin and cue angles of the shot. Results stay in the
// fields for the caller to read: the roots of the last equation in tempf, tempf2,
// tempf3 (1000000 or 10000000 for "no root"), the start velocity in v_start, the start
// spin in w_start, the cue angles in theta1, theta2 and r.
//
// Single precision throughout except the quadratic discriminant and the cubic's
// coefficients, which are formed in double. The time step is the engine's fixed step;
// theta1 and r are drawn from the physics generator, so a search is repeatable.
class AIAssembly {
public:
    using float3 = Engine::float3;

    static constexpr float NoQuadraticRoot = 1000000.0f;
    static constexpr float NoCubicRoot = 10000000.0f;

    float3 v_fi, v_1, v_2, v_3, v_4, v_start, w_start;
    float tempf3 = 0.0f;
    float p = 0.0f;
    float q = 0.0f;
    float theta1 = 0.0f;
    float theta2 = 0.0f;
    float r = 0.0f;
    float tempf = 0.0f;
    float tempf2 = 0.0f;

    // Roots of a t^2 + b t + c = 0 in tempf (smaller for a > 0) and tempf2. A double
    // root is written to both; a = 0 gives the linear root in tempf.
    void SolveQuadratic(float a, float b, float c);
    // Real roots of t^3 + k t^2 + m t + n = 0 (Cardano) in tempf, tempf2, tempf3.
    void SolveThred(float k, float m, float n);
    // Sign-keeping cube root (exponent 0.3333333).
    static float Pow1div3(float a);
    // Fills Qua with the path from start to end that bulges sideways by h_1 at its middle
    // (positive: to the right of the direction of travel seen from above).
    void Quadratic(Math::Quadratic& Qua, float3 position_start, float h_1, float3 position_fi, float drag, float g);
    // The path reaches x = a, x = b, z = y1 or z = y2 for some 0 <= t <= Qua.t.
    bool CheckQuadraticCrossWall(const Math::Quadratic& Qua, float a, float b, float y1, float y2);
    // The path comes within squared distance d_2 of ballPos at a turning point of the
    // distance with 0 < t <= Qua.t.
    bool SolveQuadraticCrossBall(const Math::Quadratic& Qua, float3 ballPos, float d_2);
    // The squared plane distance from the path point at t to the ball is at most d_2;
    // the path point is left in p (x) and q (z).
    bool CalculateAnsSrqDistanceLittleThanD2(float t, const Math::Quadratic& Qua, float3 ballPos, float d_2);
    // Start velocity, spin and cue angles of the shot along that path.
    void GetVW(float3 position_start, float3 position_fi, float h_1, float drag, float g, float radius);

private:
    // v_1, side, v_2 and v_4 of a path; returns the side unit vector.
    float3 PathVectors(float3 position_start, float h_1, float3 position_fi);
    // A root of the quadratic lies in [0, tMax].
    bool RootInRange(float a, float b, float c, float tMax);
};

} // namespace Voru::Core::Math
