#pragma once

// The game-server clients' manager: the address and port the developer server selector
// chose, and the close of every connection (no game-server client exists yet).

#include <string>

class NetClientManager {
public:
    inline static std::string address;
    inline static int port = -1;
    inline static int closeAllCount = 0;

    static void CloseAllConnection() { ++closeAllCount; }
    static void Reset() {
        address.clear();
        port = -1;
        closeAllCount = 0;
    }
};
