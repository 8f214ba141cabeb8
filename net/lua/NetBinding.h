#pragma once

// Script binding of networking:
//   NetClientManager     CreateConnection, CreateConnectionWithTestSpeed (lists as
//                        tables), TestSpeed, CloseConnection, CloseAllConnection,
//                        OnUpdate; NeedPostTestSpeedLog, address, port; the
//                        SELECT_SERVER_* key prefixes;
//   Velmo.Networking.NetClient.NetClient  a connection (kept alive while a script
//                        holds it): Connect (one address), SendLuaMessage, DisConnect,
//                        GetParsedIP, CheckClientEventHandler, and the read-only
//                        Host, IP, Port, CurrentConnectType, NetworkState, Ping,
//                        SpeedTestDNSTime, SpeedTestTestTime, ConnectCostTime,
//                        HasTryReconnected, LatencyInOneMinute, LatencyInFiveMinutes;
//   Velmo.Networking.LatencyRecorder  a snapshot: Latency, MinLatency, MaxLatency,
//                        AvgLatency, StdLatency;
//   Velmo.Networking.ConnectType, NetworkState, SocketError, DistributeHandleType
//                        their values;
//   Velmo.Networking.ClientOptionFactory  GetOption (a ClientOption copy);
//   NetworkHelper        IsHostIsAnIPAddress, IsIpV4AddressValid, IsIpV6AddressValid;
//   HttpRequestHelper    the request families, C_LogRequire, SendLogData2Android,
//                        ClearAndroidLogData, and the log queue's settings;
//   HttpManager          GetBqDataSetName, GetCountryCode.
// A list handed in must be a sequence of the element type (an error names the bad
// element); nothing is changed when it is not.

namespace Lua {
class LuaState;
}

struct NetBinding {
    static void Bind(Lua::LuaState& state);
};
