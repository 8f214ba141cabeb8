/*
 * Connects to a server over unencrypted WebSocket, feeds received binary messages into a ring
 * buffer for the channel, and sends encoded messages one after another. Connect parses the URL,
 * resolves the host if needed and calls StartConnect, which does the TCP connect and the WebSocket
 * handshake and then starts the Receive loop. The state of a connection is a Link shared with its
 * pending handlers; they reach the client through link->owner and stop acting for it once the link
 * is no longer current. Drop cuts a link off at once, while DisConnect lets queued messages out
 * first.
 */
#include "net/websocket/WebSocketClient.h"

#include <chrono>
#include <deque>
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/websocket.hpp>

#include "net/AsioPump.h"
#include "net/HostLookup.h"
#include "net/IReqProto.h"
#include "net/NetworkUpdate.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Workers.h"

namespace Velmo::Networking::WebSocket {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace websocket = beast::websocket;
using asio::ip::tcp;

namespace {

// The defaults stand for the parts a URL leaves out.
struct Url {
    std::string host; // as written in the URL
    int port = 80;
    std::string target = "/";
};

// "ws://host[:port][/target]"; an IPv6 host in brackets. Empty error when it parsed.
std::string ParseUrl(const std::string& url, Url& out) {
    const std::string scheme = "ws://";
    if (url.compare(0, scheme.size(), scheme) != 0) {
        if (url.compare(0, 6, "wss://") == 0)
            return "secure WebSocket (wss) URLs are not supported: " + url;
        return "not a WebSocket URL: " + url;
    }
    // After the scheme, "user@play:8080?x=1#top" gives host "play", port 8080 and target "/?x=1".
    const std::size_t start = scheme.size();
    std::size_t end = url.find_first_of("/?#", start);
    if (end == std::string::npos)
        end = url.size();
    std::string authority = url.substr(start, end - start);
    // User information before the host is cut off and not used.
    if (const std::size_t at = authority.rfind('@'); at != std::string::npos)
        authority.erase(0, at + 1);
    std::string port;
    if (!authority.empty() && authority[0] == '[') {
        // The brackets are needed because an IPv6 host has colons of its own: "[::1]:8080" gives
        // host "::1" and port "8080".
        const std::size_t close = authority.find(']');
        if (close == std::string::npos)
            return "bad host in " + url;
        out.host = authority.substr(1, close - 1);
        if (close + 1 < authority.size()) {
            if (authority[close + 1] != ':')
                return "bad host in " + url;
            port = authority.substr(close + 2);
        }
    } else if (const std::size_t colon = authority.rfind(':'); colon != std::string::npos) {
        // The last colon splits off the port. With nothing after it, as in "play:", the port text
        // is empty and 80 stays.
        out.host = authority.substr(0, colon);
        port = authority.substr(colon + 1);
    } else {
        out.host = authority;
    }
    if (out.host.empty())
        return "no host in " + url;
    if (!port.empty()) {
        int value = 0;
        for (char c : port) {
            // Checking after each digit keeps value from overflowing however long the text is: it
            // is at most 65535 before a step, so at most 655359 after it. "70000" is refused at
            // its last digit.
            if (c < '0' || c > '9' || (value = value * 10 + (c - '0')) > 65535)
                return "bad port in " + url;
        }
        out.port = value;
    }
    out.target = end < url.size() ? url.substr(end) : "/";
    // A query directly after the host needs a path in front of it. The target is never empty here,
    // so the index is valid.
    if (out.target[0] != '/')
        out.target = "/" + out.target;
    // A fragment has meaning only on the client's side and is not part of a request.
    if (const std::size_t hash = out.target.find('#'); hash != std::string::npos)
        out.target.erase(hash);
    return {};
}

// Shows an IPv4 peer in plain dotted form even when it is given as an IPv6 address with the
// ::ffff: prefix.
std::string AddressText(const asio::ip::address& address) {
    if (address.is_v6() && address.to_v6().is_v4_mapped())
        return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
    return address.to_string();
}

} // namespace

// Handlers hold this by shared pointer, so the stream, the buffers and the queue last until the
// final operation has ended, even without a client.
struct WebSocketClient::Link {
    websocket::stream<beast::tcp_stream> ws{AsioPump::Io()};
    // Collects one message; its bytes lie in one piece, so Receive can hand them on as a single
    // span.
    beast::flat_buffer in;
    Engine::TaskCompletionSource<bool> connected;
    // A link that goes before its connect ended ends it as failed: its awaiter would
    // otherwise wait for ever (and hold its frame).
    ~Link() { connected.TrySetResult(false); }
    // Encoded messages with their protocol ids, in sending order. While writing is set, the front
    // one is in use by the running write.
    std::deque<std::pair<std::vector<std::uint8_t>, std::uint16_t>> writes;
    bool writing = false;
    bool closing = false; // close once the queued writes are out
    std::string hostHeader;
    std::string target;
    int port = 80;
    WebSocketClient* owner = nullptr; // cleared when the link is dropped
};

namespace {

// Closes the TCP socket without a closing handshake; pending operations end with an error. Calling
// it on a closed socket does no harm.
void CloseNow(websocket::stream<beast::tcp_stream>& ws) {
    boost::system::error_code ignored;
    beast::get_lowest_layer(ws).socket().close(ignored);
}

template <typename LinkPtr>
void CloseGracefully(const LinkPtr& link) {
    // Before the handshake is done, or after a close, there is no WebSocket session to end, so
    // only the socket is closed.
    if (!link->ws.is_open()) {
        CloseNow(link->ws);
        return;
    }
    // The socket is closed whatever the outcome of the closing handshake. The handler holds the
    // link until then, so the client need not exist any more.
    link->ws.async_close(websocket::close_code::normal,
                         [link](const boost::system::error_code&) { CloseNow(link->ws); });
    AsioPump::Ensure();
}

} // namespace

WebSocketClient::WebSocketClient(std::string url, std::string host)
    : _url(std::move(url)), _host(host), _parsedIP(std::move(host)), _byteBuffer(DEFAULT_BUFFER_LEN) {
    SetNetworkState(NetworkState::DISCONNECTED);
    NetworkUpdate::Instance();
    SetOption(ClientOption{});
}

// Uses DisConnect and not Drop, so messages already queued still go out after the client is gone.
WebSocketClient::~WebSocketClient() {
    DisConnect();
}

// The ring changes at once, but a running link keeps the message limit that StartConnect gave it.
void WebSocketClient::SetOption(const ClientOption& option) {
    ClientBase::SetOption(option);
    if (option.BufferSize != _bufferLen) {
        _byteBuffer = ByteBuffer(option.BufferSize);
        _bufferLen = option.BufferSize;
    }
}

Engine::Task<bool> WebSocketClient::Connect() {
    if (!CheckClientEventHandler()) {
        ReportException(SocketError::ConnectFailedError, "CheckClientEventHandler Error");
        return Completed(false);
    }
    // A former link is cut off at once here, and what it still had queued is lost.
    Drop();
    SetNetworkState(NetworkState::CONNECTING);
    _byteBuffer.Clear();
    _byteBuffer.ClearFrameError();
    Url url;
    // Only the port and the target are taken from the URL; the connection itself goes to _host.
    if (std::string error = ParseUrl(_url, url); !error.empty()) {
        ReportException(SocketError::ConnectFailedError, error);
        return Completed(false);
    }
    auto link = std::make_shared<Link>();
    link->owner = this;
    link->port = url.port;
    link->target = url.target;
    const bool v6 = _host.find(':') != std::string::npos;
    // For host "::1" and port 8080 this gives "[::1]:8080"; for "play" and port 80 just "play", as
    // the default port is left out.
    link->hostHeader = (v6 ? "[" + _host + "]" : _host) + (url.port != 80 ? ":" + std::to_string(url.port) : "");
    _link = link;
    Engine::Task<bool> result = link->connected.GetTask();

    boost::system::error_code literal;
    const asio::ip::address address = asio::ip::make_address(_host, literal);
    if (!literal) {
        StartConnect(link, {address.to_string()});
        return result;
    }
    // A host name: the system's lookup blocks, so it runs on a worker.
    HostLookup::Run(_host, url.port, [link](std::vector<std::string> addresses, std::string error) {
        WebSocketClient* self = link->owner;
        // The client may have disconnected, reconnected or gone away during the lookup. The task
        // still has to end, so it gets false.
        if (!self || !self->Current(link)) {
            link->connected.TrySetResult(false);
            return;
        }
        if (!error.empty()) {
            self->ReportException(SocketError::ConnectFailedError, error);
            self->Drop();
            link->connected.TrySetResult(false);
            return;
        }
        self->StartConnect(link, std::move(addresses));
    });
    return result;
}

void WebSocketClient::StartConnect(const std::shared_ptr<Link>& link, std::vector<std::string> addresses) {
    std::vector<tcp::endpoint> endpoints;
    for (const auto& a : addresses)
        endpoints.emplace_back(asio::ip::make_address(a), static_cast<unsigned short>(link->port));
    beast::tcp_stream& stream = beast::get_lowest_layer(link->ws);
    // Set before the connect starts, as it applies to operations begun after it. It covers the
    // attempts on all addresses together.
    stream.expires_after(std::chrono::seconds(CONNECT_TIME_OUT));
    stream.async_connect(endpoints, [link](const boost::system::error_code& error, const tcp::endpoint& at) {
        WebSocketClient* self = link->owner;
        if (!self || !self->Current(link)) {
            link->connected.TrySetResult(false);
            return;
        }
        if (error) {
            self->ReportException(SocketError::ConnectFailedError, error.message());
            self->Drop();
            link->connected.TrySetResult(false);
            return;
        }
        // The handshake and later reads must not run under the connect's deadline; from here the
        // WebSocket layer's own timeouts apply.
        beast::get_lowest_layer(link->ws).expires_never();
        boost::system::error_code ignored;
        beast::get_lowest_layer(link->ws).socket().set_option(tcp::no_delay(true), ignored);
        self->_parsedIP = AddressText(at.address());
        websocket::stream_base::timeout timeouts{};
        // Limits the opening as well as the closing handshake, so a silent server cannot hold up
        // either for ever.
        timeouts.handshake_timeout = std::chrono::seconds(CONNECT_TIME_OUT);
        // With no idle limit and no pings, a quiet connection stays open until one side closes it
        // or an operation fails.
        timeouts.idle_timeout = websocket::stream_base::none();
        timeouts.keep_alive_pings = false;
        link->ws.set_option(timeouts);
        // Marks outgoing messages as binary, the only kind Receive takes in as well.
        link->ws.binary(true);
        // A message longer than the ring could never be taken whole.
        link->ws.read_message_max(static_cast<std::size_t>(self->_byteBuffer.GetSize()));
        link->ws.async_handshake(link->hostHeader, link->target, [link](const boost::system::error_code& error) {
            WebSocketClient* self = link->owner;
            if (!self || !self->Current(link)) {
                link->connected.TrySetResult(false);
                return;
            }
            // A server that hangs up during the handshake goes to OnClosed, which reports no
            // exception in the CONNECTING state. Other errors are reported as a failed connect.
            if (error == websocket::error::closed || error == beast::http::error::end_of_stream ||
                error == asio::error::eof || error == asio::error::connection_reset) {
                self->OnClosed(link, error.message());
                link->connected.TrySetResult(false);
                return;
            }
            if (error) {
                self->ReportException(SocketError::ConnectFailedError, error.message());
                self->Drop();
                link->connected.TrySetResult(false);
                return;
            }
            // The state comes first because the read handler ignores data unless CONNECTED, and an
            // awaiter may send as soon as the task ends.
            self->SetNetworkState(NetworkState::CONNECTED);
            self->Receive(link);
            link->connected.TrySetResult(true);
        });
        AsioPump::Ensure();
    });
    AsioPump::Ensure();
}

// Reads one whole message, passes it on and starts the next read from the handler, so there is one
// read at a time and no nesting.
void WebSocketClient::Receive(const std::shared_ptr<Link>& link) {
    link->ws.async_read(link->in, [link](const boost::system::error_code& error, std::size_t) {
        WebSocketClient* self = link->owner;
        if (!self || !self->Current(link) || self->GetNetworkState() != NetworkState::CONNECTED)
            return;
        if (error == websocket::error::closed) {
            const auto& reason = link->ws.reason();
            self->OnClosed(link, std::to_string(reason.code) + " " + std::string(reason.reason.c_str()));
            return;
        }
        if (error) {
            self->OnError(link, error.message());
            return;
        }
        const std::size_t got = link->in.size();
        // Text and empty messages do not reach the channel; they are discarded below and reading
        // goes on.
        if (link->ws.got_binary() && got > 0) {
            ByteBuffer& ring = self->_byteBuffer;
            // The ring may still hold part of a frame from earlier messages. With 1000 bytes of
            // room in total and 300 held, a message of 701 is refused although it is within the
            // limit set on the stream.
            if (got > static_cast<std::size_t>(ring.GetSize() - ring.Length())) {
                self->ReportException(SocketError::ReceiveDataError,
                                      "a message of " + std::to_string(got) +
                                          " bytes does not fit the receive buffer (" +
                                          std::to_string(ring.GetSize() - ring.Length()) + " free)");
                self->Drop();
                return;
            }
            const auto* data = static_cast<const std::uint8_t*>(link->in.data().data());
            try {
                ring.WriteBytes(std::span<const std::uint8_t>(data, got), static_cast<int>(got));
                // data points into this buffer, so it may be emptied only after the bytes are in
                // the ring, and it must be empty before the next read adds to it.
                link->in.consume(got);
                self->GetChannel().ServerToClient(ring);
            } catch (const std::exception& e) {
                // Comparing the pointers first avoids using a client that was destroyed during
                // delivery.
                if (link->owner == self && self->Current(link)) {
                    self->ReportException(SocketError::ReceiveDataError, e.what());
                    self->Drop();
                }
                return;
            }
            // Delivery may have closed the link or dropped the transport.
            self = link->owner;
            if (!self || !self->Current(link) || self->GetNetworkState() != NetworkState::CONNECTED)
                return;
            if (!self->_byteBuffer.FrameError().empty()) {
                self->ReportException(SocketError::ReceiveDataError, self->_byteBuffer.FrameError());
                self->Drop();
                return;
            }
        }
        // Discards a message that was skipped; after a delivered one nothing is left and this does
        // nothing.
        link->in.consume(link->in.size());
        self->Receive(link);
    });
    AsioPump::Ensure();
}

void WebSocketClient::SendMessage(const IReqProto* message) {
    const std::string id = message ? std::to_string(message->ID()) : std::string();
    if (!message || GetNetworkState() != NetworkState::CONNECTED || !_link || !_link->ws.is_open()) {
        ReportException(SocketError::DisConnectedError, "Send message when Tcp not connected ,proto:" + id);
        return;
    }
    EncodeForSend(*message, [this, link = _link, id = message->ID()](std::vector<std::uint8_t> bytes) {
        // Encoding may finish after the link was closed or replaced. The message is then reported
        // as lost and does not go out on another connection.
        if (!Current(link)) {
            ReportException(SocketError::WriteByteError, "_client is null");
            return;
        }
        link->writes.emplace_back(std::move(bytes), id);
        // The stream allows one write at a time. Of three messages sent in a row, the first starts
        // writing and the others wait for its handler.
        if (!link->writing)
            WriteNext(link);
    });
}

// Sends the front message and calls itself from the handler until the queue is empty. It works on
// the link alone, so it also empties the queue after DisConnect has detached the client.
void WebSocketClient::WriteNext(const std::shared_ptr<Link>& link) {
    if (link->writes.empty()) {
        link->writing = false;
        // DisConnect left the closing to this point because a write was still running.
        if (link->closing)
            CloseGracefully(link);
        return;
    }
    link->writing = true;
    // The write does not copy the bytes, so the message stays at the front of the queue until the
    // handler removes it.
    link->ws.async_write(asio::buffer(link->writes.front().first),
                         [link](const boost::system::error_code& error, std::size_t) {
                             const std::uint16_t id = link->writes.front().second;
                             link->writes.pop_front();
                             if (error) {
                                 // After a failed write the stream cannot carry the remaining
                                 // messages, so they are dropped.
                                 link->writes.clear();
                                 link->writing = false;
                                 WebSocketClient* self = link->owner;
                                 if (self && self->Current(link)) {
                                     self->ReportException(SocketError::WriteByteError,
                                                           error.message() + "\n" + ",proto:" + std::to_string(id));
                                     self->Drop();
                                 } else {
                                     // A detached link has no client to report to, but its socket
                                     // still has to be closed.
                                     CloseNow(link->ws);
                                 }
                                 return;
                             }
                             WriteNext(link);
                         });
    AsioPump::Ensure();
}

// What happens depends on the state: while CONNECTING the state changes without an exception, when
// DISCONNECTED nothing is reported, otherwise the close is reported as a DisConnectedError.
void WebSocketClient::OnClosed(const std::shared_ptr<Link>& link, const std::string& message) {
    const NetworkState state = GetNetworkState();
    if (state == NetworkState::CONNECTING)
        SetNetworkState(NetworkState::DISCONNECTED);
    else if (state != NetworkState::DISCONNECTED)
        ReportException(SocketError::DisConnectedError, "OnClosed e: " + message);
    // Drop acts on _link, so an outdated link must not reach it.
    if (Current(link))
        Drop();
}

// Called for failed reads; unlike OnClosed it has no silent case for CONNECTING.
void WebSocketClient::OnError(const std::shared_ptr<Link>& link, const std::string& message) {
    if (GetNetworkState() != NetworkState::DISCONNECTED)
        ReportException(SocketError::DisConnectedError, message);
    if (Current(link))
        Drop();
}

void WebSocketClient::Drop() {
    SetNetworkState(NetworkState::DISCONNECTED);
    if (!_link)
        return;
    // Detaching the link before closing makes the aborted handlers see that it is no longer
    // current, so they report nothing.
    std::shared_ptr<Link> link = std::move(_link);
    link->owner = nullptr;
    CloseNow(link->ws);
}

void WebSocketClient::DisConnect() {
    SetNetworkState(NetworkState::DISCONNECTED);
    if (!_link)
        return;
    std::shared_ptr<Link> link = std::move(_link);
    link->owner = nullptr;
    // What was sent before goes out first; then the closing handshake, in the background.
    link->closing = true;
    // With a write running, WriteNext closes the link once the queue is empty. Otherwise it is
    // closed here; if it was still connecting, its handler then ends the task with false.
    if (!link->writing)
        CloseGracefully(link);
}

} // namespace Velmo::Networking::WebSocket
