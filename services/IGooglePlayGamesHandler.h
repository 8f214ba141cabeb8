#pragma once

// Receiver of the Play Games answers. So far the authentication's (the plug-in's
// sign-in status, passed through).

class IGooglePlayGamesHandler {
public:
    virtual ~IGooglePlayGamesHandler() = default;
    virtual void OnAuthentication(int status) = 0;
};
