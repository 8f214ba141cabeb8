#pragma once

// Plays one animation clip of a timeline on the bound object, holding its first pose
// before the clip and its last after it.

#include <memory>

#include "platform/engine/AnimationClip.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/timeline/Playable.h"

class VelmoAnimationBehaviour : public Engine::PlayableBehaviour {
public:
    std::shared_ptr<Engine::AnimationClip> Clip;
    // Timeline seconds.
    float StartTime = 0.0f;
    float EndTime = 0.0f;

    // Poses the object at time within [start, end] (its first pose before, its last after).
    void Sample(Engine::GameObject* go, double time, double start, double end) const;
    // The mixer's notifications, at timeline time t.
    void Play(Engine::GameObject* go, double t) const { Sample(go, t, StartTime, EndTime); }
    void Pause(Engine::GameObject* go, double t) const { Sample(go, t, StartTime, EndTime); }

    void ProcessFrame(Engine::Playable& playable, Engine::Object* playerData) override;
};
