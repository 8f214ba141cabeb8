/*
 * Runs one TCP connection from lookup to close, with each stage started by the completion of the
 * stage before it. Connect makes a fresh Link, TryConnect walks the addresses, and a successful
 * connect starts the read loop and sends the opening request. Receive appends bytes to the ring
 * and runs the channel over it until nothing more can be taken. Completions hold the Link by
 * shared_ptr and reach the client through its owner pointer, so a completion arriving after the
 * link was dropped finds no owner and does nothing. Close ends a failed link at once, while
 * DisConnect lets queued writes finish first.
 */
#include "net/websocket2/WebSocketClient.h"

#include <algorithm>
#include <deque>
#include <utility>

#include <boost/asio.hpp>

#include "net/AddHeaderChannelHandler.h"
#include "net/AsioPump.h"
#include "net/Buffer2ProtosChannelHandler.h"
#include "net/HostLookup.h"
#include "net/IClientEventHandler.h"
#include "net/IReqProto.h"
#include "net/NetworkUpdate.h"
#include "net/Proto2BytesChannelHandler.h"
#include "net/ProtoDistributeToMainQueueHandler.h"
#include "net/StreamWriteQueue.h"
#include "net/websocket2/HandShakeProto.h"
#include "net/websocket2/WebSocketHandShakeHandler.h"
#include "net/websocket2/WebSocketProtoBodyHandler.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Workers.h"

namespace Velmo::Networking::WebSocket2 {

namespace asio = boost::asio;
using asio::ip::tcp;

// The state of one connection, separate from the client so that pending socket operations can
// outlive the client or a reconnect. The read buffer lives here because asio needs it to stay
// valid until the read completes.
struct WebSocketClient::Link {
    tcp::socket socket{AsioPump::Io()};
    std::vector<std::uint8_t> buffer; // one read
    Engine::TaskCompletionSource<bool> connected;
    StreamWriteQueue writer;
    WebSocketClient* owner = nullptr; // cleared when the link is dropped
    // A link that goes before its connect ended ends it as failed: its awaiter would
    // otherwise wait for ever (and hold its frame).
    ~Link() { connected.TrySetResult(false); }

    // The error_code overload keeps close from throwing. Closing cancels pending operations, whose
    // completions still run, with an error.
    void CloseSocket() {
        boost::system::error_code ignored;
        socket.close(ignored);
    }
};

WebSocketClient::WebSocketClient(std::string address, int port, std::string path)
    : _ip(std::move(address)), _port(port), _path(std::move(path)), _byteBuffer(DEFAULT_BUFFER_LEN) {
    SetNetworkState(NetworkState::DISCONNECTED);
    NetworkUpdate::Instance();
    SetOption(ClientOption{});
    ResetChannel(true);
}

WebSocketClient::~WebSocketClient() {
    DisConnect();
}

void WebSocketClient::SetOption(const ClientOption& option) {
    ClientBase::SetOption(option);
    if (option.BufferSize != _bufferLen) {
        // Replacing the ring leaves the payload buffer of a body step already in use at its old
        // size; the new length reaches that step at the next ResetChannel(false).
        _byteBuffer = ByteBuffer(option.BufferSize);
        _bufferLen = option.BufferSize;
    }
}

// Outgoing messages pass the steps in the order added, from message to bytes to header to
// WebSocket frame; received data passes them in reverse. SetChannel replaces the current channel,
// so this must not be called from inside one of its steps.
void WebSocketClient::ResetChannel(bool waitShakeHands) {
    auto channel = std::make_unique<Channel>();
    // _body only observes a step owned by the channel, so it is cleared before the channel holding
    // that step is replaced.
    _body = nullptr;
    if (waitShakeHands) {
        channel->AddChannel(std::make_unique<WebSocketHandShakeHandler>());
    } else {
        auto body = std::make_unique<WebSocketProtoBodyHandler>(_bufferLen);
        _body = body.get();
        channel->AddChannel(std::make_unique<ProtoDistributeToMainQueueHandler>())
            .AddChannel(std::make_unique<Proto2BytesChannelHandler>())
            .AddChannel(std::make_unique<Buffer2ProtosChannelHandler>())
            .AddChannel(std::make_unique<AddHeaderChannelHandler>())
            .AddChannel(std::move(body));
    }
    SetChannel(std::move(channel));
}

void WebSocketClient::ShakeHandComplete(const std::string&) {
    // Only a flag is set, because the handshake step calling this belongs to the channel that the
    // switch replaces. Receive makes the switch after the pass has returned.
    _shakeHandsDone = true;
}

Engine::Task<bool> WebSocketClient::Connect() {
    if (!CheckClientEventHandler()) {
        ReportException(SocketError::ConnectFailedError, "CheckClientEventHandler Error");
        return Completed(false);
    }
    Engine::Debug::Log("Connect");
    // The former link goes first; its late completions then fail the Current test and cannot touch
    // the state set up below.
    DisConnect();
    SetNetworkState(NetworkState::CONNECTING);
    // Every link starts with its own handshake.
    ResetChannel(true);
    _shakeHandsDone = false;
    // Bytes left over from the former link would otherwise be read as the start of the new
    // response header.
    _byteBuffer.Clear();
    _byteBuffer.ClearFrameError();
    auto link = std::make_shared<Link>();
    link->owner = this;
    _link = link;
    Engine::Task<bool> result = link->connected.GetTask();

    boost::system::error_code literal;
    // An address given as a literal, IPv4 or IPv6, parses without error and needs no lookup.
    const asio::ip::address address = asio::ip::make_address(_ip, literal);
    if (!literal) {
        Engine::Debug::Log("iplist0:" + address.to_string());
        TryConnect(link, {address.to_string()}, 0);
        return result;
    }
    HostLookup::Run(_ip, _port, [link](std::vector<std::string> addresses, std::string error) {
        // The lookup may end after the client dropped this link or started another, so both owner
        // and Current are tested before the client is used.
        WebSocketClient* self = link->owner;
        if (!self || !self->Current(link)) {
            link->connected.TrySetResult(false);
            return;
        }
        if (!error.empty()) {
            self->Fail(link, SocketError::ConnectFailedError, error);
            link->connected.TrySetResult(false);
            return;
        }
        for (std::size_t i = 0; i < addresses.size(); ++i)
            Engine::Debug::Log("iplist" + std::to_string(i) + ":" + addresses[i]);
        self->TryConnect(link, std::move(addresses), 0);
    });
    return result;
}

void WebSocketClient::TryConnect(const std::shared_ptr<Link>& link, std::vector<std::string> addresses,
                                 std::size_t next) {
    // Reached only with an empty list, as the completion below goes on only while another address
    // remains. It ends the connect as false without reporting an error.
    if (next >= addresses.size()) {
        SetNetworkState(NetworkState::DISCONNECTED);
        if (Current(link))
            Close();
        link->connected.TrySetResult(false);
        return;
    }
    const std::string address = addresses[next];
    Engine::Debug::Log("address:" + address);
    const tcp::endpoint remote(asio::ip::make_address(address), static_cast<unsigned short>(_port));
    // async_connect opens a closed socket with the protocol of the endpoint. Closing it first lets
    // an IPv6 address follow a failed IPv4 one.
    link->CloseSocket();
    link->socket.async_connect(
        remote, [link, addresses = std::move(addresses), next](const boost::system::error_code& error) mutable {
            WebSocketClient* self = link->owner;
            if (!self || !self->Current(link)) {
                link->connected.TrySetResult(false);
                return;
            }
            if (error) {
                // With two addresses, a failure at next 0 tries index 1; a failure there gives 2 <
                // 2, which is false, and that last error is the one reported.
                if (next + 1 < addresses.size()) {
                    self->TryConnect(link, std::move(addresses), next + 1);
                    return;
                }
                self->Fail(link, SocketError::ConnectFailedError, error.message());
                link->connected.TrySetResult(false);
                return;
            }
            boost::system::error_code ignored;
            // Turns off Nagle's algorithm, so small messages are not held back to be merged with
            // later ones.
            link->socket.set_option(tcp::no_delay(true), ignored);
            // This state must be set before the next calls: SendMessage refuses to send while
            // CONNECTING, and a read completing in that state would be ignored.
            self->SetNetworkState(NetworkState::SHAKEHANDS);
            self->Receive(link);
            HandShakeProto hello;
            hello.Host = self->_ip;
            hello.Path = self->_path;
            self->SendMessage(&hello);
            // Reporting a failed send may have led the event handler to drop the link, so the
            // result is whether it is still current.
            link->connected.TrySetResult(self->Current(link));
        });
    AsioPump::Ensure();
}

// Starts one read; its completion starts the next after all held data is processed, so at most one
// read uses link->buffer at a time.
void WebSocketClient::Receive(const std::shared_ptr<Link>& link) {
    const int room = _byteBuffer.GetSize() - _byteBuffer.Length();
    // A read never asks for more than the ring can take: with 60000 of 65536 bytes held, at most
    // 5536 are read. A zero-length read would complete at once without progress, so a full ring is
    // a failure.
    const int want = std::min(_bufferLen, room);
    if (want <= 0) {
        Fail(link, SocketError::ReceiveDataError, "the receive buffer holds no whole frame and is full");
        return;
    }
    link->buffer.resize(static_cast<std::size_t>(want));
    link->socket.async_read_some(
        asio::buffer(link->buffer), [link](const boost::system::error_code& error, std::size_t got) {
            // Asked again after each call that can run outside code, since that code may
            // disconnect, reconnect or destroy the client. It goes through the link because self
            // may no longer exist.
            auto live = [&link]() -> WebSocketClient* {
                WebSocketClient* self = link->owner;
                if (!self || !self->Current(link))
                    return nullptr;
                const NetworkState state = self->GetNetworkState();
                return state == NetworkState::CONNECTED || state == NetworkState::SHAKEHANDS ? self : nullptr;
            };
            WebSocketClient* self = live();
            if (!self)
                return;
            if (error) {
                self->Fail(link, SocketError::ReceiveDataError,
                           error == asio::error::eof ? "The server closed the connection" : error.message());
                return;
            }
            try {
                ByteBuffer& ring = self->_byteBuffer;
                ring.WriteBytes(link->buffer, 0, static_cast<int>(got));
                // Every whole WebSocket frame held is taken now, not at the next read.
                for (;;) {
                    // A pass that leaves the length unchanged found no whole item, which ends the
                    // loop until more bytes arrive.
                    const int before = ring.Length();
                    self->GetChannel().ServerToClient(ring);
                    if (!(self = live()))
                        return; // closed by a control frame, or dropped by delivery
                    // Bytes behind the response header stay in the ring, so a first frame that
                    // arrived in the same read is taken by the new channel on the next turn of
                    // this loop.
                    if (self->_shakeHandsDone) {
                        self->_shakeHandsDone = false;
                        self->ResetChannel(false);
                        self->SetNetworkState(NetworkState::CONNECTED);
                        if (IClientEventHandler* handler = self->GetClientEventHandler())
                            handler->OnConnectResult(true);
                        if (!(self = live()))
                            return;
                    }
                    // The body step records a frame error instead of throwing, so it has to be
                    // asked for after the pass.
                    if (self->_body && !self->_body->FrameError().empty()) {
                        self->Fail(link, SocketError::ReceiveDataError, self->_body->FrameError());
                        return;
                    }
                    if (ring.Length() == 0 || ring.Length() == before)
                        break;
                }
            } catch (const std::exception& e) {
                if ((self = live()))
                    self->Fail(link, SocketError::ReceiveDataError, e.what());
                return;
            }
            self->Receive(link);
        });
    AsioPump::Ensure();
}

// Encoding and writing record their stage in _socketError, so that the catch block reports the
// right kind of error. A failure here is reported but leaves the link open, whereas a write that
// fails later closes it through Fail.
void WebSocketClient::SendMessage(const IReqProto* message) {
    _socketError = SocketError::DisConnectedError;
    const std::string id = message ? std::to_string(message->ID()) : std::string();
    const NetworkState state = GetNetworkState();
    const bool allowed = state == NetworkState::CONNECTED || (state == NetworkState::SHAKEHANDS && message);
    if (!message || !allowed || !_link || !_link->socket.is_open()) {
        ReportException(SocketError::DisConnectedError, "Send message when Tcp not connected ,proto:" + id);
        return;
    }
    try {
        _socketError = SocketError::WriteChannelError;
        // During SHAKEHANDS the channel accepts only a HandShakeProto; another message makes it
        // throw and is reported as WriteChannelError.
        auto bytes = GetChannel().ClientToServer(*message);
        if (!bytes)
            throw std::runtime_error("the channel gave no bytes");
        _socketError = SocketError::WriteByteError;
        Write(_link, std::move(*bytes), message->ID());
    } catch (const std::exception& e) {
        ReportException(_socketError, std::string(e.what()) + "\n" + ",proto:" + id);
    }
}

void WebSocketClient::Write(const std::shared_ptr<Link>& link, std::vector<std::uint8_t> bytes, std::uint16_t id) {
    link->writer.Write(link->socket, link, std::move(bytes), id, [link](const std::string& message) {
        WebSocketClient* self = link->owner;
        if (self && self->Current(link))
            self->Fail(link, SocketError::WriteByteError, message);
    });
}

void WebSocketClient::Fail(const std::shared_ptr<Link>& link, SocketError error, const std::string& message) {
    ReportException(error, message);
    // The event handler may already have disconnected or reconnected during the report, so only
    // the link that failed is closed.
    if (Current(link))
        Close();
}

void WebSocketClient::Close() {
    if (!_link)
        return;
    // Emptying _link before the socket closes makes Current false for whatever completes
    // afterwards.
    std::shared_ptr<Link> link = std::move(_link);
    link->owner = nullptr;
    link->CloseSocket();
    SetNetworkState(NetworkState::DISCONNECTED);
}

void WebSocketClient::DisConnect() {
    if (!_link)
        return;
    std::shared_ptr<Link> link = std::move(_link);
    link->owner = nullptr;
    // Read before it is overwritten, as it decides whether there is a stream to send the closing
    // bytes on.
    const NetworkState was = GetNetworkState();
    SetNetworkState(NetworkState::DISCONNECTED);
    if (was != NetworkState::CONNECTED && was != NetworkState::SHAKEHANDS) {
        link->CloseSocket(); // no stream yet
        return;
    }
    // The closing bytes go after what was sent before; then the socket closes.
    link->writer.Write(link->socket, link, {0xFF, 0x00}, 0, [life = Life()](const std::string& message) {
        if (auto alive = life.lock())
            static_cast<WebSocketClient*>(*alive)->ReportException(SocketError::WriteByteError, message);
    });
    link->writer.CloseWhenWritten(link->socket);
}

} // namespace Velmo::Networking::WebSocket2
