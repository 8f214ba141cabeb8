#pragma once

// A polynomial space curve P(t) = Σ ParamsList[k] t^(n-1-k) (coefficients highest power
// first), with its arc length by 5-point Gauss-Legendre quadrature and the inverse (the t
// at a path length) by Newton steps.

#include <vector>

#include "platform/math/Math.h"

class PathSpline {
public:
    std::vector<Engine::float3> ParamsList;
    // Length over t in [0, 1].
    float TotalLength = 0.0f;

    static constexpr float GaussWeight[5] = {0.5688889f, 0.4786287f, 0.4786287f, 0.2369269f, 0.2369269f};
    static constexpr float GaussX[5] = {0.0f, -0.5384693f, 0.5384693f, -0.9061798f, 0.9061798f};
    static constexpr int NewtonIterationCount = 4;

    static PathSpline CreateWithParams(std::vector<Engine::float3> coefficients);
    static PathSpline CreateWithBezierControlPoints(Engine::float3 p0, Engine::float3 p1, Engine::float3 p2);
    static PathSpline CreateWithBezierControlPoints(Engine::float3 p0, Engine::float3 p1, Engine::float3 p2,
                                                    Engine::float3 p3);

    Engine::float3 Evaluate(float t) const;
    Engine::float3 GetDerivativeValue(float t) const;
    Engine::float3 GetDerivative2Value(float t) const;
    float GaussLengendrePathLength(float t) const;
    float GaussLengendrePathLengthDerivative(float t) const;
    // The t at path length s. A curve of no length gives 0; a Newton step with a zero
    // derivative ends the steps.
    float ConvertPathLengthToT(float s) const;
    Engine::float3 EvaluateS(float s) const { return Evaluate(ConvertPathLengthToT(s)); }
};
