#pragma once

// Play Games services, the start-up part: the answer handler and the authentication
// at launch. The answer reaches the handler on the main thread.

#include <memory>

#include "services/IGooglePlayGamesHandler.h"

class GooglePlayGamesManager {
public:
    inline static std::shared_ptr<IGooglePlayGamesHandler> PlayGamesHandler;

    // Activates the platform, then authenticates; OnAuthentication(status) follows.
    static void InitAuthenticate();
};
