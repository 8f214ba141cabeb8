#pragma once

// The game-server link over KCP (reliable, ordered messages over UDP), with the
// option's KCP settings; forward error correction is off, fast flush on, message mode.
// As the TCP transport, it runs on the main thread: datagrams are taken up in the
// engine's per-frame processing of handed-back work, and the session is advanced on
// the engine's real-time clock once a frame, so receiving, frame cutting and delivery
// run there; a host name's lookup and the encoding of a long script message run on
// an engine worker. Each received KCP message is appended to the receive ring and cut
// into frames. The session closes silently when nothing arrives for the option's
// TimeOut (the front end's heartbeat notices); other failures set DISCONNECTED and
// reach the event handler on the main thread.

#include <memory>
#include <string>

#include "net/ByteBuffer.h"
#include "net/ClientBase.h"

namespace Velmo::Networking::Kcp {

class KcpClient : public ClientBase {
public:
    static constexpr int DEFAULT_BUFFER_LEN = 65536;

    KcpClient(std::string address, int port);
    ~KcpClient() override;
    KcpClient(const KcpClient&) = delete;
    KcpClient& operator=(const KcpClient&) = delete;

    // A BufferSize other than the current one reallocates the receive ring (held bytes
    // are dropped). The KCP settings apply from the next Connect.
    void SetOption(const ClientOption& option) override;
    // Opens the session (UDP has no handshake: true once the socket is up). A name that
    // does not resolve reports DisConnectedError; a socket that cannot open reports
    // ConnectFailedError.
    Engine::Task<bool> Connect() override;
    // DISCONNECTED at once; the session closes once what was sent is acknowledged (or
    // the time-out passes).
    void DisConnect() override;
    // Sends need no state: without a session the write reports WriteByteError.
    void SendMessage(const IReqProto* message) override;
    std::string GetParsedIP() const override { return _parsedIP; }

    int ReceiveCapacity() const { return _byteBuffer.GetSize(); }

    // The session's clock, in ms.
    static std::uint32_t NowMs();

private:
    struct Session;

    void Open(const std::string& address);
    static void Receive(const std::shared_ptr<Session>& session);
    void HandleReceive(const std::shared_ptr<Session>& session, const std::vector<std::uint8_t>& message);
    static void Tick(const std::shared_ptr<Session>& session);
    void HandleException(const std::shared_ptr<Session>& session, const std::string& message);
    void HandleClose(const std::shared_ptr<Session>& session);
    void Drop(bool flushFirst);
    bool Current(const std::shared_ptr<Session>& session) const { return session && session == _ukcp; }

    std::string _ip;
    int _port = 0;
    std::string _parsedIP;
    int _bufferLen = DEFAULT_BUFFER_LEN;
    ByteBuffer _byteBuffer;
    std::shared_ptr<Session> _ukcp;
};

} // namespace Velmo::Networking::Kcp
