#pragma once

// Moves a transform from its start to a target along a short Bézier path shaped by one or
// two path points (u along the start-target line, v across it, both in units of the line's
// length in the x-y plane; mirrored to the axis of symmetry's side).

#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/timeline/Playable.h"
#include "platform/math/Math.h"

class MoveAnimBehaviour : public Engine::PlayableBehaviour {
public:
    Engine::Ref<Engine::GameObject> moveTran;
    Engine::Ref<Engine::GameObject> targetTran;
    Engine::float3 targetOffset{};
    std::vector<Engine::float2> pathPoints;
    // Seconds; at or below 0 the move jumps to its end.
    float duration = 2.0f;
    Engine::AnimationCurve curve;
    bool useSpeed = false;
    Engine::float2 axisOfSymmetry{};
    // Control points, built on first use.
    std::vector<Engine::float3> path;
    float recordTime = 0.0f;
    Engine::float3 startPos{};

    void MoveAnim(double c);
    // The path's control points from a start and a target.
    static std::vector<Engine::float3> BuildPath(Engine::float3 start, Engine::float3 target,
                                                 const std::vector<Engine::float2>& points, Engine::float2 axis);
    // The point at p on a path of three or four points; none for other counts.
    static bool Evaluate(const std::vector<Engine::float3>& path, float p, Engine::float3& out);

    void ProcessFrame(Engine::Playable& playable, Engine::Object* playerData) override;
};
