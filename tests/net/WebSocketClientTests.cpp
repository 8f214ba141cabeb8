/*
 * Runs the WebSocketClient against a WebSocket server polled around each engine frame. The server
 * does the handshake and the framing itself, so the tests work with whole messages, while Frame
 * still builds the game frames inside them. Step and ConnectTo bring the pair to a connected
 * state, and replies and errors are then read as text from handler.events. The cases cover traffic
 * both ways, the ways a link can fail or end, the order of sends and a disconnect, and the limit
 * set by the buffer size.
 */
#include <gtest/gtest.h>

#include <functional>

#include "net/LuaMessages.h"
#include "net/NetworkUpdate.h"
#include "net/websocket/WebSocketClient.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Workers.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/RecordingHandler.h"
#include "tests/net/ScriptProtoFixture.h"
#include "tests/net/SteppedTransportTest.h"
#include "tests/net/WebSocketServer.h"

namespace {

using namespace Velmo::Networking;
using NetTest::Frame;
using Velmo::Networking::WebSocket::WebSocketClient;

class WebSocketClientTest : public NetTest::SteppedTransportTest {
protected:
    bool Step(const std::function<bool()>& done, int frames = Wait) {
        return StepWith([this] { server.Poll(); }, done, frames);
    }
    bool ConnectTo(WebSocketClient& client) {
        client.SetClientEventHandler(&handler);
        auto connected = client.Connect();
        // The order matters: the result is read only once the task has completed, and the server's
        // side may be ready some frames after the client's.
        return Step([&] { return connected.IsCompleted(); }) && connected.Result() &&
               Step([&] { return server.Connected(); });
    }

    NetTest::WebSocketServer server;
};

TEST_F(WebSocketClientTest, CarriesFramesBothWays) {
    WebSocketClient client(server.Url("/game?v=1"), "127.0.0.1");
    ASSERT_TRUE(ConnectTo(client));
    EXPECT_EQ(client.GetNetworkState(), NetworkState::CONNECTED);
    EXPECT_EQ(client.GetParsedIP(), "127.0.0.1");
    // The path and query of the URL must reach the server unchanged.
    EXPECT_EQ(server.Target(), "/game?v=1");

    ReqLuaMessage hello(7, "hi");
    client.SendMessage(&hello);
    client.SendMessage(&hello);
    // Two sends must give two messages, even if their bytes arrive together.
    ASSERT_TRUE(Step([&] { return server.Messages().size() == 2; }));
    EXPECT_EQ(server.Messages()[0], Frame(7, "hi")) << "one binary message per frame";

    // Two frames in one message; a frame split over two messages; a text message.
    server.Send(Frame(7, "a") + Frame(4027, ""));
    // The cut after 3 bytes falls inside the 6-byte head, so the client must keep even an
    // unfinished head from one message to the next.
    const std::string split = Frame(7, "split");
    server.Send(split.substr(0, 3));
    // false sends it as text. It is dropped, and it must not disturb the half frame waiting around
    // it.
    server.Send("ignored", false);
    server.Send(split.substr(3));
    ASSERT_TRUE(Step([&] { return handler.events.size() == 3; }));
    EXPECT_EQ(handler.events, (std::vector<std::string>{"lua 7 a", "lua 4027 ", "lua 7 split"}));
}

TEST_F(WebSocketClientTest, ClosesAndFailures) {
    {
        WebSocketClient client(server.Url(), "127.0.0.1");
        // With no handler set the connect is over at once with false, before a frame has run.
        auto none = client.Connect();
        ASSERT_TRUE(none.IsCompleted());
        EXPECT_FALSE(none.Result());
        EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);

        // A send before any connect.
        client.SetClientEventHandler(&handler);
        ReqLuaMessage hello(4027, "{}");
        client.SendMessage(&hello);
        ASSERT_TRUE(Step([&] { return handler.events.size() == 1; }));
        EXPECT_EQ(handler.events[0], "error 4 Send message when Tcp not connected ,proto:4027");
        handler.events.clear();

        // The server closing the link.
        ASSERT_TRUE(ConnectTo(client));
        server.Close();
        ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
        // 1001 is the WebSocket close code for an endpoint going away. The text behind the code is
        // left open.
        EXPECT_EQ(handler.events[0].rfind("error 4 OnClosed e: 1001", 0), 0u) << handler.events[0];
        EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
    }
    // Nobody listening.
    handler.events.clear();
    {
        WebSocketClient client("ws://127.0.0.1:" + std::to_string(NetTest::LoopbackServer::FreePort()) + "/",
                               "127.0.0.1");
        client.SetClientEventHandler(&handler);
        auto refused = client.Connect();
        // Waits for the report as well as the result, since they may come in different frames.
        ASSERT_TRUE(Step([&] { return refused.IsCompleted() && !handler.events.empty(); }));
        EXPECT_FALSE(refused.Result());
        EXPECT_EQ(handler.events[0].rfind("error 0 ", 0), 0u) << handler.events[0];
    }
    // A URL of another kind.
    handler.events.clear();
    {
        // The scheme is refused before a link exists, and the report repeats the URL in full.
        WebSocketClient client("http://127.0.0.1/", "127.0.0.1");
        client.SetClientEventHandler(&handler);
        auto bad = client.Connect();
        ASSERT_TRUE(Step([&] { return bad.IsCompleted() && !handler.events.empty(); }));
        EXPECT_FALSE(bad.Result());
        EXPECT_EQ(handler.events[0], "error 0 not a WebSocket URL: http://127.0.0.1/");
    }
    // The server going away during the handshake ends the connect false, silently.
    handler.events.clear();
    // Stays in force for the rest of the test, so this case has to come last.
    server.RefuseHandshakes();
    {
        WebSocketClient client(server.Url(), "127.0.0.1");
        client.SetClientEventHandler(&handler);
        auto closed = client.Connect();
        ASSERT_TRUE(Step([&] { return closed.IsCompleted(); }));
        EXPECT_FALSE(closed.Result());
        // Gives a late report 10 frames to appear; silence is what is being tested.
        Step([] { return false; }, 10);
        // events[0] is evaluated only when the check fails, and then the list is not empty.
        EXPECT_TRUE(handler.events.empty()) << handler.events[0];
        EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
    }
}

TEST_F(WebSocketClientTest, DisConnectAfterABurstSendsItFirst) {
    WebSocketClient client(server.Url(), "127.0.0.1");
    ASSERT_TRUE(ConnectTo(client));
    for (int i = 0; i < 20; ++i) {
        // The bodies are the numbers 0 to 19, so the last message checked below shows that the end
        // of the burst was not cut off.
        ReqLuaMessage m(7, std::to_string(i));
        client.SendMessage(&m);
    }
    client.DisConnect();
    // The client counts as disconnected at once, although the 20 messages have yet to reach the
    // server.
    EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
    ASSERT_TRUE(Step([&] { return server.PeerClosed(); }));
    ASSERT_EQ(server.Messages().size(), 20u);
    EXPECT_EQ(server.Messages()[19], Frame(7, "19"));
    EXPECT_TRUE(handler.events.empty());

    // A connect dropped while it waits ends false, without a report.
    auto dropped = client.Connect();
    // No frame runs between the two calls, so the connect is still waiting when it is dropped; its
    // task must complete all the same, or a caller would wait for ever.
    client.DisConnect();
    ASSERT_TRUE(Step([&] { return dropped.IsCompleted(); }));
    EXPECT_FALSE(dropped.Result());
    EXPECT_TRUE(handler.events.empty());
}

TEST_F(WebSocketClientTest, BufferSizeBoundsMessages) {
    WebSocketClient client(server.Url(), "127.0.0.1");
    ClientOption option;
    option.BufferSize = 32; // a ring of 64 bytes
    // Set before the connect, so the link below already works with the small ring.
    client.SetClientOption(option);
    EXPECT_EQ(client.ReceiveCapacity(), 64);
    ASSERT_TRUE(ConnectTo(client));
    server.Send(Frame(7, std::string(58, 'w')));
    // 6 bytes of head and 58 of body make 64, exactly the ring.
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events[0], "lua 7 " + std::string(58, 'w')) << "a message as long as the ring";
    handler.events.clear();
    server.Send(Frame(7, std::string(59, 'w')));
    // One byte more makes 65. The oversized message is not cut short or skipped: an error with
    // code 4 is reported and the link ends.
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events[0].rfind("error 4 ", 0), 0u) << handler.events[0];
    EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
}

} // namespace
