#pragma once

// The Play Games handler start-up installs: each answer goes to the scripts once the
// script host has loaded its scripts (an answer at launch arrives before them).

#include "services/IGooglePlayGamesHandler.h"

class GooglePlayGamesHandlerImp : public IGooglePlayGamesHandler {
public:
    // "GooglePlayGamesUtils.OnAuthenticationCallback"(status).
    void OnAuthentication(int status) override;
};
