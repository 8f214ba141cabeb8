#pragma once

// A timeline clip of a plain animation; its track writes where it lies on the timeline.

#include <memory>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/timeline/TimelineAsset.h"
#include "ui/motion/VelmoAnimationBehaviour.h"

class VelmoAnimationClip : public Engine::PlayableAsset {
public:
    std::shared_ptr<Engine::AnimationClip> animationClip;
    // Timeline seconds, written by the track when the graph is built.
    double Start = 0.0;
    double End = 0.0;

    Engine::Playable& CreatePlayable(Engine::PlayableGraph& graph, Engine::GameObject* owner) override;
    double duration() const override { return animationClip ? animationClip->length : 0.0; }
};
