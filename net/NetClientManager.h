#pragma once

// The scripts' game-server connections: creates them (with a message handler over the
// scripts' functions), keeps the open ones in creation order, and remembers per server
// type the server the last speed test chose, for the next start (used once).
// Main thread.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/ConnectType.h"
#include "net/IChooseAddressStrategy.h"
#include "net/NetClient.h"
#include "net/NetClientMessageHandler.h"

class NetClientManager {
public:
    using NetClient = Velmo::Networking::NetClient::NetClient;
    using ConnectType = Velmo::Networking::ConnectType;

    static constexpr const char* SELECT_SERVER_HOST = "SELECT_SERVER_HOST";
    static constexpr const char* SELECT_SERVER_PORT = "SELECT_SERVER_PORT";
    static constexpr const char* SELECT_SERVER_TYPE = "SELECT_SERVER_TYPE";
    static constexpr const char* SELECT_SERVER_IP = "SELECT_SERVER_IP";

    // Shared: a script may hold a connection after it was closed.
    inline static std::vector<std::shared_ptr<NetClient>> ClientArray;
    inline static bool NeedPostTestSpeedLog = true;
    inline static std::string address;
    inline static int port = -1;
    // The launcher settings' GameServerTestSpeed (installed by the layer that has them):
    // true races resolved addresses, false host names.
    inline static std::function<bool()> GameServerTestSpeed;

    // Connects at once, without automatic reconnect.
    static std::shared_ptr<NetClient> CreateConnection(ConnectType type, const std::string& ip, int port,
                                                       NetClientMessageHandler::ConnectFunc onConnectFuncName,
                                                       NetClientMessageHandler::MessageFunc onMessageFuncName,
                                                       NetClientMessageHandler::DisconnectFunc onDisconnectFuncName,
                                                       NetClientMessageHandler::ServerTimeFunc setServerTimeFuncName,
                                                       std::uint16_t heartBeatProtoID, std::uint16_t rHeartBeatProtoID);
    // Connects to the server the last speed test of serverType chose (when it is still
    // in the lists, else the first entry), forgets that choice, and races the lists
    // again for the next start. The server time is reported for heartbeat results of
    // id 6.
    static std::shared_ptr<NetClient> CreateConnectionWithTestSpeed(
        std::vector<ConnectType> typeList, std::vector<std::string> hostList, std::vector<int> portList,
        NetClientMessageHandler::ConnectFunc onConnectFuncName, NetClientMessageHandler::MessageFunc onMessageFuncName,
        NetClientMessageHandler::DisconnectFunc onDisconnectFuncName,
        NetClientMessageHandler::ServerTimeFunc setServerTimeFuncName, const std::string& serverType,
        std::uint16_t heartBeatProtoID, std::uint16_t rHeartBeatProtoID);
    static void TestSpeed(std::vector<std::string> hostList, std::vector<int> portList,
                          std::vector<ConnectType> typeList, const std::string& serverType);
    static void CloseConnection(const std::shared_ptr<NetClient>& client);
    static void CloseAllConnection();
    static void OnUpdate() {}

    static void Reset();

private:
    static void StopTestSpeed();
    inline static std::unique_ptr<Velmo::Networking::IChooseAddressStrategy> _chooseAddressStrategy;
    inline static std::unique_ptr<Velmo::Networking::IChooseAddressStrategy> _retiredStrategy;
};
