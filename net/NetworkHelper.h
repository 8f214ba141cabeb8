#pragma once

#include <string>

#include "net/ClientBase.h"

// Whether a host text is an IP address (the same tests as the transports' base).
struct NetworkHelper {
    static constexpr const char* validIpV4AddressRegex = Velmo::Networking::ClientBase::validIpV4AddressRegex;

    static bool IsHostIsAnIPAddress(const std::string& url) {
        return Velmo::Networking::ClientBase::IsHostIsAnIPAddress(url);
    }
    static bool IsIpV4AddressValid(const std::string& address) {
        return Velmo::Networking::ClientBase::IsIpV4AddressValid(address);
    }
    static bool IsIpV6AddressValid(const std::string& address) {
        return Velmo::Networking::ClientBase::IsIpV6AddressValid(address);
    }
};
