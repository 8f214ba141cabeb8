/*
 * Drives one game-server connection through coroutines and queued main-thread actions. Connect
 * builds a transport, StartConnect awaits it, and OnConnectResult passes the outcome to the
 * message handler; failures and most socket errors go to TryAutoReconnect, which waits and runs
 * StartConnect again on the same transport. OnUpdate sends heartbeats and judges the time-outs
 * between those steps. Work that may outlast the object carries a weak handle to life_, and the
 * coroutines also compare generation_ after each wait, so an earlier attempt cannot act on a newer
 * connection.
 */
#include "net/NetClient.h"

#include "net/Channel.h"
#include "net/ClientOptionFactory.h"
#include "net/DefaultRltHeartBeat.h"
#include "net/DefaultRltServerPing.h"
#include "net/DownloadSpeedIPStrategy.h"
#include "net/DownloadSpeedStrategy.h"
#include "net/NetworkProtoId.h"
#include "net/NetworkUpdate.h"
#include "net/NetworkingSetting.h"
#include "net/ProtocolFactory.h"
#include "net/ReqLuaMessage.h"
#include "net/RltLuaMessage.h"
#include "net/SerializeJsonTools.h"
#include "net/http/HttpClient.h"
#include "net/kcp/KcpClient.h"
#include "net/tcp/TcpClient.h"
#include "net/websocket/WebSocketClient.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Tasks.h"
#include "platform/engine/Time.h"

namespace Velmo::Networking::NetClient {

namespace {

float RealTime() {
    return Engine::Time::realtimeSinceStartup();
}

// Real seconds, checked each frame (a paused game clock does not hold a connect).
Engine::Task<> WaitReal(float seconds) {
    const float until = RealTime() + seconds;
    return Engine::Tasks::WaitUntil([until] { return RealTime() >= until; });
}

std::string UrlHost(const std::string& ip) {
    // A colon marks an IPv6 literal, which needs brackets so that its own colons are not read as
    // the port separator: ::1 with port 80 ends up as [::1]:80. An address already in brackets
    // stays as it is, and an empty one never reaches front().
    return ip.find(':') != std::string::npos && ip.front() != '[' ? "[" + ip + "]" : ip;
}

} // namespace

// life_ owns a heap cell holding this pointer, not the object. Locking a weak handle shows whether
// the object still exists but does not keep it alive, so the answer holds only on the thread that
// destroys the object.
NetClient::NetClient() : life_(std::make_shared<NetClient*>(this)) {
    NetworkUpdate::Instance();
    SerializeJsonTools::InitSerializer();
    _lastReceiveHeartTime = _lastSendHeartTime = RealTime();
    _reqServerPing.SetID(NetworkProtoId::ReqServerPing);
}

NetClient::~NetClient() {
    // Dropped before the rest is torn down, so that a callback set off by the calls below fails to
    // lock its handle instead of reaching a half-destroyed object.
    life_.reset();
    Unsubscribe();
    if (_client) {
        _client->DisConnect();
        _client->SetClientEventHandler(nullptr);
    }
    StopStrategy();
}

void NetClient::StopStrategy() {
    // A repeated call stops here and leaves the retired strategy in place.
    if (!_chooseAddressStrategy)
        return;
    _chooseAddressStrategy->StopDownload();
    // Kept until the next race: this may run inside the strategy's own callback.
    _retiredStrategy = std::move(_chooseAddressStrategy);
}

void NetClient::Connect(std::vector<std::string> hostList, std::vector<int> portList, std::vector<ConnectType> typeList,
                        std::uint16_t reqHeartbeatId, std::uint16_t rltHeartbeatId, bool needAutoReconnet) {
    const bool parseIp = NetworkingSetting::Current().testSpeedParseIp;
    StopStrategy();
    _retiredStrategy.reset();
    if (parseIp)
        _chooseAddressStrategy = std::make_unique<DownloadSpeedIPStrategy>();
    else
        _chooseAddressStrategy = std::make_unique<DownloadSpeedStrategy>();
    Life life = life_;
    _chooseAddressStrategy->ChooseAddress(
        std::move(hostList), std::move(portList), std::move(typeList),
        [life](int, float dnsTime) {
            if (auto alive = life.lock())
                (*alive)->_speedTestDnsTime = dnsTime;
        },
        [life, reqHeartbeatId, rltHeartbeatId, needAutoReconnet](const std::string& host, int port, ConnectType type,
                                                                 const std::string& oriHost, float choseTime, bool) {
            auto alive = life.lock();
            if (!alive)
                return;
            NetClient& self = **alive;
            self._speedTestTestTime = choseTime;
            // The winning address becomes _ip and the original name becomes _host, which the
            // WebSocket transport receives as well.
            self.Connect(type, host, port, reqHeartbeatId, rltHeartbeatId, needAutoReconnet, oriHost);
            if (!life.expired())
                self.StopStrategy();
        });
}

void NetClient::Connect(ConnectType type, const std::string& ip, int port, std::uint16_t reqHeartbeatId,
                        std::uint16_t rltHeartbeatId, bool needAutoReconnet, const std::string& host) {
    _currentConnectType = type;
    _ip = ip;
    _port = port;
    _host = host.empty() ? ip : host;
    _destroyed = false;
    ++generation_;
    // Without this, a second Connect would leave the old subscription beside the new one and
    // OnUpdate would run twice per update.
    Unsubscribe();
    if (NetworkUpdate* h = NetworkUpdate::Instance()) {
        host_ = h;
        updateToken_ = h->UpdateEvent.Subscribe([life = Life(life_)] {
            if (auto alive = life.lock())
                (*alive)->OnUpdate();
        });
        destroyToken_ = h->DestoryEvent.Subscribe([life = Life(life_)] {
            if (auto alive = life.lock()) {
                (*alive)->host_ = nullptr; // going: nothing to unsubscribe from
                (*alive)->Teardown();
            }
        });
    }
    if (_client) {
        _client->DisConnect();
        _client->SetClientEventHandler(nullptr);
        _client.reset();
    }
    _client = MakeTransport(type);
    HasTryReconnected = false;
    // Comes after MakeTransport because SetClientOption forwards the option to _client, and before
    // StartConnect so that the connect already runs with it.
    SetClientOption(ClientOptionFactory::GetOption(type, reqHeartbeatId, rltHeartbeatId, needAutoReconnet));
    // ConnectFailedError tells the handler without starting a reconnect, which would have no
    // transport to use.
    if (!_client) {
        const std::string text = "no transport for connect type " + std::to_string(static_cast<int>(type));
        Engine::Debug::LogError("[NetClient] " + text);
        OnSocketException(SocketError::ConnectFailedError, text);
        return;
    }
    _client->SetClientEventHandler(this);
    StartConnect(life_).Forget();
}

std::unique_ptr<IClient> NetClient::MakeTransport(ConnectType type) {
    switch (type) {
    case ConnectType::Tcp:
        return std::make_unique<Tcp::TcpClient>(_ip, _port);
    case ConnectType::Http:
        return std::make_unique<Http::HttpClient>("http://" + UrlHost(_ip) + ":" + std::to_string(_port));
    case ConnectType::Https:
        return std::make_unique<Http::HttpClient>("https://" + UrlHost(_ip) + ":" + std::to_string(_port));
    case ConnectType::Kcp:
        return std::make_unique<Kcp::KcpClient>(_ip, _port);
    case ConnectType::WebSocket:
        return std::make_unique<WebSocket::WebSocketClient>(
            "ws://" + UrlHost(_ip) + ":" + std::to_string(_port) + "/ws", _host);
    }
    return nullptr;
}

Engine::Task<bool> NetClient::Connect() {
    Engine::Debug::LogError(CONNECT_WITHOUT_ADDRESS);
    return Engine::Tasks::FromResult(false);
}

// Static and given a weak handle, because the object may be destroyed while the coroutine is
// suspended; self must be fetched again after each wait.
Engine::Task<> NetClient::StartConnect(Life life) {
    auto alive = life.lock();
    if (!alive)
        co_return;
    NetClient* self = *alive;
    Engine::Debug::Log(std::string("StartConnect ") + (self->_destroyed ? "True" : "False"));
    if (self->_destroyed || !self->_client)
        co_return;
    const int generation = self->generation_;
    const float start = RealTime();
    self->_hasReconnetTimeOut = false;
    self->_networkState = NetworkState::CONNECTING;
    Engine::Task<bool> connecting = self->_client->Connect();
    // Released before suspending: a lock held across the wait would keep the cell alive past the
    // destructor, and the next lock would then return a dangling pointer.
    alive.reset();
    bool connected = false;
    // A connect that throws leaves connected false and takes the same path as one that returns
    // false, reconnect included.
    try {
        connected = co_await connecting;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[NetClient] connect: ") + e.what());
    }
    // A Connect or teardown during the wait has raised the generation, so this attempt ends
    // without reporting a result.
    alive = life.lock();
    if (!alive || (*alive)->_destroyed || (*alive)->generation_ != generation)
        co_return;
    (*alive)->_connected = connected;
    alive.reset();
    Engine::Task<> settle = WaitReal(0.02f);
    co_await settle;
    alive = life.lock();
    if (!alive || (*alive)->generation_ != generation)
        co_return;
    self = *alive;
    // Reads the member, not the local: a socket error handled during the 0.02 s wait clears
    // _connected, and the attempt is then reported as failed.
    self->OnConnectResult(self->_connected);
    // Includes the settling wait, so a connect of 0.30 s is recorded as about 0.32 s.
    self->_connectCostTime = RealTime() - start;
    Engine::Debug::Log(self->_connected ? "connect success!!!" : "connect failed!!!");
}

// The heartbeat stamps are compared on this clock and must be written from it too. The
// constructor's real-time values are replaced when a connect succeeds or a reconnect in time-out
// mode begins.
float NetClient::GetTime() const {
    return _option.IsHeartBeatRealTime ? RealTime() : Engine::Time::time();
}

void NetClient::OnUpdate() {
    const float now = GetTime();
    // No heartbeat goes out during a reconnect, so _lastSendHeartTime still holds the moment
    // TryAutoReconnect stamped as its start. The flag keeps the following frames from queueing the
    // same error again.
    if (_isReconnecting && ReconnectTimeOutMode() && now - _lastSendHeartTime > _option.ReconnectTimeOut &&
        !_hasReconnetTimeOut) {
        _hasReconnetTimeOut = true;
        OnSocketException(SocketError::CanNotReconnectError, "Reconnect Time Out");
    }
    if (!_client || _networkState != NetworkState::CONNECTED || !_option.NeedHeartBeat)
        return;
    const float interval = static_cast<float>(_option.HeartBeatInterval);
    if (now - _lastSendHeartTime > interval) {
        SendMessage(&_reqHeartHeat);
        _lastSendHeartTime = now;
        _latencyInOneMinute.OnSendMessage();
        _latencyInFiveMinutes.OnSendMessage();
    }
    // The second condition gives the newest heartbeat time to be answered. After a long stall the
    // branch above has just sent one, so the difference is 0 and the time-out waits at least
    // another 0.75 of the interval.
    if (now - _lastReceiveHeartTime > static_cast<float>(_option.TimeOut) &&
        now - _lastSendHeartTime > 0.75f * interval) {
        // Moves the stamp so that the next frame does not report again: with an interval of 1 s
        // and a time-out of 6 s, a last receive at 10 becomes 10.75 and the next report cannot
        // come before 16.75.
        _lastReceiveHeartTime += 0.75f * interval;
        OnSocketException(SocketError::HeartBeatTimeOutError, "TimeOut");
    }
}

// Drops the message silently when there is no connected transport. It asks the transport, because
// _networkState turns CONNECTED only in the queued action of OnConnectResult.
void NetClient::SendMessage(const IReqProto* message) {
    if (_client && _client->GetNetworkState() == NetworkState::CONNECTED)
        _client->SendMessage(message);
}

void NetClient::SendLuaMessage(std::uint16_t id, const std::string& data) {
    if (!_client || _client->GetNetworkState() != NetworkState::CONNECTED) {
        Engine::Debug::LogError("not connected");
        return;
    }
    // An exception from building or sending the message is logged and ends here, so the caller
    // gets no sign of it.
    try {
        const ReqLuaMessage message(id, data);
        _client->SendMessage(&message);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(e.what());
    }
}

void NetClient::OnMainThread(std::function<void(NetClient&, const Life&)> action) {
    NetworkUpdate* h = NetworkUpdate::Instance();
    // Without a NetworkUpdate there is no queue, and the action is dropped.
    if (!h)
        return;
    h->AddActionDoInMainThread([life = Life(life_), action = std::move(action)] {
        if (auto alive = life.lock()) {
            NetClient& self = **alive;
            // Released before the action runs; otherwise life.expired() would stay false inside it
            // even after a handler had destroyed the object.
            alive.reset();
            action(self, life);
        }
    });
}

void NetClient::OnReceiveMessage(std::shared_ptr<IRltProto> message) {
    if (!message)
        return;
    const std::uint16_t id = message->ID();
    // Marked before the hop to the main thread, so the wait for the next frame does not count as
    // latency.
    if (id == _option.RltHeartBeatID) {
        _latencyInOneMinute.OnReceiveMessage();
        _latencyInFiveMinutes.OnReceiveMessage();
    }
    // Returns the server's own Data from the calling thread. The cast skips the answer if another
    // type is registered under this id, and the ping still goes on to the handler below.
    if (id == NetworkProtoId::RltServerPing)
        if (const auto* ping = dynamic_cast<const RltServerPing*>(message.get())) {
            _reqServerPing.Data = ping->Data;
            SendMessage(&_reqServerPing);
        }
    OnMainThread([message](NetClient& self, const Life&) {
        if (self._destroyed)
            return;
        if (self._option.NeedHeartBeat) {
            if (message->ID() == self._option.RltHeartBeatID) {
                if (const auto* beat = dynamic_cast<const RltHeartBeat*>(message.get()))
                    self._serverTime = beat->Time;
                self._lastReceiveHeartTime = self.GetTime();
            } else if (self._option.AllIsHeartBeat) {
                self._lastReceiveHeartTime = self.GetTime();
            }
        }
        // The local copy keeps the handler alive if it replaces MessageHandler during the call.
        // Nothing may touch self afterwards, as the handler may have destroyed it.
        if (auto handler = self.MessageHandler)
            handler->OnReceiveMessage(message);
    });
}

void NetClient::OnReceiveLuaMessage(std::shared_ptr<RltLuaMessage> message) {
    OnMainThread([message](NetClient& self, const Life&) {
        if (self._destroyed)
            return;
        // Script messages are not matched against the heartbeat id; they count as a sign of life
        // only when all messages do.
        if (self._option.AllIsHeartBeat)
            self._lastReceiveHeartTime = self.GetTime();
        if (auto handler = self.MessageHandler)
            handler->OnReceiveLuaMessage(message);
    });
}

void NetClient::OnSocketException(SocketError error, const std::string& message) {
    OnMainThread([error, message](NetClient& self, const Life& life) {
        if (self._destroyed)
            return;
        // State changes before the handler is called, so the handler already sees DISCONNECTED.
        self._connected = false;
        self._networkState = NetworkState::DISCONNECTED;
        if (auto handler = self.MessageHandler) {
            handler->OnSocketException(error, message);
            // The handler may drop this object or disconnect it. expired() must be tested first,
            // since reading _destroyed from a destroyed object is undefined.
            if (life.expired() || self._destroyed)
                return;
        }
        switch (error) {
        case SocketError::ConnectFailedError:
            break; // the failed connect result starts the reconnect
        case SocketError::CanNotReconnectError:
            // Given up: a reconnect still waiting, or a connect still running, ends here
            // (else the time-out mode would start its time again and never stop).
            self._isReconnecting = false;
            ++self.generation_;
            if (self._client)
                self._client->DisConnect();
            break;
        default:
            self.TryAutoReconnect();
            break;
        }
    });
}

void NetClient::OnConnectResult(bool success) {
    // Once the reconnect time-out has been reported, the result of a connect that was still
    // running is ignored.
    if (_destroyed || (ReconnectTimeOutMode() && _hasReconnetTimeOut))
        return;
    OnMainThread([success](NetClient& self, const Life& life) {
        if (self._destroyed)
            return;
        if (auto handler = self.MessageHandler) {
            handler->OnConnectResult(success);
            if (life.expired() || self._destroyed)
                return;
        }
        if (!success) {
            self.TryAutoReconnect();
            return;
        }
        // Runs after the handler, so during its success callback GetNetworkState does not yet
        // return CONNECTED. The fresh stamps keep OnUpdate from measuring a time-out from before
        // the connection.
        self._tryReconnectTimes = 0;
        self._lastReceiveHeartTime = self._lastSendHeartTime = self.GetTime();
        self._networkState = NetworkState::CONNECTED;
        self._isReconnecting = false;
    });
}

void NetClient::TryAutoReconnect() {
    if (_destroyed)
        return;
    _networkState = NetworkState::DISCONNECTED;
    HasTryReconnected = true;
    // Only the first failure stamps the start, so ReconnectTimeOut covers the whole series of
    // attempts and not each one.
    if (!_isReconnecting && ReconnectTimeOutMode())
        _lastReceiveHeartTime = _lastSendHeartTime = GetTime();
    const float now = GetTime();
    const bool timeOutMode = _option.NeedAutoReconnectTimeOut;
    // The budget is either seconds or a number of attempts. With a maximum of 3, failures that
    // find the counter at 0, 1 and 2 each schedule an attempt; the fourth finds 3, schedules
    // nothing and reports CanNotReconnectError below.
    if (_option.NeedAutoReconnect &&
        ((timeOutMode && now - _lastSendHeartTime <= static_cast<float>(_option.ReconnectTimeOut)) ||
         (!timeOutMode && _tryReconnectTimes < _option.MaxReconnectCount)))
        TryReconnect(life_, false).Forget();
    if (_isReconnecting && !timeOutMode && _tryReconnectTimes == _option.MaxReconnectCount)
        OnSocketException(SocketError::CanNotReconnectError, "can not reconnect");
}

Engine::Task<> NetClient::TryReconnect(Life life, bool reset) {
    auto alive = life.lock();
    if (!alive || (*alive)->_destroyed)
        co_return;
    NetClient* self = *alive;
    const int generation = self->generation_;
    self->_isReconnecting = true;
    if (reset)
        self->_tryReconnectTimes = 0;
    if (!self->_option.NeedAutoReconnect)
        co_return;
    // With a heartbeat interval of 1 s the next attempt starts after 0.6 s of real time.
    const float wait = static_cast<float>(self->_option.HeartBeatInterval) * 0.6f;
    alive.reset();
    Engine::Task<> pause = WaitReal(wait);
    co_await pause;
    alive = life.lock();
    if (!alive || (*alive)->_destroyed || (*alive)->generation_ != generation)
        co_return;
    // Counted only after the wait, so a reconnect cancelled by a teardown or a new Connect uses up
    // no attempt.
    ++(*alive)->_tryReconnectTimes;
    StartConnect(life).Forget();
}

void NetClient::Unsubscribe() {
    // A null host_ means nothing is subscribed, so repeated calls do nothing.
    if (host_) {
        host_->UpdateEvent.Unsubscribe(updateToken_);
        host_->DestoryEvent.Unsubscribe(destroyToken_);
    }
    host_ = nullptr;
    updateToken_ = destroyToken_ = 0;
}

void NetClient::Teardown() {
    Unsubscribe();
    if (_client) {
        _client->DisConnect();
        _client->SetClientEventHandler(nullptr);
    }
    StopStrategy();
    _client.reset();
    // Queued actions test this flag and do nothing, unless a new Connect clears it before they
    // run. The raised generation ends the suspended coroutines.
    _destroyed = true;
    ++generation_;
    _networkState = NetworkState::DISCONNECTED;
    Engine::Debug::Log("[NetClient] DisConnect " + _host + ":" + std::to_string(_port));
}

void NetClient::DisConnect() {
    Teardown();
}

void NetClient::SetClientOption(const ClientOption& option) {
    _option = option;
    if (_client)
        _client->SetClientOption(option);
    // The ids come from the option, so they are set again on each change: outgoing heartbeats
    // carry the requested id, and the factory knows the type for the reply's id.
    _reqHeartHeat.SetID(option.ReqHeartBeatID);
    _reqServerPing.SetID(NetworkProtoId::ReqServerPing);
    ProtocolFactory& factory = ProtocolFactory::Instance();
    factory.AddProto<DefaultReqHeartBeat>(option.ReqHeartBeatID, true, false);
    factory.AddProto<DefaultRltHeartBeat>(option.RltHeartBeatID, true, false);
    factory.AddProto<DefaultReqServerPing>(NetworkProtoId::ReqServerPing, true, false);
    factory.AddProto<DefaultRltServerPing>(NetworkProtoId::RltServerPing, true, false);
}

std::string NetClient::GetParsedIP() const {
    return _client ? _client->GetParsedIP() : std::string();
}

// The reference belongs to whichever object holds the channel now; fetch it again after a Connect,
// DisConnect or SetChannel.
Channel& NetClient::GetChannel() {
    if (_client)
        return _client->GetChannel();
    if (!_ownChannel)
        _ownChannel = std::make_unique<Channel>();
    return *_ownChannel;
}

void NetClient::SetChannel(std::unique_ptr<Channel> channel) {
    if (_client)
        _client->SetChannel(std::move(channel));
    else
        _ownChannel = std::move(channel);
}

} // namespace Velmo::Networking::NetClient
