// libFuzzer harness: received bytes of the socket-based WebSocket client, fed in
// chunks as its receive loop feeds them: the handshake step takes the response header,
// then WebSocket frames are cut (WebSocketProtoBodyHandler, masked or not, lengths of
// 1, 2 or 8 bytes) and their payloads cut into frames and delivered. The first byte
// picks the ring's size, the second the chunk length.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "net/Buffer2ProtosChannelHandler.h"
#include "net/ByteBuffer.h"
#include "net/Channel.h"
#include "net/ClientBase.h"
#include "net/IClientEventHandler.h"
#include "net/ProtoDistributeHandler.h"
#include "net/ProtocolFactory.h"
#include "net/RltLuaMessage.h"
#include "net/websocket2/WebSocketHandShakeHandler.h"
#include "net/websocket2/WebSocketProtoBodyHandler.h"
#include "platform/engine/Debug.h"

namespace {

using namespace Velmo::Networking;

class Sink : public IClientEventHandler {
public:
    void OnReceiveMessage(std::shared_ptr<IRltProto>) override {}
    void OnReceiveLuaMessage(std::shared_ptr<RltLuaMessage>) override {}
    void OnSocketException(SocketError, const std::string&) override {}
    void OnConnectResult(bool) override {}
};

class Client : public ClientBase {
public:
    void SendMessage(const IReqProto*) override {}
    Engine::Task<bool> Connect() override { return {}; }
    void DisConnect() override {}
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        Engine::Debug::SetSink([](const Engine::LogEntry&) {});
        LuaProtoCodec text;
        text.decode = [](ByteBuffer& b, int n) {
            auto bytes = b.ReadBytes(n);
            return std::string(bytes.begin(), bytes.end());
        };
        ProtocolFactory::Instance().RegisterLuaProto(7, text);
        return true;
    }();
    (void)ready;
    if (size < 2)
        return 0;
    const int ringSize = 4 + data[0] % 64;
    const std::size_t chunk = 1 + data[1] % 32;
    std::span<const std::uint8_t> rest(data + 2, size - 2);
    Sink sink;
    Client client;
    client.SetClientEventHandler(&sink);
    auto handshake = std::make_unique<Channel>();
    handshake->AddChannel(std::make_unique<WebSocket2::WebSocketHandShakeHandler>());
    client.SetChannel(std::move(handshake));
    auto messages = std::make_unique<Channel>();
    auto body = std::make_unique<WebSocket2::WebSocketProtoBodyHandler>(ringSize);
    WebSocket2::WebSocketProtoBodyHandler* frames = body.get();
    messages->AddChannel(std::make_unique<ProtoDistributeHandler>())
        .AddChannel(std::make_unique<Buffer2ProtosChannelHandler>())
        .AddChannel(std::move(body));
    bool shaken = false;
    ByteBuffer ring(ringSize);
    while (!rest.empty() && frames->FrameError().empty()) {
        const std::size_t room = static_cast<std::size_t>(ring.GetSize() - ring.Length());
        const std::size_t n = std::min({chunk, room, rest.size()});
        if (n == 0)
            break;
        ring.WriteBytes(rest.first(n), static_cast<int>(n));
        rest = rest.subspan(n);
        for (;;) {
            const int before = ring.Length();
            client.GetChannel().ServerToClient(ring);
            // Not a WebSocket2 client: the handshake step cannot call back, so the
            // switch is made once it has taken bytes.
            if (!shaken && ring.Length() < before) {
                shaken = true;
                client.SetChannel(std::move(messages));
            }
            if (!frames->FrameError().empty() || ring.Length() == 0 || ring.Length() == before)
                break;
        }
    }
    return 0;
}
