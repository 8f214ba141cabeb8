/*
 * Groups the timing, buffer, reconnect and delivery options of a stream connection with their
 * defaults, and pairs each with its name so that generic code can go through them.
 */
#pragma once

#include <cstdint>
#include <tuple>

#include "net/DistributeHandleType.h"
#include "platform/engine/Members.h"

namespace Velmo::Networking {

// The part of the networking settings each stream transport (TCP, WebSocket) has.
struct SocketTransportSetting {
    bool NeedHeartBeat = true;
    std::int32_t TimeOut = 15;
    std::int32_t HeartBeatInterval = 6;
    bool AllIsHeartBeat = true;
    std::int32_t BufferSize = 65536;
    std::int32_t MaxReconnectCount = 3;
    bool NeedAutoReconnectTimeOut = true;
    std::int32_t ReconnectTimeOut = 30;
    DistributeHandleType HandleType = DistributeHandleType::InReceiveThread;

    // Each name is tied to its field by a member pointer of this base struct, which also applies
    // to objects of derived settings. A new field has to be added here too, or code that walks the
    // tuple will not see it.
    static auto Members() {
        using S = SocketTransportSetting;
        return std::make_tuple(
            Engine::Member("NeedHeartBeat", &S::NeedHeartBeat), Engine::Member("TimeOut", &S::TimeOut),
            Engine::Member("HeartBeatInterval", &S::HeartBeatInterval),
            Engine::Member("AllIsHeartBeat", &S::AllIsHeartBeat), Engine::Member("BufferSize", &S::BufferSize),
            Engine::Member("MaxReconnectCount", &S::MaxReconnectCount),
            Engine::Member("NeedAutoReconnectTimeOut", &S::NeedAutoReconnectTimeOut),
            Engine::Member("ReconnectTimeOut", &S::ReconnectTimeOut), Engine::Member("HandleType", &S::HandleType));
    }
};

} // namespace Velmo::Networking
