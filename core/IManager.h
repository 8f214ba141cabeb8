#pragma once

// A long-lived framework service registered with Velmo::Core::GameManager, which
// owns it from registration until it is removed or the host goes.

#include <cstdint>

namespace Velmo::Core {

class IManager {
public:
    virtual ~IManager() = default;
    // Once, when registered.
    virtual void Init() = 0;
    // Once per logic step, with the looper's frame count.
    virtual void Update(std::uint32_t currentFrameCount) = 0;
    // The app went to the background or lost focus.
    virtual void OnPause() = 0;
    // The app came back.
    virtual void OnResume() = 0;
    // The host is being destroyed, or the manager is removed.
    virtual void OnDestroy() = 0;
};

} // namespace Velmo::Core
