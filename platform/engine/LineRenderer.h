#pragma once

// A polyline renderer's state as the game sets it: the points, the width along the
// line (a curve over 0..1 times a multiplier), the colour gradient and the material
// inherited from Renderer. Nothing draws it; tests read it back.

#include <span>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Gradient.h"
#include "platform/engine/Renderer.h"
#include "platform/math/Math.h"

namespace Engine {

class LineRenderer : public Renderer {
public:
    LineRenderer() = default;
    LineRenderer(const LineRenderer&) = default;

    int positionCount() const { return static_cast<int>(positions_.size()); }
    // Grows with zero points or drops the last ones; a negative count is taken as 0.
    void SetPositionCount(int count);
    // Sets the count to the number of points and takes them all.
    void SetPositions(std::span<const float3> points);
    // Points outside 0..positionCount-1 are ignored (set) or zero (get).
    void SetPosition(int index, float3 point);
    float3 GetPosition(int index) const;
    const std::vector<float3>& positions() const { return positions_; }

    // The width at the ends: the curve's value there times the multiplier. Setting one
    // end makes the curve a straight line between the two ends.
    float startWidth() const { return widthCurve.Evaluate(0.0f) * widthMultiplier; }
    float endWidth() const { return widthCurve.Evaluate(1.0f) * widthMultiplier; }
    void SetStartWidth(float width);
    void SetEndWidth(float width);

    AnimationCurve widthCurve{{{0.0f, 1.0f}, {1.0f, 1.0f}}};
    float widthMultiplier = 1.0f;
    Gradient colorGradient;

    // Drops points that lie within tolerance of the line through their neighbours
    // kept (Ramer-Douglas-Peucker); the ends always stay.
    void Simplify(float tolerance);

private:
    void SetEnds(float start, float end);
    std::vector<float3> positions_;
};

} // namespace Engine
