/*
 * Converts Bézier control points to power-basis coefficients and measures and inverts the curve's
 * arc length. Both Bézier factories go through CreateWithParams, which also fills TotalLength.
 * ConvertPathLengthToT then needs that total for its first guess and refines it with the two
 * quadrature methods, which sample the derivatives.
 */
#include "ui/motion/PathSpline.h"

#include <utility>

using Engine::float3;

namespace {
// An exponent of 0 gives 1 even for t = 0, so the constant term survives at the start of the
// curve.
float Power(float t, int e) {
    float r = 1.0f;
    for (int i = 0; i < e; ++i)
        r *= t;
    return r;
}
} // namespace

PathSpline PathSpline::CreateWithParams(std::vector<float3> coefficients) {
    PathSpline s;
    s.ParamsList = std::move(coefficients);
    // The quadrature reads ParamsList, so the coefficients must be in place first.
    s.TotalLength = s.GaussLengendrePathLength(1.0f);
    return s;
}

PathSpline PathSpline::CreateWithBezierControlPoints(float3 p0, float3 p1, float3 p2) {
    // Expanded Bernstein form, highest power first. In one dimension, points 0, 1, 4 give 2, 2, 0,
    // and 2t² + 2t is 4 at t = 1, the last point.
    return CreateWithParams({p0 - 2.0f * p1 + p2, 2.0f * p1 - 2.0f * p0, p0});
}

PathSpline PathSpline::CreateWithBezierControlPoints(float3 p0, float3 p1, float3 p2, float3 p3) {
    return CreateWithParams(
        {p3 + 3.0f * p1 - p0 - 3.0f * p2, 3.0f * p0 - 6.0f * p1 + 3.0f * p2, 3.0f * p1 - 3.0f * p0, p0});
}

float3 PathSpline::Evaluate(float t) const {
    const int n = static_cast<int>(ParamsList.size());
    float3 r{};
    for (int k = 0; k < n; ++k)
        r += ParamsList[static_cast<size_t>(k)] * Power(t, n - 1 - k);
    return r;
}

float3 PathSpline::GetDerivativeValue(float t) const {
    const int n = static_cast<int>(ParamsList.size());
    float3 r{};
    // The constant term drops out, so a list of one coefficient or none gives zero.
    for (int i = 1; i <= n - 1; ++i)
        r += ParamsList[static_cast<size_t>(i - 1)] * static_cast<float>(n - i) * Power(t, n - i - 1);
    return r;
}

float3 PathSpline::GetDerivative2Value(float t) const {
    const int n = static_cast<int>(ParamsList.size());
    float3 r{};
    for (int j = 1; j <= n - 2; ++j)
        r += ParamsList[static_cast<size_t>(j - 1)] * static_cast<float>((n - j) * (n - j - 1)) * Power(t, n - j - 2);
    return r;
}

float PathSpline::GaussLengendrePathLength(float t) const {
    const float half = t / 2.0f;
    float sum = 0.0f;
    // The nodes lie in [-1, 1]; half + x·half maps them onto [0, t], and the factor half after the
    // loop accounts for that change of scale.
    for (int i = 0; i < 5; ++i)
        sum += GaussWeight[i] * Engine::length(GetDerivativeValue(half + GaussX[i] * half));
    return half * sum;
}

// The divisor of the Newton step in ConvertPathLengthToT. At constant speed the second derivative
// is zero and the weights sum to 2, so the result is the speed itself.
float PathSpline::GaussLengendrePathLengthDerivative(float t) const {
    const float half = t / 2.0f;
    float sum = 0.0f;
    for (int i = 0; i < 5; ++i) {
        const float tau = half + GaussX[i] * half;
        sum += GaussWeight[i] *
               (Engine::length(GetDerivativeValue(tau)) + tau * Engine::length(GetDerivative2Value(tau))) * 0.5f;
    }
    return sum;
}

float PathSpline::ConvertPathLengthToT(float s) const {
    if (!(TotalLength > 0.0f))
        return 0.0f;
    // The first guess treats the speed as constant: length 5 of 10 starts at 0.5. The result is
    // not clamped to [0, 1].
    float t = s / TotalLength;
    for (int i = 0; i < NewtonIterationCount; ++i) {
        const float d = GaussLengendrePathLengthDerivative(t);
        if (d == 0.0f)
            break;
        t = t - (GaussLengendrePathLength(t) - s) / d;
    }
    return t;
}
