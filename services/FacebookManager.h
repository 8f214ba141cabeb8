#pragma once

// The Facebook SDK, the start-up part: Init<T>(needFriend) keeps needFriend and a T as
// the result receiver, starts the SDK when it is not started, and once it is ready
// (on the main thread) reports the app activation and asks for the app link.

#include <memory>

#include "services/IFacebookEvent.h"

namespace Velmo::FBSdk {

class FacebookManager {
public:
    inline static bool needFriend = false;
    inline static std::shared_ptr<IFacebookEvent> event;
    // Ready steps run since start-up.
    inline static int readyCount = 0;

    template <class T>
    static void Init(bool friends) {
        needFriend = friends;
        event = std::make_shared<T>();
        Start();
    }

    static void Reset();

private:
    static void Start();
    static void OnReady();
};

} // namespace Velmo::FBSdk
