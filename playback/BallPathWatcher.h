#pragma once

// The hidden scene object "BallPath": listens to screen presses and, once its secret
// sequence has been recognised, shows the ball path's label on every GUI pass for as
// long as it lives. It outlives the BallPath whose construction created it.
//
// The engine has no separate GUI pass: LateUpdate stands for it.

#include <memory>

#include "platform/engine/Component.h"
#include "platform/math/Math.h"
#include "playback/BallPath.h"

namespace Velmo::Voru {

class BallPathWatcher : public Engine::Component {
public:
    // Creates the watcher when none exists (hide flags 3).
    static void EnsureWatcher();
    // The one watcher, or null.
    static BallPathWatcher* instance();

    BallPathWatcher() = default;
    BallPathWatcher(const BallPathWatcher&) = delete;

    Engine::float3 pointerPosition;
    std::unique_ptr<BallPath> path;
    int pressCount = 0;
    bool lastResult = false;
    Engine::float2 halfScreen;

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandlePress();
};

} // namespace Velmo::Voru
