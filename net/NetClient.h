#pragma once

// The one object game code and scripts hold for a game-server connection. It picks
// the server (by speed test when given candidate lists), builds the transport for the
// connect type with the option of the networking settings, connects, sends the
// heartbeat and judges its time-out, answers server pings at once, records latency,
// reconnects by itself, and hands every event to its message handler on the main
// thread. Transports report to it as to any event handler; it is itself a client.
// Main thread, but for the event entry points, which a transport may call from its
// receive thread (only the latency mark and the ping answer run there).

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "net/ConnectType.h"
#include "net/DefaultReqHeartBeat.h"
#include "net/DefaultReqServerPing.h"
#include "net/IChooseAddressStrategy.h"
#include "net/IClient.h"
#include "net/IClientEventHandler.h"
#include "net/LatencyRecorder.h"
#include "platform/engine/Event.h"

namespace Velmo::Networking {
class NetworkUpdate;
}

namespace Velmo::Networking::NetClient {

class NetClient : public IClient, public IClientEventHandler {
public:
    NetClient();
    ~NetClient() override;
    NetClient(const NetClient&) = delete;
    NetClient& operator=(const NetClient&) = delete;

    // Receiver of the connection's events, kept by the connection.
    std::shared_ptr<IClientEventHandler> MessageHandler;
    bool HasTryReconnected = false;

    // Chooses among the candidates by speed test, then connects to the winner.
    void Connect(std::vector<std::string> hostList, std::vector<int> portList, std::vector<ConnectType> typeList,
                 std::uint16_t reqHeartbeatId, std::uint16_t rltHeartbeatId, bool needAutoReconnet);
    // Kcp, Tcp, WebSocket ("ws://ip:port/ws", connecting to host), Http, Https
    // ("http(s)://ip:port"); another type builds no transport and reports
    // ConnectFailedError.
    void Connect(ConnectType type, const std::string& ip, int port, std::uint16_t reqHeartbeatId,
                 std::uint16_t rltHeartbeatId, bool needAutoReconnet, const std::string& host);
    // Needs the address: logs an error, false.
    Engine::Task<bool> Connect() override;

    void SendMessage(const IReqProto* message) override;
    void SendLuaMessage(std::uint16_t id, const std::string& data);
    // Stops everything; the connection stays inert until the next single-address Connect.
    void DisConnect() override;
    void SetClientOption(const ClientOption& option) override;
    std::string GetParsedIP() const override;
    bool CheckClientEventHandler() const { return ClientEventHandler_ != nullptr; }

    IClientEventHandler* GetClientEventHandler() const override { return ClientEventHandler_; }
    void SetClientEventHandler(IClientEventHandler* handler) override { ClientEventHandler_ = handler; }
    NetworkState GetNetworkState() const override { return _networkState; }
    const ClientOption& GetOption() const override { return _option; }
    void SetOption(const ClientOption& option) override { SetClientOption(option); }
    // The transport's channel (a channel of its own while there is none).
    Channel& GetChannel() override;
    void SetChannel(std::unique_ptr<Channel> channel) override;

    void OnReceiveMessage(std::shared_ptr<IRltProto> message) override;
    void OnReceiveLuaMessage(std::shared_ptr<RltLuaMessage> message) override;
    void OnSocketException(SocketError error, const std::string& message) override;
    void OnConnectResult(bool success) override;

    const std::string& Host() const { return _host; }
    const std::string& IP() const { return _ip; }
    int Port() const { return _port; }
    ConnectType CurrentConnectType() const { return _currentConnectType; }
    float SpeedTestDNSTime() const { return _speedTestDnsTime; }
    float SpeedTestTestTime() const { return _speedTestTestTime; }
    float ConnectCostTime() const { return _connectCostTime; }
    const LatencyRecorder& LatencyInOneMinute() const { return _latencyInOneMinute; }
    const LatencyRecorder& LatencyInFiveMinutes() const { return _latencyInFiveMinutes; }
    // The last heartbeat latency (ms) of the five-minute window.
    int Ping() const { return _latencyInFiveMinutes.Latency(); }
    std::int64_t ServerTime() const { return _serverTime; }
    IClient* Client() const { return _client.get(); }

    static constexpr const char* CONNECT_WITHOUT_ADDRESS =
        "[NetClient] 顶层NetClient需要参数进行连接初始化，请调用带参数的Connect接口。";

private:
    using Life = std::weak_ptr<NetClient*>;

    static Engine::Task<> StartConnect(Life life);
    static Engine::Task<> TryReconnect(Life life, bool reset);
    void OnUpdate();
    void TryAutoReconnect();
    void Teardown();
    void Unsubscribe();
    float GetTime() const;
    // Runs on the main thread while this lives; life tells whether a handler call dropped it.
    void OnMainThread(std::function<void(NetClient&, const Life&)> action);
    std::unique_ptr<IClient> MakeTransport(ConnectType type);
    void StopStrategy();
    bool ReconnectTimeOutMode() const { return _option.NeedAutoReconnect && _option.NeedAutoReconnectTimeOut; }

    std::unique_ptr<IClient> _client;
    IClientEventHandler* ClientEventHandler_ = nullptr;
    NetworkState _networkState = NetworkState::DISCONNECTED;
    ClientOption _option;
    std::unique_ptr<Channel> _ownChannel;
    bool _connected = false;
    float _lastReceiveHeartTime = 0.0f;
    float _lastSendHeartTime = 0.0f;
    DefaultReqHeartBeat _reqHeartHeat;
    DefaultReqServerPing _reqServerPing;
    int _tryReconnectTimes = 0;
    bool _isReconnecting = false;
    bool _hasReconnetTimeOut = false;
    std::int64_t _serverTime = 0;
    ConnectType _currentConnectType = ConnectType::Tcp;
    std::string _host;
    std::string _ip;
    int _port = 0;
    bool _destroyed = false;
    LatencyRecorder _latencyInOneMinute{60};
    LatencyRecorder _latencyInFiveMinutes{300};
    float _speedTestDnsTime = 0.0f;
    float _speedTestTestTime = 0.0f;
    float _connectCostTime = 0.0f;
    std::unique_ptr<IChooseAddressStrategy> _chooseAddressStrategy;
    std::unique_ptr<IChooseAddressStrategy> _retiredStrategy;
    // Raised by every connect and teardown: a wait of an earlier one ends quietly.
    int generation_ = 0;

    NetworkUpdate* host_ = nullptr;
    Engine::Event<>::Token updateToken_ = 0;
    Engine::Event<>::Token destroyToken_ = 0;
    std::shared_ptr<NetClient*> life_;
};

} // namespace Velmo::Networking::NetClient
