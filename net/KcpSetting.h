#pragma once

#include <cstdint>
#include <tuple>

#include "net/DistributeHandleType.h"
#include "platform/engine/Members.h"

namespace Velmo::Networking {

// The KCP connections' part of the networking settings.
struct KcpSetting {
    bool NeedHeartBeat = true;
    std::int32_t TimeOut = 6;
    std::int32_t HeartBeatInterval = 1;
    bool AllIsHeartBeat = true;
    std::int32_t BufferSize = 65536;
    std::int32_t MaxReconnectCount = 3;
    bool NeedAutoReconnectTimeOut = true;
    std::int32_t ReconnectTimeOut = 30;
    DistributeHandleType HandleType = DistributeHandleType::InReceiveThread;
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
        return std::make_tuple(
            Engine::Member("NeedHeartBeat", &S::NeedHeartBeat), Engine::Member("TimeOut", &S::TimeOut),
            Engine::Member("HeartBeatInterval", &S::HeartBeatInterval),
            Engine::Member("AllIsHeartBeat", &S::AllIsHeartBeat), Engine::Member("BufferSize", &S::BufferSize),
            Engine::Member("MaxReconnectCount", &S::MaxReconnectCount),
            Engine::Member("NeedAutoReconnectTimeOut", &S::NeedAutoReconnectTimeOut),
            Engine::Member("ReconnectTimeOut", &S::ReconnectTimeOut), Engine::Member("HandleType", &S::HandleType),
            Engine::Member("Nodelay", &S::Nodelay), Engine::Member("UdpOpenWhile", &S::UdpOpenWhile),
            Engine::Member("Crc32Check", &S::Crc32Check), Engine::Member("AckNoDelay", &S::AckNoDelay),
            Engine::Member("Nc", &S::Nc), Engine::Member("Resend", &S::Resend), Engine::Member("Sndwnd", &S::Sndwnd),
            Engine::Member("Rcvwnd", &S::Rcvwnd), Engine::Member("Mtu", &S::Mtu), Engine::Member("MinRto", &S::MinRto),
            Engine::Member("Interval", &S::Interval));
    }
};

} // namespace Velmo::Networking
