#pragma once

// The networking main-thread queue: a scene object "Network", kept across scene loads,
// whose Update runs the actions any thread queued, one at a time outside the lock,
// then raises UpdateEvent. Once destroyed, Instance is null for the rest of the run
// (Reset, for tests, allows a new one).

#include <atomic>
#include <functional>

#include "platform/engine/ActionQueue.h"
#include "platform/engine/Component.h"
#include "platform/engine/Event.h"

namespace Velmo::Networking {

class NetworkUpdate : public Engine::Component {
public:
    // Creates the host on first use (main thread); any thread once it exists.
    static NetworkUpdate* Instance();
    void Init() {}
    // Any thread.
    void AddActionDoInMainThread(std::function<void()> action);
    int PendingActions();

    Engine::Event<> UpdateEvent;
    Engine::Event<> DestoryEvent;

    static void Reset();

    void Update() override;
    void OnDestroy() override;

private:
    Engine::ActionQueue _actions;
    inline static std::atomic<NetworkUpdate*> _instance{nullptr};
    inline static std::atomic<bool> _destroyed{false};
};

} // namespace Velmo::Networking
