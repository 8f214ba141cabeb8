#pragma once

// A game-server link over plain HTTP or HTTPS: no lasting connection. Each message is
// framed by the channel as for a stream and posted as one request; the response body
// goes back through the same channel as received bytes. Requests run as tasks of the
// networking host on the main thread, several at a time; their answers are taken in
// the order they complete. Every failure reaches the event handler on the main thread.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "net/ByteBuffer.h"
#include "net/ClientBase.h"
#include "net/SocketError.h"
#include "platform/engine/Coroutine.h"

namespace Velmo::Networking::Http {

class HttpClient : public ClientBase {
public:
    static constexpr int BUFFER_SIZE = 65536;

    explicit HttpClient(std::string url);
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // CONNECTED and true when an event handler is set; false otherwise.
    Engine::Task<bool> Connect() override;
    // Nothing to close.
    void DisConnect() override {}
    void SendMessage(const IReqProto* message) override;

    void SetHeaders(std::map<std::string, std::string> headers) { _headers = std::move(headers); }
    void HandleException(SocketError error, const std::string& message);

    const std::string& Url() const { return _url; }

private:
    static Engine::Routine Send(std::weak_ptr<ClientBase*> life, HttpClient* self, std::string url,
                                std::vector<std::uint8_t> bytes, std::uint16_t id);
    void Receive(const std::weak_ptr<ClientBase*>& life, const std::string& body);

    std::string _url;
    ByteBuffer _byteBuffer;
    SocketError _socketError = SocketError::WriteChannelError;
    std::map<std::string, std::string> _headers;
};

} // namespace Velmo::Networking::Http
