#pragma once

// A timeline clip that moves a transform to a target along a shaped path.

#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/timeline/Playable.h"
#include "platform/engine/timeline/TimelineAsset.h"
#include "platform/math/Math.h"

class MoveAnimClip : public Engine::PlayableAsset {
public:
    Engine::ExposedReference moveTran;
    Engine::ExposedReference targetTran;
    Engine::float3 targetOffset{};
    std::vector<Engine::float2> pathPoints;
    float duration = 2.0f;
    bool useSpeed = false;
    Engine::float2 axisOfSymmetry{};
    Engine::AnimationCurve curve;
    // Written when the clip is instantiated.
    Engine::float3 startPos{};
    Engine::float3 endPos{};

    Engine::Playable& CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject* owner) override;
};
