/*
 * Opens, lists and closes the scripts' connections, and races servers to pick one for the next
 * start. A create call builds a client whose handler wraps the script functions, adds it to
 * ClientArray and then connects it; events come back through the handler. The speed-test variant
 * first uses up the choice saved in PlayerPrefs, then TestSpeed starts a strategy whose result
 * callback saves a new choice under the same keys. The client list and the strategies are static
 * state that callbacks can re-enter, so the order of the steps matters.
 */
#include "net/NetClientManager.h"

#include <charconv>

#include "net/DownloadSpeedIPStrategy.h"
#include "net/DownloadSpeedStrategy.h"
#include "net/NetLogHooks.h"
#include "net/RltHeartBeat.h"
#include "net/RltLuaMessage.h"
#include "platform/engine/Debug.h"
#include "platform/engine/PlayerPrefs.h"

using Velmo::Networking::ConnectType;

namespace {

// Heartbeat results of the speed-test connections carry this id.
constexpr std::uint16_t TEST_SPEED_HEARTBEAT_ID = 6;

// std::to_chars writes the shortest text that reads back as the same float, whatever the locale:
// 0.25f gives "0.25".
std::string FloatText(float value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::string TypeName(ConnectType type) {
    switch (type) {
    case ConnectType::Kcp:
        return "Kcp";
    case ConnectType::Tcp:
        return "Tcp";
    case ConnectType::WebSocket:
        return "WebSocket";
    case ConnectType::Http:
        return "Http";
    case ConnectType::Https:
        return "Https";
    }
    // Reached for a value outside the named ones, which still gets a readable log entry as its
    // number.
    return std::to_string(static_cast<int>(type));
}

std::shared_ptr<NetClientManager::NetClient> NewConnection(NetClientMessageHandler::ConnectFunc onConnect,
                                                           NetClientMessageHandler::MessageFunc onMessage,
                                                           NetClientMessageHandler::DisconnectFunc onDisconnect,
                                                           NetClientMessageHandler::ServerTimeFunc serverTime,
                                                           std::uint16_t rltHeartBeatId) {
    auto client = std::make_shared<NetClientManager::NetClient>();
    client->MessageHandler = std::make_shared<NetClientMessageHandler>(
        std::move(onConnect), std::move(onMessage), std::move(onDisconnect), std::move(serverTime), rltHeartBeatId);
    return client;
}

} // namespace

namespace {

// A script function that fails is logged; the connection goes on.
template <typename F>
void Guarded(const char* what, F&& call) {
    // Only exceptions derived from std::exception stop here; anything else thrown goes on to the
    // caller.
    try {
        call();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[NetClientMessageHandler] ") + what + ": " + e.what());
    }
}

} // namespace

void NetClientMessageHandler::OnReceiveMessage(std::shared_ptr<Velmo::Networking::IRltProto> message) {
    // Messages of other ids are dropped here, so scripts see nothing of them through this path.
    if (!message || message->ID() != _rltHeartBeatProtoID || !_setServerTimeFunc)
        return;
    // The id alone does not prove the type, hence the checked cast. Time is divided by 1000 and
    // the fraction dropped, so 5999 is reported as 5.
    if (const auto* beat = dynamic_cast<const Velmo::Networking::RltHeartBeat*>(message.get()))
        Guarded("setServerTime", [&] { _setServerTimeFunc(static_cast<int>(beat->Time / 1000)); });
}

void NetClientMessageHandler::OnReceiveLuaMessage(std::shared_ptr<Velmo::Networking::RltLuaMessage> message) {
    if (message && _onMessageFunc)
        Guarded("onMessage", [&] { _onMessageFunc(message->ID(), message->Data); });
}

void NetClientMessageHandler::OnSocketException(Velmo::Networking::SocketError error, const std::string& message) {
    if (_onDisconnectFunc)
        Guarded("onDisconnect", [&] { _onDisconnectFunc(static_cast<int>(error), message); });
}

void NetClientMessageHandler::OnConnectResult(bool success) {
    if (_onConnectFunc)
        Guarded("onConnect", [&] { _onConnectFunc(success); });
}

std::shared_ptr<NetClientManager::NetClient>
NetClientManager::CreateConnection(ConnectType type, const std::string& ip, int port,
                                   NetClientMessageHandler::ConnectFunc onConnectFuncName,
                                   NetClientMessageHandler::MessageFunc onMessageFuncName,
                                   NetClientMessageHandler::DisconnectFunc onDisconnectFuncName,
                                   NetClientMessageHandler::ServerTimeFunc setServerTimeFuncName,
                                   std::uint16_t heartBeatProtoID, std::uint16_t rHeartBeatProtoID) {
    auto client = NewConnection(std::move(onConnectFuncName), std::move(onMessageFuncName),
                                std::move(onDisconnectFuncName), std::move(setServerTimeFuncName), rHeartBeatProtoID);
    // Listed before Connect, so a callback that closes this client already finds it in
    // ClientArray.
    ClientArray.push_back(client);
    client->Connect(type, ip, port, heartBeatProtoID, rHeartBeatProtoID, false, "");
    return client;
}

std::shared_ptr<NetClientManager::NetClient> NetClientManager::CreateConnectionWithTestSpeed(
    std::vector<ConnectType> typeList, std::vector<std::string> hostList, std::vector<int> portList,
    NetClientMessageHandler::ConnectFunc onConnectFuncName, NetClientMessageHandler::MessageFunc onMessageFuncName,
    NetClientMessageHandler::DisconnectFunc onDisconnectFuncName,
    NetClientMessageHandler::ServerTimeFunc setServerTimeFuncName, const std::string& serverType,
    std::uint16_t heartBeatProtoID, std::uint16_t rHeartBeatProtoID) {
    auto client =
        NewConnection(std::move(onConnectFuncName), std::move(onMessageFuncName), std::move(onDisconnectFuncName),
                      std::move(setServerTimeFuncName), TEST_SPEED_HEARTBEAT_ID);
    ClientArray.push_back(client);
    // The server type is appended to each key, so every type keeps its own choice: type "game"
    // uses "SELECT_SERVER_HOSTgame". An empty host means that nothing was saved.
    const std::string savedHost = Engine::PlayerPrefs::GetString(SELECT_SERVER_HOST + serverType, "");
    const int savedPort = Engine::PlayerPrefs::GetInt(SELECT_SERVER_PORT + serverType, 0);
    const int savedType = Engine::PlayerPrefs::GetInt(SELECT_SERVER_TYPE + serverType, 0);
    const std::string savedIp = Engine::PlayerPrefs::GetString(SELECT_SERVER_IP + serverType, "");
    // One index is used for all three lists, so they must be non-empty and equally long. Three
    // hosts with two ports make this false: an error is logged and Connect is not called, yet the
    // caller still gets the client.
    const bool lists = !hostList.empty() && hostList.size() == portList.size() && hostList.size() == typeList.size();
    auto connectFirst = [&] {
        if (lists)
            client->Connect(typeList[0], hostList[0], portList[0], heartBeatProtoID, rHeartBeatProtoID, false, "");
        else
            Engine::Debug::LogError("[NetClientManager] no server to connect to: the lists are empty or differ");
    };
    if (savedHost.empty()) {
        connectFirst();
    } else {
        bool found = false;
        // Host, port and type must all match at the same index. If host "b" was saved with port
        // 9000 and the list now has "b" with 9001, nothing is found and the first entry is used
        // instead.
        for (std::size_t i = 0; lists && i < hostList.size(); ++i)
            if (hostList[i] == savedHost && portList[i] == savedPort && static_cast<int>(typeList[i]) == savedType) {
                found = true;
                break;
            }
        // The saved address is what gets connected to, so a start after a race by address can skip
        // the host name; the host name goes along as the last argument.
        if (found)
            client->Connect(static_cast<ConnectType>(savedType), savedIp, savedPort, heartBeatProtoID,
                            rHeartBeatProtoID, false, savedHost);
        else
            connectFirst();
        // Cleared whether or not the choice was still listed. This has to come before TestSpeed,
        // whose callback writes the same keys; if that race never reports, the next start falls
        // back to the first entry.
        Engine::PlayerPrefs::SetString(SELECT_SERVER_HOST + serverType, "");
        Engine::PlayerPrefs::SetString(SELECT_SERVER_IP + serverType, "");
        Engine::PlayerPrefs::SetInt(SELECT_SERVER_PORT + serverType, 0);
        Engine::PlayerPrefs::SetInt(SELECT_SERVER_TYPE + serverType, 0);
        Engine::PlayerPrefs::Save();
    }
    // The lists are moved away here, so connectFirst, which holds them by reference, must not run
    // after this.
    TestSpeed(std::move(hostList), std::move(portList), std::move(typeList), serverType);
    return client;
}

void NetClientManager::StopTestSpeed() {
    // Moving the strategy out below leaves this pointer null, so a repeated call does nothing.
    if (!_chooseAddressStrategy)
        return;
    _chooseAddressStrategy->StopDownload();
    // Kept until the next race: this may run inside the strategy's own callback.
    _retiredStrategy = std::move(_chooseAddressStrategy);
}

void NetClientManager::TestSpeed(std::vector<std::string> hostList, std::vector<int> portList,
                                 std::vector<ConnectType> typeList, const std::string& serverType) {
    // Without an installed GameServerTestSpeed this is false and host names are raced.
    const bool byAddress = GameServerTestSpeed && GameServerTestSpeed();
    StopTestSpeed();
    // Destroys the strategy just stopped, or one that finished earlier. TestSpeed must therefore
    // not be called from inside a strategy's own result callback.
    _retiredStrategy.reset();
    if (byAddress)
        _chooseAddressStrategy = std::make_unique<Velmo::Networking::DownloadSpeedIPStrategy>();
    else
        _chooseAddressStrategy = std::make_unique<Velmo::Networking::DownloadSpeedStrategy>();
    // Progress reports are ignored. The result callback copies serverType because it can run after
    // this call has returned, when the caller's string may be gone.
    _chooseAddressStrategy->ChooseAddress(
        std::move(hostList), std::move(portList), std::move(typeList), [](int, float) {},
        [serverType](const std::string& selectedHost, int selectedPort, ConnectType selectedType,
                     const std::string& oriHost, float testTime, bool isAllFailed) {
            // The raced winner goes under the IP key and the list entry it came from under the
            // HOST key, since the next start compares HOST with its lists and connects to IP. The
            // values are saved whatever isAllFailed says; the flag only selects the log row.
            Engine::PlayerPrefs::SetString(SELECT_SERVER_IP + serverType, selectedHost);
            Engine::PlayerPrefs::SetString(SELECT_SERVER_HOST + serverType, oriHost);
            Engine::PlayerPrefs::SetInt(SELECT_SERVER_PORT + serverType, selectedPort);
            Engine::PlayerPrefs::SetInt(SELECT_SERVER_TYPE + serverType, static_cast<int>(selectedType));
            Engine::PlayerPrefs::Save();
            if (NeedPostTestSpeedLog) {
                if (isAllFailed)
                    NetLogHooks::FixLog("TEST_SPEED" + serverType, "failed", "all failed");
                else
                    NetLogHooks::FixLog("TEST_SPEED" + serverType, "success",
                                        oriHost + ":" + std::to_string(selectedPort) +
                                            ", type:" + TypeName(selectedType) + ", ip:" + selectedHost +
                                            ", testTime:" + FloatText(testTime));
            }
            // Comes last and only retires the strategy: this lambda and its captured serverType
            // may belong to it, so it has to outlive the call.
            StopTestSpeed();
        });
}

// Closes a client only if it is still in ClientArray; for null or an already closed one nothing
// happens, so repeated calls are harmless.
void NetClientManager::CloseConnection(const std::shared_ptr<NetClient>& client) {
    if (!client)
        return;
    // Held here: disconnecting may run script callbacks that close connections too.
    const std::shared_ptr<NetClient> keep = client;
    try {
        for (std::size_t i = ClientArray.size(); i-- > 0;) {
            // A callback inside DisConnect may have shrunk the array. With three entries and a
            // match at index 2, callbacks that close the other two leave size 0, and index 1 must
            // be skipped rather than read.
            if (i >= ClientArray.size() || ClientArray[i] != keep)
                continue;
            // Erased before disconnecting, so a nested CloseConnection for the same client finds
            // no entry and does not disconnect it again.
            ClientArray.erase(ClientArray.begin() + static_cast<std::ptrdiff_t>(i));
            keep->DisConnect();
        }
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[NetClientManager] CloseConnection: ") + e.what());
    }
}

void NetClientManager::CloseAllConnection() {
    std::vector<std::shared_ptr<NetClient>> all;
    // Callbacks run during the loop see an empty ClientArray, so their CloseConnection calls
    // change nothing here. A connection they create lands in the new array and stays open.
    all.swap(ClientArray);
    try {
        // Runs from the newest connection to the oldest.
        for (std::size_t i = all.size(); i-- > 0;)
            if (all[i])
                all[i]->DisConnect();
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[NetClientManager] CloseAllConnection: ") + e.what());
    }
}

void NetClientManager::Reset() {
    CloseAllConnection();
    // Both strategies are destroyed outright instead of being retired, so Reset must not run
    // inside a strategy's callback. The saved choices and GameServerTestSpeed are left as they
    // are.
    if (_chooseAddressStrategy)
        _chooseAddressStrategy->StopDownload();
    _chooseAddressStrategy.reset();
    _retiredStrategy.reset();
    NeedPostTestSpeedLog = true;
    address.clear();
    port = -1;
}
