// libFuzzer harness: received bytes cut into frames through a transport's channel
// (Velmo::Networking::ByteBuffer::ReadProtocol and the receive pass), fed in chunks.
// The first byte picks the ring's size, the second the chunk length; ids 7 and 8 are
// script messages (8 compressed), id 5 a decoder that trusts its own counts.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "net/ByteBuffer.h"
#include "net/ClientBase.h"
#include "net/IClientEventHandler.h"
#include "net/ProtocolFactory.h"
#include "net/RltLuaMessage.h"
#include "platform/engine/Debug.h"

namespace {

using namespace Velmo::Networking;

class Sink : public IClientEventHandler {
public:
    void OnReceiveMessage(std::shared_ptr<IRltProto>) override { ++count; }
    void OnReceiveLuaMessage(std::shared_ptr<RltLuaMessage> m) override { count += m ? 1 : 0; }
    void OnSocketException(SocketError, const std::string&) override {}
    void OnConnectResult(bool) override {}
    int count = 0;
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
        LuaProtoCodec counted;
        counted.decode = [](ByteBuffer& b, int) {
            auto bytes = b.ReadBytes(b.ReadUShort());
            return std::string(bytes.begin(), bytes.end());
        };
        ProtocolFactory::Instance().RegisterLuaProto(7, text);
        ProtocolFactory::Instance().RegisterLuaProto(8, text, true);
        ProtocolFactory::Instance().RegisterLuaProto(5, counted);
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
    ByteBuffer buffer(ringSize);
    while (!rest.empty() && buffer.FrameError().empty()) {
        // As a transport reads: never more than the ring has room for.
        const std::size_t room = static_cast<std::size_t>(buffer.GetSize() - buffer.Length());
        const std::size_t n = std::min({chunk, room, rest.size()});
        if (n == 0)
            break;
        buffer.WriteBytes(rest.first(n), static_cast<int>(n));
        rest = rest.subspan(n);
        client.GetChannel().ServerToClient(buffer);
    }
    return 0;
}
