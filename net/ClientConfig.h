#pragma once

#include <string>

// The developer server the scripts may choose (not read by native code).
struct ClientConfig {
    bool developeServer = false;
    std::string developeServerIP;
    int developeServerPort = 0;
    std::string developeAppID;
};
