// The KCP and WebSocket transports' worker steps: a host name's lookup and a long script
// message's encode, each handed back to the main thread.
#include "net/ReqLuaMessage.h"
#include "net/kcp/KcpClient.h"
#include "net/websocket/WebSocketClient.h"
#include "tests/net/KcpPeer.h"
#include "tests/net/SteppedTransportTest.h"
#include "tests/net/WebSocketServer.h"

namespace {

using namespace Velmo::Networking;
using NetTest::Frame;

// Takes no server of its own from the fixture; each test makes its peer and passes a matching poll
// to StepWith.
class TransportWorkers : public NetTest::SteppedTransportTest {};

TEST_F(TransportWorkers, KcpByHostNameAndLongMessages) {
    NetTest::KcpPeer peer;
    auto poll = [&] { peer.Poll(); };
    Kcp::KcpClient client("localhost", peer.Port());
    client.SetClientEventHandler(&handler);
    auto connected = client.Connect();
    // Lets the name lookup finish on its worker first, so the frame limit below covers just the
    // steps on the main thread.
    Engine::Workers::WaitIdle();
    ASSERT_TRUE(StepWith(
        poll, [&] { return connected.IsCompleted(); }, 100));
    ASSERT_TRUE(connected.Result());
    EXPECT_EQ(client.GetParsedIP(), "127.0.0.1");

    // Long enough to be encoded on a worker; the bytes reach the peer only after later frames have
    // picked up the result.
    ReqLuaMessage big(7, std::string(5000, 'b'));
    client.SendMessage(&big);
    Engine::Workers::WaitIdle();
    // 600 frames are 10 s of engine time.
    ASSERT_TRUE(StepWith(
        poll, [&] { return !peer.Messages().empty(); }, 600));
    EXPECT_EQ(peer.Messages()[0], Frame(7, std::string(5000, 'b')));
    // The encode fails on the worker, yet the handler hears of it in a frame, with the same text
    // as for a short message.
    ReqLuaMessage unknown(99, std::string(3000, 'u'));
    client.SendMessage(&unknown);
    Engine::Workers::WaitIdle();
    ASSERT_TRUE(StepWith(
        poll, [&] { return !handler.events.empty(); }, 100));
    EXPECT_EQ(handler.events[0], "error 5 proto 99 not add\n,proto:99");
}

TEST_F(TransportWorkers, WebSocketByHostNameAndLongMessages) {
    NetTest::WebSocketServer server;
    auto poll = [&] { server.Poll(); };
    // The host name is given next to the URL, and it is this name that needs the lookup.
    WebSocket::WebSocketClient client(server.Url(), "localhost");
    client.SetClientEventHandler(&handler);
    auto connected = client.Connect();
    Engine::Workers::WaitIdle();
    // A fixed count, so StepWith neither sleeps nor checks its real-time limit.
    ASSERT_TRUE(StepWith(
        poll, [&] { return connected.IsCompleted(); }, 50000));
    ASSERT_TRUE(connected.Result());

    ReqLuaMessage big(7, std::string(5000, 'b'));
    client.SendMessage(&big);
    Engine::Workers::WaitIdle();
    ASSERT_TRUE(StepWith(
        poll, [&] { return !server.Messages().empty(); }, 50000));
    EXPECT_EQ(server.Messages()[0], Frame(7, std::string(5000, 'b')));
}

} // namespace
