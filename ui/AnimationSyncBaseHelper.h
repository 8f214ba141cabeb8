#pragma once

// A component that turns numbers keyed by animation clips into what clips cannot
// drive directly. It registers with the AnimationUpdater when created and leaves it
// when destroyed; the updater ticks it after the frame's animations, only while it
// is enabled on an active object.

#include "platform/engine/Component.h"

class AnimationSyncBaseHelper : public Engine::Component {
public:
    virtual void OnUpdate() {}
    virtual void OnLateUpdate() {}

protected:
    void Awake() override;
    void OnDestroy() override;
};
