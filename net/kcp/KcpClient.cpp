/*
 * Carries the game link over one KCP session at a time. Connect makes a Session and, once the
 * address is known, Open sets up its socket and Kcp and starts two chains that renew themselves.
 * Receive takes datagrams through Input and Recv to HandleReceive, which fills the ring and passes
 * it to the channel, while Tick advances the clock and ends silent, dead or finished sessions.
 * Both chains share ownership of the session, so it can outlive the client; they reach the client
 * only through owner and Current. The client lets go of a session through Drop.
 */
#include "net/kcp/KcpClient.h"

#include <cmath>
#include <utility>

#include <boost/asio.hpp>
#include <zlib.h>

#include "net/AsioPump.h"
#include "net/HostLookup.h"
#include "net/IReqProto.h"
#include "net/NetworkUpdate.h"
#include "net/kcp/Kcp.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/engine/Workers.h"

namespace Velmo::Networking::Kcp {

namespace asio = boost::asio;
using asio::ip::udp;

namespace {

// Larger than any UDP payload, whose length field has 16 bits, so a received datagram is not cut
// short.
constexpr std::size_t MAX_DATAGRAM = 65536;
constexpr std::size_t CRC_SIZE = 4;

std::uint32_t Crc32(std::span<const std::uint8_t> bytes) {
    return static_cast<std::uint32_t>(crc32(crc32(0L, Z_NULL, 0), bytes.data(), static_cast<uInt>(bytes.size())));
}

// Signed distance between two wrapping clock values: now 5 and then 0xFFFFFFFB give 10, where a
// plain comparison would call now the earlier one. It holds while the two lie less than 2^31 ms
// (about 24 days) apart.
std::int32_t Since(std::uint32_t now, std::uint32_t then) {
    return static_cast<std::int32_t>(now - then);
}

} // namespace

// Owned jointly by the client, the pending receive handler and the queued Tick, and freed when the
// last of them lets go. This is what lets unacknowledged data go out after the client has been
// destroyed.
struct KcpClient::Session {
    udp::socket socket{AsioPump::Io()};
    std::unique_ptr<Kcp> kcp; // made once the socket is open
    std::vector<std::uint8_t> datagram = std::vector<std::uint8_t>(MAX_DATAGRAM);
    Engine::TaskCompletionSource<bool> connected;
    bool crc = false;
    bool ackNoDelay = true;
    // Used twice: as the longest silence Tick accepts, and as the longest time a closing session
    // may keep flushing.
    std::uint32_t timeOutMs = 15000;
    std::uint32_t lastReceive = 0;
    bool closing = false; // flushing what was sent, then closed
    std::uint32_t closeBy = 0;
    bool closed = false;
    KcpClient* owner = nullptr; // cleared when the session is dropped

    // Closing the socket makes the pending receive complete with an error; its handler finds
    // closed set and returns without reporting. The false result answers a Connect that is still
    // waiting.
    void Close() {
        closed = true;
        boost::system::error_code ignored;
        socket.close(ignored);
        connected.TrySetResult(false);
    }
};

// The cast keeps the low 32 bits, so the clock wraps after about 49 days; differences go through
// Since for that reason.
std::uint32_t KcpClient::NowMs() {
    return static_cast<std::uint32_t>(std::llround(static_cast<double>(Engine::Time::realtimeSinceStartup()) * 1000.0));
}

KcpClient::KcpClient(std::string address, int port)
    : _ip(address), _port(port), _parsedIP(std::move(address)), _byteBuffer(DEFAULT_BUFFER_LEN) {
    SetNetworkState(NetworkState::DISCONNECTED);
    NetworkUpdate::Instance();
    SetOption(ClientOption{});
}

// A session with unacknowledged data goes on without an owner until Tick closes it.
KcpClient::~KcpClient() {
    Drop(true);
}

void KcpClient::SetOption(const ClientOption& option) {
    ClientBase::SetOption(option);
    if (option.BufferSize != _bufferLen) {
        _byteBuffer = ByteBuffer(option.BufferSize);
        _bufferLen = option.BufferSize;
    }
}

Engine::Task<bool> KcpClient::Connect() {
    if (!CheckClientEventHandler()) {
        ReportException(SocketError::ConnectFailedError, "CheckClientEventHandler Error");
        return Completed(false);
    }
    // Completes an earlier Connect that is still waiting with false and abandons its unsent data.
    Drop(false);
    SetNetworkState(NetworkState::CONNECTING);
    // A partial frame left from the previous session would be joined to the first bytes of the new
    // one and shift every frame after it.
    _byteBuffer.Clear();
    _byteBuffer.ClearFrameError();
    auto session = std::make_shared<Session>();
    session->owner = this;
    _ukcp = session;
    Engine::Task<bool> result = session->connected.GetTask();

    boost::system::error_code literal;
    const asio::ip::address address = asio::ip::make_address(_ip, literal);
    if (!literal) {
        Open(address.to_string());
        return result;
    }
    // A host name: the first address it resolves to (the system's lookup blocks, so it
    // runs on a worker).
    HostLookup::Run(_ip, _port, [session](std::vector<std::string> addresses, std::string error) {
        // The lookup may end after the client was dropped, reconnected or destroyed, so the client
        // is reached through the session and not through a captured this.
        KcpClient* self = session->owner;
        if (!self || !self->Current(session)) {
            session->connected.TrySetResult(false);
            return;
        }
        if (!error.empty()) {
            self->HandleException(session, error);
            return;
        }
        asio::ip::address address = asio::ip::make_address(addresses.front());
        if (address.is_v6() && address.to_v6().is_v4_mapped())
            address = asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6());
        self->_parsedIP = address.to_string();
        self->Open(addresses.front());
    });
    return result;
}

// Works on the session Connect has just stored in _ukcp. Each socket step runs only if the ones
// before it succeeded, so error holds the first failure.
void KcpClient::Open(const std::string& address) {
    std::shared_ptr<Session> session = _ukcp;
    const ClientOption& option = GetOption();
    boost::system::error_code error;
    const udp::endpoint remote(asio::ip::make_address(address, error), static_cast<unsigned short>(_port));
    if (!error)
        session->socket.open(remote.protocol(), error);
    if (!error)
        session->socket.connect(remote, error);
    if (!error)
        session->socket.non_blocking(true, error);
    if (error) {
        ReportException(SocketError::ConnectFailedError, error.message());
        Drop(false);
        return;
    }
    session->crc = option.Crc32Check;
    session->ackNoDelay = option.AckNoDelay;
    // Seconds to milliseconds, with at least one second: 15 gives 15000, and 0 or less gives 1000.
    session->timeOutMs = static_cast<std::uint32_t>(std::max(option.TimeOut, 1)) * 1000u;
    // The session owns the Kcp, which owns this callback; a shared pointer here would form a cycle
    // and neither would be freed.
    std::weak_ptr<Session> weak = session;
    session->kcp =
        std::make_unique<Kcp>(static_cast<std::uint32_t>(option.Conv), [weak](std::span<const std::uint8_t> datagram) {
            auto s = weak.lock();
            if (!s || s->closed)
                return;
            std::vector<std::uint8_t> out;
            if (s->crc) {
                // The checksum goes in front, low byte first: 0x11223344 is sent as 44 33 22 11.
                const std::uint32_t crc = Crc32(datagram);
                for (int i = 0; i < 4; ++i)
                    out.push_back(static_cast<std::uint8_t>(crc >> (8 * i)));
            }
            out.insert(out.end(), datagram.begin(), datagram.end());
            // A datagram the system cannot take now is lost
            // like any other: KCP sends it again.
            boost::system::error_code ignored;
            s->socket.send(asio::buffer(out), 0, ignored);
        });
    // The checksum's four bytes come out of the MTU: with Mtu 1400 KCP builds datagrams of up to
    // 1396 bytes. An Mtu of 53 would leave 49, which SetMtu refuses, and 1400 is used.
    Kcp& kcp = *session->kcp;
    kcp.NoDelay(option.Nodelay, option.Interval, option.Resend, option.Nc);
    kcp.WndSize(option.Sndwnd, option.Rcvwnd);
    if (!kcp.SetMtu(option.Mtu - (session->crc ? static_cast<int>(CRC_SIZE) : 0)))
        kcp.SetMtu(1400);
    kcp.SetMinRto(option.MinRto);
    const std::uint32_t now = NowMs();
    // Left at zero, this would make the first Tick see a silence as long as the program has run
    // and close the session.
    session->lastReceive = now;
    kcp.Update(now);
    Receive(session);
    Engine::Workers::HandBack([session] { Tick(session); });
    // onConnected: UDP has no handshake.
    SetNetworkState(NetworkState::CONNECTED);
    session->connected.TrySetResult(true);
}

// Keeps one receive pending at a time, since each writes into the same datagram buffer; the next
// starts after the messages of this one are taken.
void KcpClient::Receive(const std::shared_ptr<Session>& session) {
    session->socket.async_receive(asio::buffer(session->datagram),
                                  [session](const boost::system::error_code& error, std::size_t got) {
                                      if (session->closed)
                                          return;
                                      KcpClient* self = session->owner;
                                      const bool current = self && self->Current(session);
                                      if (error) {
                                          if (current)
                                              self->HandleException(session, error.message());
                                          else
                                              session->Close();
                                          return;
                                      }
                                      std::span<const std::uint8_t> bytes(session->datagram.data(), got);
                                      bool sound = true;
                                      // A short or mismatching datagram is treated as lost: it
                                      // neither reaches KCP nor counts against the silence limit.
                                      if (session->crc) {
                                          sound = bytes.size() >= CRC_SIZE;
                                          if (sound) {
                                              std::uint32_t crc = 0;
                                              for (std::size_t i = 0; i < CRC_SIZE; ++i)
                                                  crc |= static_cast<std::uint32_t>(bytes[i]) << (8 * i);
                                              bytes = bytes.subspan(CRC_SIZE);
                                              sound = crc == Crc32(bytes);
                                          }
                                      }
                                      if (sound && session->kcp->Input(bytes)) {
                                          session->lastReceive = NowMs();
                                          if (session->ackNoDelay && session->kcp->HasPendingAcks())
                                              session->kcp->Flush();
                                      }
                                      while (auto message = session->kcp->Recv()) {
                                          // Read again for each message, because delivering the
                                          // previous one may have dropped the session.
                                          self = session->owner;
                                          if (!self || !self->Current(session))
                                              continue; // closing: what arrives now has nobody to go to
                                          self->HandleReceive(session, *message);
                                          if (session->closed)
                                              return;
                                      }
                                      // A closing session keeps receiving too, as the
                                      // acknowledgements it waits for arrive this way.
                                      if (!session->closed)
                                          Receive(session);
                                  });
    AsioPump::Ensure();
}

void KcpClient::HandleReceive(const std::shared_ptr<Session>& session, const std::vector<std::uint8_t>& message) {
    if (GetNetworkState() != NetworkState::CONNECTED || message.empty())
        return;
    // A message the ring cannot take whole would lose bytes of the stream.
    const int room = _byteBuffer.GetSize() - _byteBuffer.Length();
    // With a ring of 65536 bytes holding 65000, a message of 600 exceeds the 536 free and ends the
    // session.
    if (message.size() > static_cast<std::size_t>(room)) {
        ReportException(SocketError::ReceiveDataError, "a message of " + std::to_string(message.size()) +
                                                           " bytes does not fit the receive buffer (" +
                                                           std::to_string(room) + " free)");
        Drop(false);
        return;
    }
    try {
        _byteBuffer.WriteBytes(message, static_cast<int>(message.size()));
        GetChannel().ServerToClient(_byteBuffer);
    } catch (const std::exception& e) {
        // Delivery may have dropped the session or destroyed this client, so the test reads the
        // session, which the receive handler keeps alive, before any member is touched.
        if (session->owner == this) {
            ReportException(SocketError::ReceiveDataError, e.what());
            Drop(false);
        }
        return;
    }
    // Delivery may have closed the session or dropped the transport.
    if (session->owner != this || GetNetworkState() != NetworkState::CONNECTED)
        return;
    if (!_byteBuffer.FrameError().empty()) {
        ReportException(SocketError::ReceiveDataError, _byteBuffer.FrameError());
        Drop(false);
    }
}

void KcpClient::Tick(const std::shared_ptr<Session>& session) {
    if (session->closed)
        return;
    const std::uint32_t now = NowMs();
    session->kcp->Update(now);
    if (session->closing) {
        // Ends the flush when everything is acknowledged, the link is dead or closeBy is reached.
        if (session->kcp->WaitSnd() == 0 || session->kcp->Dead() || Since(now, session->closeBy) >= 0) {
            session->Close();
            return;
        }
    } else if (KcpClient* self = session->owner; self && self->Current(session)) {
        // Last heard at 1000 with a limit of 15000, the session closes at the first Tick from
        // 16000 on.
        if (Since(now, session->lastReceive) >= static_cast<std::int32_t>(session->timeOutMs) || session->kcp->Dead()) {
            self->HandleClose(session);
            return;
        }
    }
    Engine::Workers::HandBack([session] { Tick(session); });
}

void KcpClient::SendMessage(const IReqProto* message) {
    if (!message) {
        ReportException(SocketError::DisConnectedError, "Send message when Tcp not connected ,proto:");
        return;
    }
    // Encoding may finish later, so the id is copied now and the session is looked up only when
    // the bytes are ready. During a name lookup the session exists but has no kcp yet.
    EncodeForSend(*message, [this, id = std::to_string(message->ID())](std::vector<std::uint8_t> bytes) {
        if (!_ukcp || !_ukcp->kcp || _ukcp->closed) {
            ReportException(SocketError::WriteByteError, "the KCP session is not open\n,proto:" + id);
            return;
        }
        if (!_ukcp->kcp->Send(bytes)) {
            ReportException(SocketError::WriteByteError, "a message of " + std::to_string(bytes.size()) +
                                                             " bytes does not fit the send window\n,proto:" + id);
            return;
        }
        // Sends now instead of at the next interval.
        _ukcp->kcp->Flush();
    });
}

void KcpClient::HandleException(const std::shared_ptr<Session>& session, const std::string& message) {
    // The report comes first, and a handler may reconnect during it; the check then keeps the new
    // session from being dropped.
    ReportException(SocketError::DisConnectedError, message);
    if (Current(session))
        Drop(false);
}

// Sets the state without reporting an exception, unlike HandleException.
void KcpClient::HandleClose(const std::shared_ptr<Session>& session) {
    SetNetworkState(NetworkState::DISCONNECTED);
    if (Current(session))
        Drop(false);
}

void KcpClient::Drop(bool flushFirst) {
    if (!_ukcp)
        return;
    // Taken out of _ukcp before anything else, so a nested call finds no session and Current fails
    // for this one from here on.
    std::shared_ptr<Session> session = std::move(_ukcp);
    session->owner = nullptr;
    if (flushFirst && session->kcp && !session->closed && session->kcp->WaitSnd() > 0) {
        session->closing = true;
        session->closeBy = NowMs() + session->timeOutMs;
        return;
    }
    session->Close();
}

void KcpClient::DisConnect() {
    SetNetworkState(NetworkState::DISCONNECTED);
    Drop(true);
}

} // namespace Velmo::Networking::Kcp
