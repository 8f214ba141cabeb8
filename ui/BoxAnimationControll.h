#pragma once

// Plays "idle" on a row of same-named boxes in turn: the first after 2–3 s, each
// next one a quarter of that later, wrapping after AnimationCount boxes. The
// component on the row's last box drives the row; the others' are disabled.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"

class BoxAnimationControll : public Engine::Component {
public:
    static constexpr const char* IDLE = "idle";

    int AnimationCount = 0;
    float CurrentTime = 0.0f;
    float CONSTTIME = 0.0f;
    float SPACERATE = 4.0f;
    int Index = 0;
    std::vector<Engine::Ref<Engine::GameObject>> Trans;

protected:
    void Start() override;
    void Update() override;
};
