#pragma once

// Base of the components drawn from a normalised time (0–1): UpdateTime stores a
// new value and hands it to OnUpdateTime; the same value again does nothing.

#include "platform/engine/Component.h"

class TimeController : public Engine::Component {
public:
    float maxPlayTime = 30.0f;
    float time01 = 0.0f;

    void UpdateTime(float value) {
        if (value == time01)
            return;
        time01 = value;
        OnUpdateTime(value);
    }

protected:
    virtual void OnUpdateTime(float /*value*/) {}
};
