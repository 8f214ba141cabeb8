#pragma once

// Google sign-in, the start-up part: Init<T> installs the plug-in's configuration
// (the settings' client id, e-mail and ID token requested) and a T as the result
// receiver, once. Without a client id it logs "[GoogleLogin] clientId is null!" and
// stays uninitialised.

#include <memory>

#include "services/IGoogleLoginEvent.h"

namespace Velmo::SDK::GoogleLogin {

class GoogleLoginManager {
public:
    inline static bool init = false;
    inline static bool platformSupported = false;
    inline static std::shared_ptr<Impl::IGoogleLoginEvent> event;

    template <class T>
    static void Init() {
        if (init)
            return;
        platformSupported = true;
        if (!Configure())
            return;
        event = std::make_shared<T>();
        init = true;
    }

    static void Reset();

private:
    // Reads the client id and installs the configuration; false without an id.
    static bool Configure();
};

} // namespace Velmo::SDK::GoogleLogin
