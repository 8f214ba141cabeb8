/*
 * Runs a smooth curve through all its nodes by fitting a parabola to each run of three. Time along
 * a parabola is the straight distance between nodes, so time01 is first scaled by the total chord
 * length. Where two parabolas overlap, their average is used.
 */
#include "physics/curves/QuadraticCurve.h"

#include "physics/detail/CurveMath.h"

namespace Mechanics {

using Engine::float3;

// line2 extends the line through node1 and node2 to t2; a is fitted to how far node3 lies off it.
// Neighbouring nodes must differ, because their distances are divisors.
void QuadraticCurve::GetABC(float time0, float3 node1, float3 node2, float3 node3, float3& a, float3& b, float3& c) {
    float t0 = time0;
    float t1 = t0 + Engine::length(node1 - node2);
    float t2 = t1 + Engine::length(node2 - node3);
    float3 line2 = (node1 * t1 + (node2 - node1) * t2 - node2 * t0) / (t1 - t0);
    a = (node3 - line2) / ((t2 - t0) * (t2 - t1));
    b = (node2 - node1) / (t1 - t0) - a * (t0 + t1);
    c = (node1 * t1 - node2 * t0) / (t1 - t0) + a * t0 * t1;
}

float3 QuadraticCurve::CalculateValue(float time0, float time, float3 node1, float3 node2, float3 node3) {
    if (time < time0 || time > time0 + Engine::length(node1 - node2) + Engine::length(node2 - node3)) {
        return {};
    }
    float3 a, b, c;
    GetABC(time0, node1, node2, node3, a, b, c);
    return a * (time * time) + b * time + c;
}

float3 QuadraticCurve::CalculateValue(float time01, std::span<const float3> nodes) {
    size_t n = nodes.size();
    if (n == 0) {
        return {};
    }
    if (n == 1) {
        return nodes[0];
    }
    if (n == 2) {
        return detail::Lerp(nodes[0], nodes[1], time01);
    }
    float total = CalculateLength(nodes);
    float s = total * time01;
    float first = Engine::length(nodes[1] - nodes[0]);
    // Only the first parabola covers this stretch.
    if (n == 3 || s <= first) {
        return CalculateValue(0.0f, s, nodes[0], nodes[1], nodes[2]);
    }
    float last = Engine::length(nodes[n - 1] - nodes[n - 2]);
    if (s >= total - last) {
        float beforeLast = Engine::length(nodes[n - 2] - nodes[n - 3]);
        return CalculateValue(total - last - beforeLast, s, nodes[n - 3], nodes[n - 2], nodes[n - 1]);
    }
    float3 sum{};
    float d = 0.0f;
    // Parabolas whose span does not contain s add zero. With four nodes one unit apart, s = 1.5
    // lies in [0, 2] and [1, 3], so two values are summed and then halved.
    for (size_t j = 0; j + 2 < n; ++j) {
        sum += CalculateValue(d, s, nodes[j], nodes[j + 1], nodes[j + 2]);
        d += Engine::length(nodes[j + 1] - nodes[j]);
    }
    return sum * 0.5f;
}

float QuadraticCurve::CalculateLength(std::span<const float3> nodes) {
    float sum = 0.0f;
    for (size_t i = 1; i < nodes.size(); ++i) {
        sum += Engine::length(nodes[i] - nodes[i - 1]);
    }
    return sum;
}

float QuadraticCurve::CalculateLength(int smoothDivisions, std::span<const float3> nodes) {
    if (nodes.size() < 2) {
        return 0.0f;
    }
    float h = detail::LengthStep(smoothDivisions, nodes.size());
    float sum = 0.0f;
    // The bound keeps t + h from passing 1, where three or more nodes would give a zero point and
    // a false chord.
    for (float t = 0.0f; t < 1.0f - h; t += h) {
        sum += Engine::length(CalculateValue(t, nodes) - CalculateValue(t + h, nodes));
    }
    return sum;
}

} // namespace Mechanics
