#pragma once

// Poses the bound object from the animation clip the timeline time falls in, or holds the
// last pose of the clip before it (the first pose of the first clip before every clip).

#include "platform/engine/timeline/Playable.h"

class VelmoAnimationMixerBehaviour : public Engine::PlayableBehaviour {
public:
    void ProcessFrame(Engine::Playable& playable, Engine::Object* playerData) override;
};
