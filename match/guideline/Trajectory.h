#pragma once

#include <memory>
#include <span>

#include "platform/engine/Component.h"
#include "platform/engine/LineRenderer.h"
#include "platform/math/Math.h"

// One drawn piece of the guide line: a line renderer whose material properties draw
// the background, the outline, the scrolling arrows and, on an object ball's permanent
// piece (isDeviated), the widening deviation cone. Colours go to the shared material
// (one per ball); scroll offsets and shape values to the renderer's own instance.
class Trajectory : public Engine::Component {
public:
    Trajectory() = default;
    // A copy finds the line renderer of its own object.
    Trajectory(const Trajectory& other)
        : Component(other), isDeviated(other.isDeviated), _positionCount(other._positionCount),
          startPos(other.startPos), endPos(other.endPos), simplifyTolerence(other.simplifyTolerence) {}

    Engine::LineRenderer* line();
    bool isDeviated = false; // the ball's permanent piece
    int _positionCount = 0;
    Engine::float4 startPos; // first and last point, w = 0
    Engine::float4 endPos;
    float simplifyTolerence = 0.001f;

    int positionCount();
    // Ignored when negative or unchanged.
    void SetPositionCount(int count);
    void SetStartWidth(float width);
    void SetEndWidth(float width);

    // Under the straight-piece rule switch only the ends of two or more points are set.
    void SetPositions(std::span<const Engine::float3> points);
    void Simplify();

    void SetBgColor(Engine::float4 c);
    void SetOutlineColor(Engine::float4 c);
    void SetMarkerColor(Engine::float4 c, float arrowAlphaMulti);
    void SetMarkerMaterial(std::shared_ptr<Engine::Material> m);

    void SetOffset(int ballId, float offset);
    void SetWidth(int ballId, float sWidth);
    // Alpha keys over the existing colour keys; nothing when the piece has no points.
    void SetFadeOut(bool needFadeIn, bool needFadeOut);

private:
    bool IsCone(int ballId) const { return isDeviated && ballId != 0; }
    float Length() const;
    Engine::LineRenderer* line_ = nullptr;
};
