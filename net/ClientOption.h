#pragma once

#include <cstdint>

#include "net/DistributeHandleType.h"

namespace Velmo::Networking {

// One connection's settings (the defaults of a new option). Times in seconds unless
// named otherwise; the KCP fields serve only the KCP transport.
struct ClientOption {
    DistributeHandleType HandleType = DistributeHandleType::InReceiveThread;
    std::int32_t TimeOut = 15;
    bool NeedHeartBeat = false;
    bool AllIsHeartBeat = false;
    std::int32_t HeartBeatInterval = 10;
    std::uint16_t ReqHeartBeatID = 19000;
    std::uint16_t RltHeartBeatID = 19001;
    bool NeedAutoReconnect = true;
    std::int32_t MaxReconnectCount = 3;
    bool NeedAutoReconnectTimeOut = false;
    std::int32_t ReconnectTimeOut = 20;
    // Bytes per read, and the size given to the receive ring (capacity twice this).
    std::int32_t BufferSize = 65536;
    bool IsHeartBeatRealTime = false;
    bool Nodelay = true;
    bool UdpOpenWhile = true;
    bool Crc32Check = false;
    bool AckNoDelay = true;
    bool Nc = true;
    std::int32_t Resend = 2;
    std::int32_t Sndwnd = 256;
    std::int32_t Rcvwnd = 256;
    std::int32_t Mtu = 1400;
    std::int32_t MinRto = 30; // ms
    std::int32_t Conv = 0;
    std::int32_t Interval = 100; // ms
};

} // namespace Velmo::Networking
