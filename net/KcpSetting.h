/*
 * Default values for a KCP connection, with a static table that pairs each field with its name and
 * extends the table of the base settings.
 */
#pragma once

#include <cstdint>
#include <tuple>

#include "net/SocketTransportSetting.h"

namespace Velmo::Networking {

// The KCP connections' part of the networking settings: the stream transports' fields
// (a 6 s time-out and a 1 s heartbeat here) and KCP's own.
struct KcpSetting : SocketTransportSetting {
    // Assigned in the body because both fields are inherited: an initializer beside the fields
    // below would declare new members that hide the base ones.
    KcpSetting() {
        TimeOut = 6;
        HeartBeatInterval = 1;
    }

    bool Nodelay = true;
    bool UdpOpenWhile = true;
    bool Crc32Check = false;
    bool AckNoDelay = true;
    bool Nc = true;
    std::int32_t Resend = 2;
    std::int32_t Sndwnd = 256;
    std::int32_t Rcvwnd = 256;
    std::int32_t Mtu = 1400;
    std::int32_t MinRto = 30;
    std::int32_t Interval = 100;

    static auto Members() {
        using S = KcpSetting;
        // The base entries come first and the KCP ones follow. A field added above also needs an
        // entry here, or code that walks the table does not see it.
        return std::tuple_cat(
            SocketTransportSetting::Members(),
            std::make_tuple(Engine::Member("Nodelay", &S::Nodelay), Engine::Member("UdpOpenWhile", &S::UdpOpenWhile),
                            Engine::Member("Crc32Check", &S::Crc32Check), Engine::Member("AckNoDelay", &S::AckNoDelay),
                            Engine::Member("Nc", &S::Nc), Engine::Member("Resend", &S::Resend),
                            Engine::Member("Sndwnd", &S::Sndwnd), Engine::Member("Rcvwnd", &S::Rcvwnd),
                            Engine::Member("Mtu", &S::Mtu), Engine::Member("MinRto", &S::MinRto),
                            Engine::Member("Interval", &S::Interval)));
    }
};

} // namespace Velmo::Networking
