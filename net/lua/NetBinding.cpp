/*
 * Registers the networking classes, their constants and the HTTP helpers with a Lua state. The
 * lambdas adapt script values to the C++ signatures: integers are range-checked before they become
 * connect types, sequences are copied into vectors, and script functions are wrapped as callbacks,
 * a missing one becoming an empty callback. An argument that fails these checks raises a
 * LuaException before the networking call is made. Bind is the entry point and runs the three
 * groups in turn. The code keeps no state of its own; settings are bound by pointer to the
 * variables of the classes that own them.
 */
#include "net/lua/NetBinding.h"

#include <memory>
#include <string>
#include <vector>

#include "net/ClientOptionFactory.h"
#include "net/HttpManager.h"
#include "net/HttpRequestHelper.h"
#include "net/NetClientManager.h"
#include "net/NetworkHelper.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaFunction.h"
#include "platform/lua/LuaTable.h"

using Velmo::Networking::ClientOption;
using Velmo::Networking::ConnectType;
using Velmo::Networking::NetClient::NetClient;

namespace {

// What scripts read of a latency recorder.
struct LatencySnapshot {
    // Snapshot fills these by position, so their order has to match the order of its initializer
    // list; all are int, and a swap would compile unnoticed.
    int Latency = 0, MinLatency = 0, MaxLatency = 0, AvgLatency = 0, StdLatency = 0;
};

// Copies the five figures at the moment of the call. A script that keeps the result does not see
// later measurements and has to read the client's property again.
LatencySnapshot Snapshot(const Velmo::Networking::LatencyRecorder& r) {
    return {r.Latency(), r.MinLatency(), r.MaxLatency(), r.AvgLatency(), r.StdLatency()};
}

// A script sequence, checked whole.
template <typename T>
std::vector<T> List(const Lua::LuaTable& table, const char* what) {
    // The result is built completely before it is returned, so a bad element in the middle means
    // the caller gets no list at all, not a shortened one. An empty table gives an empty vector.
    std::vector<T> out;
    const std::int64_t n = table.Length();
    // Lua sequences start at 1, so the last index is n itself.
    for (std::int64_t i = 1; i <= n; ++i) {
        try {
            out.push_back(table.RawGetIndex<T>(i));
        } catch (const Lua::LuaException& e) {
            // Puts the argument's name in front, so the script sees which of several lists was
            // wrong, for example "portList: " followed by the conversion error.
            throw Lua::LuaException(std::string(what) + ": " + e.what());
        }
    }
    return out;
}

// Converts a script's list of numbers to connect types, keeping order and duplicates. One bad
// entry rejects the whole list.
std::vector<ConnectType> Types(const Lua::LuaTable& table) {
    std::vector<ConnectType> out;
    for (int v : List<int>(table, "typeList")) {
        // A check of range, not of membership: -1 and 256 throw, while 7 passes although the
        // ConnectType table has no name for it.
        if (v < 0 || v > 255)
            throw Lua::LuaException("typeList: " + std::to_string(v) + " is no connect type");
        out.push_back(static_cast<ConnectType>(v));
    }
    return out;
}

// The single-value form of the check in Types, used wherever a script passes one connect type. It
// throws before the cast, so the call it guards is not reached with a number outside 0 to 255.
ConnectType Type(int v) {
    if (v < 0 || v > 255)
        throw Lua::LuaException(std::to_string(v) + " is no connect type");
    return static_cast<ConnectType>(v);
}

using Fn = Lua::LuaFunction;

// No wrapper is needed here, as the callback made for a bool is returned as it is; an empty
// function stays empty by the same path.
NetClientMessageHandler::ConnectFunc OnConnect(Fn f) {
    return Lua::ToCallback<bool>(std::move(f));
}
// Adapts a script function to a handler that takes its text by const reference, while the Lua
// callback is declared with a string by value.
NetClientMessageHandler::MessageFunc Message(Fn f) {
    auto call = Lua::ToCallback<int, std::string>(std::move(f));
    // Tested before wrapping, because a lambda around an empty callback would itself be a
    // non-empty std::function: a test for a handler would succeed and the call would then fail.
    if (!call)
        return {};
    return [call = std::move(call)](int id, const std::string& json) { call(id, json); };
}
// Same shape as Message, including the early return that keeps a missing handler empty; the number
// passed is an error code instead of a message id.
NetClientMessageHandler::DisconnectFunc Disconnect(Fn f) {
    auto call = Lua::ToCallback<int, std::string>(std::move(f));
    if (!call)
        return {};
    return [call = std::move(call)](int error, const std::string& text) { call(error, text); };
}
NetClientMessageHandler::ServerTimeFunc ServerTime(Fn f) {
    return Lua::ToCallback<int>(std::move(f));
}

// Registers the connection side: the latency figures, the client object and the manager that
// creates and closes clients.
void BindConnections(Lua::LuaState& state) {
    // The script name is that of the recorder, but the bound type is the copied snapshot, which
    // NetClient's two latency properties return.
    Lua::LuaClass<LatencySnapshot>(state, "Velmo.Networking.LatencyRecorder")
        .Property("Latency", [](const LatencySnapshot& s) { return s.Latency; })
        .Property("MinLatency", [](const LatencySnapshot& s) { return s.MinLatency; })
        .Property("MaxLatency", [](const LatencySnapshot& s) { return s.MaxLatency; })
        .Property("AvgLatency", [](const LatencySnapshot& s) { return s.AvgLatency; })
        .Property("StdLatency", [](const LatencySnapshot& s) { return s.StdLatency; });

    // The properties have getters only, so scripts cannot assign them. The connect type and
    // network state cross as plain integers, to be compared with the constants registered in
    // BindTypes.
    Lua::LuaClass<NetClient>(state, "Velmo.Networking.NetClient.NetClient")
        .Property("Host", [](const NetClient& c) { return c.Host(); })
        .Property("IP", [](const NetClient& c) { return c.IP(); })
        .Property("Port", [](const NetClient& c) { return c.Port(); })
        .Property("CurrentConnectType", [](const NetClient& c) { return static_cast<int>(c.CurrentConnectType()); })
        .Property("NetworkState", [](const NetClient& c) { return static_cast<int>(c.GetNetworkState()); })
        .Property("Ping", [](const NetClient& c) { return c.Ping(); })
        .Property("SpeedTestDNSTime", [](const NetClient& c) { return c.SpeedTestDNSTime(); })
        .Property("SpeedTestTestTime", [](const NetClient& c) { return c.SpeedTestTestTime(); })
        .Property("ConnectCostTime", [](const NetClient& c) { return c.ConnectCostTime(); })
        .Property("HasTryReconnected", [](const NetClient& c) { return c.HasTryReconnected; })
        .Property("LatencyInOneMinute", [](const NetClient& c) { return Snapshot(c.LatencyInOneMinute()); })
        .Property("LatencyInFiveMinutes", [](const NetClient& c) { return Snapshot(c.LatencyInFiveMinutes()); })
        .Method("Connect",
                [](NetClient& c, int type, std::string ip, int port, std::uint16_t req, std::uint16_t rlt,
                   bool reconnect, std::optional<std::string> host) {
                    // Type throws on a bad number before Connect is entered. A host left out or
                    // nil arrives as an empty string.
                    c.Connect(Type(type), ip, port, req, rlt, reconnect, host.value_or(""));
                })
        .Method("SendLuaMessage", [](NetClient& c, std::uint16_t id, std::string data) { c.SendLuaMessage(id, data); })
        .Method("DisConnect", [](NetClient& c) { c.DisConnect(); })
        .Method("GetParsedIP", [](NetClient& c) { return c.GetParsedIP(); })
        .Method("CheckClientEventHandler", [](NetClient& c) { return c.CheckClientEventHandler(); });

    using M = NetClientManager;
    // Functions a script leaves out become an empty Fn and then an empty callback, so a script may
    // pass nil for each handler it does not want.
    Lua::LuaClass<M>(state, "NetClientManager")
        .StaticMethod(
            "CreateConnection",
            [](int type, std::string ip, int port, std::optional<Fn> onConnect, std::optional<Fn> onMessage,
               std::optional<Fn> onDisconnect, std::optional<Fn> setServerTime, std::uint16_t hb, std::uint16_t rhb) {
                // The heartbeat ids are taken as 16-bit numbers and passed on unchanged, request
                // first and reply second.
                return M::CreateConnection(Type(type), ip, port, OnConnect(onConnect.value_or(Fn{})),
                                           Message(onMessage.value_or(Fn{})), Disconnect(onDisconnect.value_or(Fn{})),
                                           ServerTime(setServerTime.value_or(Fn{})), hb, rhb);
            })
        .StaticMethod("CreateConnectionWithTestSpeed",
                      [](Lua::LuaTable types, Lua::LuaTable hosts, Lua::LuaTable ports, std::optional<Fn> onConnect,
                         std::optional<Fn> onMessage, std::optional<Fn> onDisconnect, std::optional<Fn> setServerTime,
                         std::string serverType, std::uint16_t hb, std::uint16_t rhb) {
                          // Converted in separate statements because C++ does not fix the order in
                          // which function arguments are evaluated. This way a bad typeList is
                          // reported before a bad hostList, and that before a bad portList.
                          auto t = Types(types);
                          auto h = List<std::string>(hosts, "hostList");
                          auto p = List<int>(ports, "portList");
                          return M::CreateConnectionWithTestSpeed(
                              std::move(t), std::move(h), std::move(p), OnConnect(onConnect.value_or(Fn{})),
                              Message(onMessage.value_or(Fn{})), Disconnect(onDisconnect.value_or(Fn{})),
                              ServerTime(setServerTime.value_or(Fn{})), serverType, hb, rhb);
                      })
        .StaticMethod("TestSpeed",
                      [](Lua::LuaTable hosts, Lua::LuaTable ports, Lua::LuaTable types, std::string serverType) {
                          // The order differs from CreateConnectionWithTestSpeed: here hosts and
                          // ports come first and types last, both in the script call and in the
                          // call to the manager.
                          auto h = List<std::string>(hosts, "hostList");
                          auto p = List<int>(ports, "portList");
                          auto t = Types(types);
                          M::TestSpeed(std::move(h), std::move(p), std::move(t), serverType);
                      })
        .StaticMethod("CloseConnection",
                      [](NetClient* client) {
                          // The script holds a raw pointer while the manager's CloseConnection
                          // takes shared ownership, so the matching entry of ClientArray is looked
                          // up by address.
                          for (const auto& open : M::ClientArray)
                              if (open.get() == client) {
                                  // A copy, because open refers to an element of ClientArray: if
                                  // closing removes that element, the reference would dangle and
                                  // the client could be destroyed during the call. Returning
                                  // straight afterwards keeps the loop from going on over a
                                  // changed container.
                                  const std::shared_ptr<NetClient> keep = open;
                                  M::CloseConnection(keep);
                                  return;
                              }
                          // A client the manager does not list is only disconnected; a null one
                          // that matched nothing is ignored.
                          if (client)
                              client->DisConnect();
                      })
        .StaticMethod("CloseAllConnection", [] { M::CloseAllConnection(); })
        .StaticMethod("OnUpdate", [] { M::OnUpdate(); })
        .StaticField("NeedPostTestSpeedLog", &M::NeedPostTestSpeedLog)
        .StaticField("address", &M::address)
        .StaticField("port", &M::port)
        .Constant("SELECT_SERVER_HOST", std::string(M::SELECT_SERVER_HOST))
        .Constant("SELECT_SERVER_PORT", std::string(M::SELECT_SERVER_PORT))
        .Constant("SELECT_SERVER_TYPE", std::string(M::SELECT_SERVER_TYPE))
        .Constant("SELECT_SERVER_IP", std::string(M::SELECT_SERVER_IP));
}

// Registers the constant tables, the option type and its factory, and the address checks. The
// constants are written as literal numbers and do not follow the C++ enums by themselves, so a
// changed enumerator has to be changed here as well.
void BindTypes(Lua::LuaState& state) {
    // An empty local type that only gives LuaClass something distinct to register under; the
    // tables below use the same device.
    struct ConnectTypeTable {};
    // Scripts hand these numbers back: ConnectType.Tcp arrives as 1 and Type casts it to the
    // enumerator with value 1.
    Lua::LuaClass<ConnectTypeTable>(state, "Velmo.Networking.ConnectType")
        .Constant("Kcp", 0)
        .Constant("Tcp", 1)
        .Constant("WebSocket", 2)
        .Constant("Http", 100)
        .Constant("Https", 101);
    struct NetworkStateTable {};
    // CONNECTED is 0, and Lua treats 0 as true, so a script has to compare NetworkState with these
    // constants and cannot test it as a condition.
    Lua::LuaClass<NetworkStateTable>(state, "Velmo.Networking.NetworkState")
        .Constant("CONNECTED", 0)
        .Constant("DISCONNECTED", 1)
        .Constant("CONNECTING", 2)
        .Constant("SHAKEHANDS", 3);
    struct DistributeHandleTypeTable {};
    // These start at 1, not 0, and are what ClientOption's HandleType property is compared with.
    Lua::LuaClass<DistributeHandleTypeTable>(state, "Velmo.Networking.DistributeHandleType")
        .Constant("DoInMainThread", 1)
        .Constant("InReceiveThread", 2);
    struct SocketErrorTable {};
    Lua::LuaClass<SocketErrorTable>(state, "Velmo.Networking.SocketError")
        .Constant("ConnectFailedError", 0)
        .Constant("GetHostAddressError", 1)
        .Constant("ThreadAbortError", 2)
        .Constant("ReceiveDataError", 3)
        .Constant("DisConnectedError", 4)
        .Constant("WriteChannelError", 5)
        .Constant("WriteByteError", 6)
        .Constant("SocketDisposedError", 7)
        .Constant("UnKnownError", 8)
        .Constant("HandleResultError", 9)
        .Constant("CanNotReconnectError", 10)
        .Constant("HeartBeatTimeOutError", 11);

    // Entries bound by member pointer give access to the option's own fields, while HandleType and
    // BufferSize have only a getter. Of the settings KcpClient reads for its session, TimeOut and
    // Conv are reachable here; the window, MTU and interval settings are not.
    Lua::LuaClass<ClientOption>(state, "Velmo.Networking.ClientOption")
        .Property("HandleType", [](const ClientOption& o) { return static_cast<int>(o.HandleType); })
        .Field("TimeOut", &ClientOption::TimeOut)
        .Field("NeedHeartBeat", &ClientOption::NeedHeartBeat)
        .Field("AllIsHeartBeat", &ClientOption::AllIsHeartBeat)
        .Field("HeartBeatInterval", &ClientOption::HeartBeatInterval)
        .Field("ReqHeartBeatID", &ClientOption::ReqHeartBeatID)
        .Field("RltHeartBeatID", &ClientOption::RltHeartBeatID)
        .Field("NeedAutoReconnect", &ClientOption::NeedAutoReconnect)
        .Field("MaxReconnectCount", &ClientOption::MaxReconnectCount)
        .Field("NeedAutoReconnectTimeOut", &ClientOption::NeedAutoReconnectTimeOut)
        .Field("ReconnectTimeOut", &ClientOption::ReconnectTimeOut)
        .Property("BufferSize", [](const ClientOption& o) { return o.BufferSize; })
        .Field("IsHeartBeatRealTime", &ClientOption::IsHeartBeatRealTime)
        .Field("Conv", &ClientOption::Conv);
    struct ClientOptionFactoryTable {};
    Lua::LuaClass<ClientOptionFactoryTable>(state, "Velmo.Networking.ClientOptionFactory")
        .StaticMethod("GetOption", [](int type, std::uint16_t req, std::uint16_t rlt, bool reconnect) {
            // The type goes through the same range check as in NetClient's Connect, so a bad
            // number raises an error instead of selecting an option.
            return Velmo::Networking::ClientOptionFactory::GetOption(Type(type), req, rlt, reconnect);
        });

    Lua::LuaClass<NetworkHelper>(state, "NetworkHelper")
        .StaticMethod("IsHostIsAnIPAddress", [](std::string s) { return NetworkHelper::IsHostIsAnIPAddress(s); })
        .StaticMethod("IsIpV4AddressValid", [](std::string s) { return NetworkHelper::IsIpV4AddressValid(s); })
        .StaticMethod("IsIpV6AddressValid", [](std::string s) { return NetworkHelper::IsIpV6AddressValid(s); });
}

// Registers the HTTP helpers. Some requests are identified by reqEnum and reqId and take no
// function; C_Require, CS_Require and C_LogRequire take an optional script function for the reply
// instead.
void BindHttp(Lua::LuaState& state) {
    using H = HttpRequestHelper;
    using TextFn = std::optional<Lua::LuaFunction>;
    // Turns an optional script function into the helper's callback type. The bound lambdas capture
    // this converter by value, since they run long after BindHttp has returned and a reference to
    // the local would dangle.
    auto text = [](TextFn f) -> H::Callback {
        auto call = Lua::ToCallback<std::string>(f.value_or(Lua::LuaFunction{}));
        // As in Message, a missing function must give an empty callback, not a wrapper around
        // nothing.
        if (!call)
            return {};
        return [call = std::move(call)](const std::string& reply) { call(reply); };
    };
    // LimitTimes is read with load(), so it goes through a getter and a setter, while the plain
    // variables are bound by pointer.
    Lua::LuaClass<H>(state, "HttpRequestHelper")
        .StaticMethod("Require", [](std::string url, std::string method, std::string args, int reqEnum, int reqId,
                                    bool post) { H::Require(url, method, args, reqEnum, reqId, post); })
        .StaticMethod("FormRequire", [](std::string url, std::string method, std::string args, int reqEnum,
                                        int reqId) { H::FormRequire(url, method, args, reqEnum, reqId); })
        .StaticMethod("WebRequire", [](std::string url, std::string method, std::string args, int reqEnum, int reqId,
                                       bool post) { H::WebRequire(url, method, args, reqEnum, reqId, post); })
        .StaticMethod("C_Require", [text](std::string url, std::string method, std::string args,
                                          TextFn fn) { H::C_Require(url, method, args, text(std::move(fn))); })
        .StaticMethod("CS_Require", [text](std::string url, std::string method, std::string args,
                                           TextFn fn) { H::CS_Require(url, method, args, text(std::move(fn))); })
        .StaticMethod("Post_FormRequire", [](std::string url, std::string method, std::string args, int reqEnum,
                                             int reqId) { H::Post_FormRequire(url, method, args, reqEnum, reqId); })
        .StaticMethod("C_LogRequire",
                      [text](std::string url, std::string method, std::string args, TextFn fn, bool clear) {
                          H::C_LogRequire(url, method, args, text(std::move(fn)), clear);
                      })
        .StaticMethod("SendLogData2Android", [] { H::SendLogData2Android(); })
        .StaticMethod("ClearAndroidLogData", [] { H::ClearAndroidLogData(); })
        .StaticProperty(
            "LimitTimes", [] { return H::LimitTimes.load(); }, [](int v) { H::LimitTimes = v; })
        .StaticField("LogRequireMaxCache", &H::LogRequireMaxCache)
        .StaticField("NeedLimitRequestTimes", &H::NeedLimitRequestTimes)
        .StaticField("NeedSendHttpRequestError", &H::NeedSendHttpRequestError)
        .StaticField("Timeout", &H::Timeout)
        .StaticField("bqDataSet", &H::bqDataSet)
        .StaticField("acToken", &H::acToken)
        .StaticField("AddReqId", &H::AddReqId);
    // GetCountryCode returns nothing to the script despite its name; the call only starts the
    // manager's own work. GetBqDataSetName does return its value.
    Lua::LuaClass<HttpManager>(state, "HttpManager")
        .StaticMethod("GetBqDataSetName", [] { return HttpManager::GetBqDataSetName(); })
        .StaticMethod("GetCountryCode", [] { HttpManager::GetCountryCode(); });
}

} // namespace

// Only registers names and functions: no connection is opened and no request is sent until a
// script calls one of them.
void NetBinding::Bind(Lua::LuaState& state) {
    BindTypes(state);
    BindConnections(state);
    BindHttp(state);
}
