/*
 * Builds a connection's option by laying its transport's settings section over the ClientOption
 * defaults. GetOption fetches the settings anew on each call, copies the fields the transport
 * uses, and for socket transports adds the caller's reconnect flag and heartbeat ids. Fields it
 * does not touch, such as the KCP ones for TCP, keep their defaults.
 */
#include "net/ClientOptionFactory.h"

#include "core/GlobalData.h"
#include "core/Setting/VelmoSetting.h"
#include "net/NetworkingSetting.h"

namespace Velmo::Networking {

// Returns a copy. When the settings are not initialised, have no instance or lack this section, a
// default-built object is returned, so callers need no null check.
NetworkingSetting NetworkingSetting::Current() {
    if (Setting::VelmoSetting::Initialized())
        if (auto* settings = Setting::VelmoSetting::Instance())
            if (auto section = settings->GetObjectSettingWithDefaultName<NetworkingSetting>())
                return *section;
    return NetworkingSetting{};
}

namespace {

// The nine fields every socket transport's section has.
template <typename S>
void CopyCommon(ClientOption& option, const S& s) {
    // The sections are matched by field name alone, so a section type that lacks one of these
    // fields does not compile.
    option.NeedHeartBeat = s.NeedHeartBeat;
    option.TimeOut = s.TimeOut;
    option.HeartBeatInterval = s.HeartBeatInterval;
    option.AllIsHeartBeat = s.AllIsHeartBeat;
    option.BufferSize = s.BufferSize;
    option.MaxReconnectCount = s.MaxReconnectCount;
    option.NeedAutoReconnectTimeOut = s.NeedAutoReconnectTimeOut;
    option.ReconnectTimeOut = s.ReconnectTimeOut;
    option.HandleType = s.HandleType;
}

} // namespace

ClientOption ClientOptionFactory::GetOption(ConnectType type, std::uint16_t reqHeartBeatId,
                                            std::uint16_t rltHeartBeatId, bool needAutoReconnect) {
    ClientOption option;
    const NetworkingSetting settings = NetworkingSetting::Current();
    switch (type) {
    case ConnectType::Kcp: {
        const KcpSetting& k = settings.kcpSetting;
        CopyCommon(option, k);
        option.Nodelay = k.Nodelay;
        option.UdpOpenWhile = k.UdpOpenWhile;
        option.Crc32Check = k.Crc32Check;
        option.AckNoDelay = k.AckNoDelay;
        option.Nc = k.Nc;
        option.Resend = k.Resend;
        option.Sndwnd = k.Sndwnd;
        option.Rcvwnd = k.Rcvwnd;
        option.Mtu = k.Mtu;
        option.MinRto = k.MinRto;
        option.Interval = k.Interval;
        // KCP matches packets to a session by this number. It is read now, so the user id must be
        // set before the option is built.
        option.Conv = Core::GlobalData::UserID;
        option.NeedAutoReconnect = needAutoReconnect;
        option.ReqHeartBeatID = reqHeartBeatId;
        option.RltHeartBeatID = rltHeartBeatId;
        break;
    }
    case ConnectType::Tcp:
    case ConnectType::WebSocket:
        if (type == ConnectType::Tcp)
            CopyCommon(option, settings.tcpSetting);
        else
            CopyCommon(option, settings.webSocketSetting);
        option.NeedAutoReconnect = needAutoReconnect;
        option.ReqHeartBeatID = reqHeartBeatId;
        option.RltHeartBeatID = rltHeartBeatId;
        break;
    case ConnectType::Http:
    case ConnectType::Https:
        option.TimeOut = settings.httpSetting.TimeOut;
        // Has to be set, since a new option starts with true; for HTTP the caller's flag and
        // heartbeat ids are ignored.
        option.NeedAutoReconnect = false;
        option.NeedHeartBeat = false;
        break;
    }
    return option;
}

} // namespace Velmo::Networking
