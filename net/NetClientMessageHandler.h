#pragma once

// Turns a connection's events into calls of the scripts' functions (each may be
// empty): connect result, script messages (id and JSON text), errors (code and text),
// and the server time in whole seconds from heartbeat results of one id.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "net/IClientEventHandler.h"

class NetClientMessageHandler : public Velmo::Networking::IClientEventHandler {
public:
    using ConnectFunc = std::function<void(bool success)>;
    using MessageFunc = std::function<void(int id, const std::string& json)>;
    using DisconnectFunc = std::function<void(int error, const std::string& message)>;
    using ServerTimeFunc = std::function<void(int seconds)>;

    NetClientMessageHandler(ConnectFunc onConnectFunc, MessageFunc onMessageFunc, DisconnectFunc onDisconnectFunc,
                            ServerTimeFunc setServerTimeFunc, std::uint16_t rHeartBeatProtoID)
        : _onConnectFunc(std::move(onConnectFunc)), _onMessageFunc(std::move(onMessageFunc)),
          _onDisconnectFunc(std::move(onDisconnectFunc)), _setServerTimeFunc(std::move(setServerTimeFunc)),
          _rltHeartBeatProtoID(rHeartBeatProtoID) {}

    void OnReceiveMessage(std::shared_ptr<Velmo::Networking::IRltProto> message) override;
    void OnReceiveLuaMessage(std::shared_ptr<Velmo::Networking::RltLuaMessage> message) override;
    void OnSocketException(Velmo::Networking::SocketError error, const std::string& message) override;
    void OnConnectResult(bool success) override;

    std::uint16_t RltHeartBeatProtoID() const { return _rltHeartBeatProtoID; }

private:
    ConnectFunc _onConnectFunc;
    MessageFunc _onMessageFunc;
    DisconnectFunc _onDisconnectFunc;
    ServerTimeFunc _setServerTimeFunc;
    std::uint16_t _rltHeartBeatProtoID;
};
