/*
 * Builds and plays timeline moves along Bézier paths. CreatePlayable copies a clip's settings into
 * a behaviour, whose ProcessFrame hands the playable's time to MoveAnim. MoveAnim builds the
 * control points when it first needs them, eases the time through the curve and sets the position.
 * The track's mixer calls the same MoveAnim with time 0 for inputs of weight 0, so both routes
 * share one cached path.
 */
#include "ui/motion/MoveAnimTrack.h"

#include <memory>

#include "platform/engine/Transform.h"
#include "ui/motion/MoveAnimBehaviour.h"
#include "ui/motion/MoveAnimClip.h"
#include "ui/motion/MoveAnimMixerBehaviour.h"

using Engine::float2;
using Engine::float3;

// Each point is start + u·d + v·(d turned 90° left), with d the start-target line; z follows u
// alone. From (0, 0) to (10, 0), the point (0.5, 0.2) gives (5, 2).
std::vector<float3> MoveAnimBehaviour::BuildPath(float3 s, float3 t, const std::vector<float2>& points, float2 axis) {
    const float3 d = t - s;
    float g = 1.0f;
    if (Engine::dot(axis, axis) >= 0.00001f * 0.00001f) {
        const float2 a = Engine::normalizesafe(axis);
        // The sign of the cross product tells which side of the line the axis points to, and a
        // positive v bends that way. With axis (0, -1) the point above becomes (5, -2). A
        // near-zero axis skips this and keeps the left side.
        g = d.x * a.y - a.x * d.y < 0.0f ? -1.0f : 1.0f;
    }
    std::vector<float3> out;
    out.reserve(points.size() + 2);
    out.push_back(s);
    for (const float2& p : points) {
        const float m = g * p.y;
        out.push_back({s.x + d.x * p.x - d.y * m, s.y + d.y * p.x + d.x * m, s.z + d.z * p.x});
    }
    out.push_back(t);
    return out;
}

// Bernstein form of the quadratic and cubic Bézier curve. The counts 3 and 4 stand for one and two
// path points plus both ends; with other counts MoveAnim leaves the object where it is.
bool MoveAnimBehaviour::Evaluate(const std::vector<float3>& path, float p, float3& out) {
    const float u = 1.0f - p;
    if (path.size() == 3) {
        out = path[0] * (u * u) + path[1] * (2.0f * u * p) + path[2] * (p * p);
        return true;
    }
    if (path.size() == 4) {
        out =
            path[0] * (u * u * u) + path[1] * (3.0f * u * u * p) + path[2] * (3.0f * u * p * p) + path[3] * (p * p * p);
        return true;
    }
    return false;
}

void MoveAnimBehaviour::MoveAnim(double c) {
    Engine::GameObject* move = moveTran.Get();
    if (c <= duration && move) {
        if (path.empty()) {
            if (startPos.x == 0.0f)
                startPos = move->transform().position();
            Engine::GameObject* target = targetTran.Get();
            const float3 t = (target ? target->transform().position() : move->transform().position()) + targetOffset;
            // The target's position is read once, here; a target that moves later does not bend
            // the path until it is rebuilt.
            path = BuildPath(startPos, t, pathPoints, axisOfSymmetry);
        }
        const float progress =
            duration > 0.0f ? curve.Evaluate(static_cast<float>(c / duration)) : curve.Evaluate(1.0f);
        float3 at;
        if (Evaluate(path, progress, at))
            move->transform().SetPosition(at);
    } else if (c > duration && !path.empty()) {
        // The last frame may fall short of the duration, so the object is put exactly on the end.
        // Clearing the path makes this happen once per run and lets the next run read the target
        // afresh.
        float3 at;
        if (move && Evaluate(path, 1.0f, at))
            move->transform().SetPosition(at);
        path.clear();
    }
}

void MoveAnimBehaviour::ProcessFrame(Engine::Playable& playable, Engine::Object*) {
    MoveAnim(playable.GetTime());
}

void MoveAnimMixerBehaviour::ProcessFrame(Engine::Playable& playable, Engine::Object*) {
    // Weight 0 is compared exactly, so a clip with even a slight weight is not sent back to its
    // start.
    for (int i = 0; i < playable.GetInputCount(); ++i)
        if (playable.GetInputWeight(i) == 0.0f)
            if (Engine::Playable* in = playable.GetInput(i))
                if (auto* b = dynamic_cast<MoveAnimBehaviour*>(in->GetBehaviour()))
                    b->MoveAnim(0.0);
}

Engine::Playable& MoveAnimClip::CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject*) {
    auto b = std::make_unique<MoveAnimBehaviour>();
    auto* move = dynamic_cast<Engine::GameObject*>(moveTran.Resolve(graph));
    auto* target = dynamic_cast<Engine::GameObject*>(targetTran.Resolve(graph));
    b->moveTran = move;
    b->targetTran = target;
    b->targetOffset = targetOffset;
    b->pathPoints = pathPoints;
    b->duration = duration;
    b->curve = curve;
    b->useSpeed = useSpeed;
    b->axisOfSymmetry = axisOfSymmetry;
    // The start is kept in the clip itself, so a graph built again later puts the object back
    // where the first one found it.
    if (move) {
        if (startPos.x != 0.0f)
            move->transform().SetPosition(startPos);
        else
            startPos = move->transform().position();
    }
    if (target)
        endPos = target->transform().position();
    b->startPos = startPos;
    return graph.Create(std::move(b));
}

Engine::Playable& MoveAnimTrack::CreateTrackMixer(Engine::PlayableGraph& graph, Engine::GameObject*, int inputCount) {
    return graph.Create(std::make_unique<MoveAnimMixerBehaviour>(), inputCount);
}
