#pragma once

// Replays one of several particle systems at random: every timeInterval seconds it picks
// up to list-size times at random and plays the first pick not played within the interval.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/ParticleSystem.h"

class ParticleRepeat : public Engine::Component {
public:
    ParticleRepeat() = default;
    ParticleRepeat(const ParticleRepeat&) = default;

    std::vector<Engine::Ref<Engine::ParticleSystem>> list;
    // Last play time of each system (game time).
    std::vector<float> timeList;
    float timeInterval = 2.0f;
    float timeStart = 0.0f;

protected:
    void Update() override;

private:
    bool started_ = false;
};
