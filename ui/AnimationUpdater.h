#pragma once

// Ticks every sync component, in registration order, on a scene object of its own
// that survives scene loads: OnUpdate every frame, OnLateUpdate late in every frame.
// A component destroyed during the walk is skipped; one registered during it is
// first ticked on the next walk.

#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Object.h"

class AnimationSyncBaseHelper;

class AnimationUpdater : public Engine::Component {
public:
    // Created on first use at the origin; none again once destroyed until the next use.
    static AnimationUpdater* Instance();
    // The instance when it exists; never creates one.
    static AnimationUpdater* Existing();

    void Register(AnimationSyncBaseHelper* helper);
    void Unregister(AnimationSyncBaseHelper* helper);
    const std::vector<Engine::Ref<AnimationSyncBaseHelper>>& updateList() const { return _updateList; }

    // After every other component (the animations are applied by then).
    int ExecutionOrder() const override { return 10000; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    template <class F>
    void Walk(F tick);
    std::vector<Engine::Ref<AnimationSyncBaseHelper>> _updateList;
};
