/*
 * Opens one TCP connection at a time, puts the bytes it receives into a ring buffer for the
 * channel to deliver, and writes out what the channel encodes. The state of a connection sits in a
 * Link, which the client and the handlers of pending operations share, so it can outlive the
 * client. A handler therefore reaches the client through link->owner and goes on only while
 * Current(link) holds. Connect leads to StartConnect and then to Receive, which starts itself
 * again after a good read; Fail reports an error and closes the link.
 */
#include "net/tcp/TcpClient.h"

#include <algorithm>
#include <deque>
#include <utility>

#include <boost/asio.hpp>

#include "net/AsioPump.h"
#include "net/ChannelHelper.h"
#include "net/HostLookup.h"
#include "net/IClientEventHandler.h"
#include "net/IReqProto.h"
#include "net/NetworkUpdate.h"
#include "net/ReqLuaMessage.h"
#include "net/StreamWriteQueue.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Workers.h"

namespace Velmo::Networking::Tcp {

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

asio::io_context& Io() {
    return AsioPump::Io();
}

void EnsurePump() {
    AsioPump::Ensure();
}

} // namespace

// Everything that pending operations touch lives here and not in the client, since a handler can
// still run after the client was closed, reconnected or destroyed.
struct TcpClient::Link {
    tcp::socket socket{Io()};
    std::vector<std::uint8_t> buffer; // one read
    Engine::TaskCompletionSource<bool> connected;
    StreamWriteQueue writer;
    TcpClient* owner = nullptr; // cleared when the link is dropped
    // A link that goes before its connect ended ends it as failed: its awaiter would
    // otherwise wait for ever (and hold its frame).
    ~Link() { connected.TrySetResult(false); }
};

TcpClient::TcpClient(std::string address, int port)
    : _ip(address), _port(port), _parsedIP(std::move(address)), _byteBuffer(DEFAULT_BUFFER_LEN) {
    SetNetworkState(NetworkState::DISCONNECTED);
    NetworkUpdate::Instance();
    SetOption(ClientOption{});
}

// Close clears link->owner, so handlers that run later find null instead of a destroyed client.
TcpClient::~TcpClient() {
    Close();
}

void TcpClient::SetOption(const ClientOption& option) {
    ClientBase::SetOption(option);
    if (option.BufferSize != _bufferLen) {
        // A partly received frame is lost with the old ring, so a size change belongs before
        // Connect.
        _byteBuffer = ByteBuffer(option.BufferSize);
        _bufferLen = option.BufferSize;
    }
}

void TcpClient::HandleException(SocketError error, const std::string& message) {
    ReportException(error, message);
}

// Drops any former link first, so a client has one link at most. Without a valid event handler
// nothing is opened and the task is already complete with false.
Engine::Task<bool> TcpClient::Connect() {
    if (!CheckClientEventHandler()) {
        HandleException(SocketError::ConnectFailedError, "CheckClientEventHandler Error");
        return Completed(false);
    }
    DisConnect();
    SetNetworkState(NetworkState::CONNECTING);
    // Bytes of an earlier link are no part of this stream.
    _byteBuffer.Clear();
    // Receive fails a link whose ring reports a frame error, so one left from the former link
    // would end this one on its first read.
    _byteBuffer.ClearFrameError();
    auto link = std::make_shared<Link>();
    link->owner = this;
    // Stored before any work starts, because the handlers compare their link with _link to learn
    // whether they are still wanted.
    _link = link;
    Engine::Task<bool> result = link->connected.GetTask();

    boost::system::error_code literal;
    // With an error code make_address does not throw: numeric IPv4 or IPv6 text connects directly,
    // anything else is taken as a host name.
    const asio::ip::address address = asio::ip::make_address(_ip, literal);
    if (!literal) {
        StartConnect(link, {address.to_string()});
        return result;
    }
    // A host name: the system's lookup blocks, so it runs on a worker.
    HostLookup::Run(_ip, _port, [link](std::vector<std::string> addresses, std::string error) {
        TcpClient* self = link->owner;
        if (!self || !self->Current(link)) {
            link->connected.TrySetResult(false);
            return;
        }
        if (!error.empty()) {
            self->HandleException(SocketError::GetHostAddressError, error);
            // The link is unhooked before the task ends, so whoever awaits it finds no half-open
            // link. The captured pointer keeps the link alive for the last call.
            link->owner = nullptr;
            self->_link.reset();
            link->connected.TrySetResult(false);
            return;
        }
        self->StartConnect(link, std::move(addresses));
    });
    return result;
}

void TcpClient::StartConnect(std::shared_ptr<Link> link, std::vector<std::string> addresses) {
    std::vector<tcp::endpoint> endpoints;
    for (const auto& a : addresses)
        endpoints.emplace_back(asio::ip::make_address(a), static_cast<unsigned short>(_port));
    // Tries the endpoints in order and reports an error only when none accepts. An empty list ends
    // with an error too.
    asio::async_connect(link->socket, endpoints,
                        [link](const boost::system::error_code& error, const tcp::endpoint& at) {
                            TcpClient* self = link->owner;
                            if (!self || !self->Current(link)) {
                                link->connected.TrySetResult(false);
                                return;
                            }
                            if (error) {
                                // Fail closes the link but does not end the task, so that is done
                                // separately.
                                self->Fail(link, SocketError::ConnectFailedError, error.message());
                                link->connected.TrySetResult(false);
                                return;
                            }
                            boost::system::error_code ignored;
                            // Turns off the delay that gathers small writes. A failure here does
                            // not stop the connection.
                            link->socket.set_option(tcp::no_delay(true), ignored);
                            self->_parsedIP = at.address().to_string();
                            // CONNECTED has to come before the read loop, whose handler ignores
                            // data in any other state, and before the task ends, so that an
                            // awaiter can send at once.
                            self->SetNetworkState(NetworkState::CONNECTED);
                            self->Receive(link);
                            link->connected.TrySetResult(true);
                        });
    EnsurePump();
}

void TcpClient::Receive(std::shared_ptr<Link> link) {
    // Never more than the ring has room for: a frame the ring can hold always
    // completes, and no byte is refused.
    const int room = _byteBuffer.GetSize() - _byteBuffer.Length();
    // With a buffer length of 65536 the ring holds 131072 bytes; if 100000 are still held, the
    // next read asks for 31072 only.
    const int want = std::min(_bufferLen, room);
    if (want <= 0) {
        Fail(link, SocketError::ReceiveDataError, "the receive buffer holds no whole frame and is full");
        return;
    }
    // The read writes straight into this buffer, so it must not change until the handler runs.
    // Only one read is pending at a time, which keeps that true.
    link->buffer.resize(static_cast<std::size_t>(want));
    link->socket.async_read_some(
        asio::buffer(link->buffer), [link](const boost::system::error_code& error, std::size_t got) {
            TcpClient* self = link->owner;
            if (!self || !self->Current(link) || self->GetNetworkState() != NetworkState::CONNECTED)
                return;
            if (error) {
                self->Fail(link, SocketError::ReceiveDataError,
                           error == asio::error::eof ? "The server closed the connection" : error.message());
                return;
            }
            try {
                self->_byteBuffer.WriteBytes(link->buffer, 0, static_cast<int>(got));
                self->GetChannel().ServerToClient(self->_byteBuffer);
            } catch (const std::exception& e) {
                // The pointers are compared first because delivery may have destroyed the client;
                // self is used only if it is still the owner.
                if (link->owner == self && self->Current(link))
                    self->Fail(link, SocketError::ReceiveDataError, e.what());
                return;
            }
            // Delivery may have closed the link or dropped the transport.
            self = link->owner;
            if (!self || !self->Current(link) || self->GetNetworkState() != NetworkState::CONNECTED)
                return;
            // A bad frame length or the like is recorded in the ring, not thrown, so it has to be
            // asked for after delivery.
            if (!self->_byteBuffer.FrameError().empty()) {
                self->Fail(link, SocketError::ReceiveDataError, self->_byteBuffer.FrameError());
                return;
            }
            // The next read starts from the handler of the last one, so this does not nest and the
            // stack does not grow.
            self->Receive(link);
        });
    EnsurePump();
}

void TcpClient::SendMessage(const IReqProto* message) {
    // Tracks the stage reached, so that the catch below reports an exception under the right
    // error: first not connected, then encoding, then writing.
    _socketError = SocketError::DisConnectedError;
    const std::string id = message ? std::to_string(message->ID()) : std::string();
    try {
        if (!message || GetNetworkState() != NetworkState::CONNECTED || !_link || !_link->socket.is_open()) {
            HandleException(SocketError::DisConnectedError, "Send message when Tcp not connected ,proto:" + id);
            return;
        }
        _socketError = SocketError::WriteChannelError;
        if (ChannelHelper::CheckProtocolNeedNewThread(*message)) {
            // The caller's message may be gone before the worker runs, so the worker gets its own
            // copy. A message of another type makes the cast throw, which is reported as a
            // WriteChannelError.
            auto copy = std::make_shared<ReqLuaMessage>(dynamic_cast<const ReqLuaMessage&>(*message));
            auto result = std::make_shared<ChannelC2SResult>();
            Engine::Workers::Run([channel = SharedChannel(), copy,
                                  result] { *result = ChannelHelper::Client2ServerAsyncWrapper(*channel, *copy); },
                                 [link = _link, copy, result] {
                                     TcpClient* self = link->owner;
                                     // The link is the one current at the time of sending. If it
                                     // was replaced during the encoding, the bytes are dropped and
                                     // not sent on the new connection.
                                     if (!self || !self->Current(link))
                                         return;
                                     if (!result->Success) {
                                         self->HandleException(SocketError::WriteChannelError, result->ErrMsg);
                                         return;
                                     }
                                     self->_socketError = SocketError::WriteByteError;
                                     self->Write(link, std::move(result->Bytes), copy->ID());
                                 });
            return;
        }
        auto bytes = GetChannel().ClientToServer(*message);
        // Thrown to reach the catch below, which adds the protocol id.
        if (!bytes)
            throw std::runtime_error("the channel gave no bytes");
        _socketError = SocketError::WriteByteError;
        Write(_link, std::move(*bytes), message->ID());
    } catch (const std::exception& e) {
        HandleException(_socketError, std::string(e.what()) + "\n" + ",proto:" + id);
    }
}

void TcpClient::Write(const std::shared_ptr<Link>& link, std::vector<std::uint8_t> bytes, std::uint16_t id) {
    link->writer.Write(link->socket, link, std::move(bytes), id, [link](const std::string& message) {
        TcpClient* self = link->owner;
        if (self && self->Current(link))
            self->Fail(link, SocketError::WriteByteError, message);
    });
}

// Close acts on _link and not on the argument, hence the check: an outdated link must not close
// its successor.
void TcpClient::Fail(const std::shared_ptr<Link>& link, SocketError error, const std::string& message) {
    HandleException(error, message);
    if (Current(link))
        Close();
}

void TcpClient::Close() {
    if (!_link)
        return;
    // Emptying _link and the owner before closing makes the aborted operations' handlers return
    // without reporting. A pending connect still ends its task with false.
    std::shared_ptr<Link> link = std::move(_link);
    link->owner = nullptr;
    boost::system::error_code ignored;
    link->socket.close(ignored);
    SetNetworkState(NetworkState::DISCONNECTED);
}

void TcpClient::DisConnect() {
    if (!_link)
        return;
    Engine::Debug::Log("CloseSocket " + std::to_string(_port));
    Close();
}

} // namespace Velmo::Networking::Tcp
