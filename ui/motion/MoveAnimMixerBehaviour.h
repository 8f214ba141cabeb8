#pragma once

// Every frame, each move clip that does not play (weight 0) puts its transform at the start
// of its own path.

#include "platform/engine/timeline/Playable.h"

class MoveAnimMixerBehaviour : public Engine::PlayableBehaviour {
public:
    void ProcessFrame(Engine::Playable& playable, Engine::Object* playerData) override;
};
