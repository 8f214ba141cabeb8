/*
 * Tests the WebSocket2 client at two levels. The handler tests call the handshake and frame
 * handlers directly, passing bytes, protocols and buffers in std::any; the client tests run the
 * whole transport against a plain byte server, with the test itself writing the handshake response
 * and the frames. WsFrame builds what a server would send and kRequest is the handshake expected
 * from the client. ConnectTo takes a client through both parts of the setup, first the socket and
 * then the handshake, before messages can flow.
 */
#include <gtest/gtest.h>

#include <functional>

#include "net/LuaMessages.h"
#include "net/NetworkUpdate.h"
#include "net/websocket2/HandShakeProto.h"
#include "net/websocket2/WebSocketClient.h"
#include "net/websocket2/WebSocketHandShakeHandler.h"
#include "net/websocket2/WebSocketProtoBodyHandler.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Workers.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/RecordingHandler.h"
#include "tests/net/ScriptProtoFixture.h"
#include "tests/net/SteppedTransportTest.h"

namespace {

using namespace Velmo::Networking;
using namespace Velmo::Networking::WebSocket2;
using Bytes = std::vector<std::uint8_t>;
using NetTest::Frame;

// Turns bytes into a string of the same length, zeros included, so they can be compared with
// literals.
std::string S(const Bytes& b) {
    return std::string(b.begin(), b.end());
}

// A binary WebSocket frame around payload, as the server sends it (lengths
// little-endian), masked with key when it is given.
std::string WsFrame(const std::string& payload, const std::string& key = "") {
    // 0x82 is a final frame with the binary opcode.
    std::string f = "\x82";
    // The top bit of the length byte says that a key follows.
    const std::uint8_t mask = key.empty() ? 0 : 0x80;
    // Up to 125 the length sits in the byte itself; 126 there announces two more bytes. 300 is
    // 0x012C and goes out as 2C 01. The eight-byte form is not built here, so a payload may have
    // at most 65535 bytes.
    if (payload.size() < 126) {
        f.push_back(static_cast<char>(mask | payload.size()));
    } else {
        f.push_back(static_cast<char>(mask | 126));
        f.push_back(static_cast<char>(payload.size() & 0xFF));
        f.push_back(static_cast<char>(payload.size() >> 8));
    }
    // The key has to be empty or 4 bytes long, as the loop below indexes it with i % 4.
    f += key;
    for (std::size_t i = 0; i < payload.size(); ++i)
        f.push_back(key.empty() ? payload[i] : static_cast<char>(payload[i] ^ key[i % 4]));
    return f;
}

// Compared byte for byte, so the spelling of the header names and the two blank lines at the end
// count. The path "game" appears with a slash in front.
const std::string kRequest = "GET /game HTTP/1.1\r\nUpgrade: websocket\r\nConnection: Upgrade\r\nHost: 127.0.0.1\r\n"
                             "Origin: null\r\nSec-WenSocket-Version: 13\r\n\r\n\r\n";

TEST(WebSocket2Handlers, FramesOut) {
    WebSocketProtoBodyHandler body(64);
    // One size for each length form: in the byte itself, in two bytes and in eight. The 64 given
    // to the handler does not limit what goes out.
    for (std::size_t n : {std::size_t{6}, std::size_t{300}, std::size_t{70000}}) {
        ChannelContext context;
        std::any out;
        body.ClientToServer(context, Bytes(n, 7), out);
        const Bytes& frame = std::any_cast<const Bytes&>(out);
        // 70000 is 0x11170, so its eight bytes start 70 11 01. The explicit lengths are needed
        // because a zero byte would otherwise end the literal.
        const std::string head = n == 6     ? std::string("\x82\x06", 2)
                                 : n == 300 ? std::string("\x82\x7E\x2C\x01", 4)
                                            : std::string("\x82\x7F\x70\x11\x01\x00\x00\x00\x00\x00", 10);
        EXPECT_EQ(S(Bytes(frame.begin(), frame.begin() + static_cast<std::ptrdiff_t>(head.size()))), head) << n;
        EXPECT_EQ(frame.size(), head.size() + n);
    }
    HandShakeProto hello;
    hello.Host = "127.0.0.1";
    hello.Path = "game";
    WebSocketHandShakeHandler shake;
    ChannelContext context;
    std::any out;
    // std::any remembers the exact type put in, so the record is cast to the interface pointer
    // first.
    shake.ClientToServer(context, std::any(static_cast<const IProtocol*>(&hello)), out);
    EXPECT_EQ(S(std::any_cast<const Bytes&>(out)), kRequest);
    EXPECT_TRUE(context.Compelete);
    // 16 characters from the 64 of the Base64 alphabet; the content is random, so just the length
    // and the alphabet can be checked.
    const std::string key = WebSocketHandShakeHandler::GetRandomString();
    EXPECT_EQ(key.size(), 16u);
    EXPECT_EQ(key.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/"),
              std::string::npos);
}

TEST(WebSocket2Handlers, FramesInOneAtATime) {
    WebSocketProtoBodyHandler body(64);
    ByteBuffer ring(64);
    const std::string two = WsFrame("abc") + WsFrame("wxyz", "\x01\x02\x03\x04");
    // The first frame takes 5 bytes, 2 of head and 3 of payload. The splits stop after the first
    // head byte, after the whole head and one payload byte short; the last one gives all 15 bytes.
    for (std::size_t split : {std::size_t{1}, std::size_t{2}, std::size_t{4}, two.size()}) {
        // A waiting round leaves its bytes in the ring, and they would come before those of the
        // next round.
        ring.Clear();
        ring.WriteBytes(Bytes(two.begin(), two.begin() + static_cast<std::ptrdiff_t>(split)), static_cast<int>(split));
        ChannelContext context;
        std::any out;
        body.ServerToClient(context, out, std::any(&ring));
        if (split < 5) {
            EXPECT_TRUE(context.Compelete) << split << ": waits";
            EXPECT_FALSE(out.has_value());
            continue;
        }
        // out carries a pointer to a buffer, not the bytes; the test empties that buffer before it
        // asks for the next frame.
        ByteBuffer* payload = std::any_cast<ByteBuffer*>(out);
        EXPECT_EQ(S(payload->ReadBytes(3)), "abc");
        payload->Clear(); // as frame cutting takes it
        // 15 - 5 = 10 bytes remain: 2 of head, 4 of key and 4 of payload. One call yields one
        // frame, and the call below needs no new bytes to get the second.
        EXPECT_EQ(ring.Length(), static_cast<int>(two.size() - 5)) << "the second frame stays";
        ChannelContext again;
        body.ServerToClient(again, out, std::any(&ring));
        payload = std::any_cast<ByteBuffer*>(out);
        EXPECT_EQ(S(payload->ReadBytes(4)), "wxyz") << "unmasked";
        payload->Clear();
        EXPECT_EQ(ring.Length(), 0);
    }
    // A frame no buffer can hold ends the stream.
    ring.Clear();
    // Just the head, 82 7E C8 00. The length of 200 alone is enough to refuse the frame, since
    // waiting for its end could never succeed in a ring of 64.
    const std::string huge = WsFrame(std::string(200, 'h')).substr(0, 4);
    ring.WriteBytes(Bytes(huge.begin(), huge.end()), 4);
    ChannelContext context;
    std::any out;
    body.ServerToClient(context, out, std::any(&ring));
    EXPECT_EQ(body.FrameError(), "a WebSocket frame of 200 bytes does not fit the receive buffer");
}

class WebSocket2ClientTest : public NetTest::SteppedTransportTest {
protected:
    bool Step(const std::function<bool()>& done, int frames = Wait) {
        return StepWith([this] { server.Poll(); }, done, frames);
    }
    // Connects and completes the handshake, the response arriving in two parts.
    bool ConnectTo(WebSocketClient& client) {
        // handler.events must be empty on entry, because the last step takes events[0] as the
        // report of this connect.
        client.SetClientEventHandler(&handler);
        auto connected = client.Connect();
        if (!Step([&] { return connected.IsCompleted(); }) || !connected.Result())
            return false;
        if (!Step([&] { return server.Received().size() >= kRequest.size(); }))
            return false;
        // The connect task ends with the socket and the request; the client stays in SHAKEHANDS
        // until the response is complete.
        EXPECT_EQ(client.GetNetworkState(), NetworkState::SHAKEHANDS);
        server.Send("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\n");
        // Frames for the first part to be read. Without the blank line that ends the headers the
        // state must not move.
        Step([] { return false; }, 3);
        EXPECT_EQ(client.GetNetworkState(), NetworkState::SHAKEHANDS);
        server.Send("Connection: Upgrade\r\n\r\n");
        return Step([&] { return !handler.events.empty(); }) && handler.events[0] == "connect 1";
    }

    NetTest::LoopbackServer server;
};

TEST_F(WebSocket2ClientTest, HandshakeAndFramesBothWays) {
    WebSocketClient client("127.0.0.1", server.Port(), "game");
    ASSERT_TRUE(ConnectTo(client));
    EXPECT_EQ(server.Received(), kRequest);
    EXPECT_EQ(client.GetNetworkState(), NetworkState::CONNECTED);
    // Drops the "connect 1" left by ConnectTo, so the counts below start at zero.
    handler.events.clear();

    ReqLuaMessage hello(7, "hi");
    client.SendMessage(&hello);
    // 2 bytes of WebSocket head and 8 of message frame, 6 of head plus "hi".
    ASSERT_TRUE(Step([&] { return server.Received().size() == kRequest.size() + 2 + 8; }));
    // The length byte is 08 without the top bit: the client sends unmasked.
    EXPECT_EQ(server.Received().substr(kRequest.size()), std::string("\x82\x08", 2) + Frame(7, "hi"));

    // Two WebSocket frames in one read (the second masked): both delivered now.
    server.Send(WsFrame(Frame(7, "a")) + WsFrame(Frame(4027, ""), "\x10\x20\x30\x40"));
    ASSERT_TRUE(Step([&] { return handler.events.size() == 2; }));
    // The extra parentheses keep the macro from splitting the list at its commas.
    EXPECT_EQ(handler.events, (std::vector<std::string>{"lua 7 a", "lua 4027 "}));

    // A control frame closes the link without a report, sending the closing bytes.
    handler.events.clear();
    // A close frame without payload; the explicit length keeps its zero byte.
    server.Send(std::string("\x88\x00", 2));
    ASSERT_TRUE(Step([&] { return server.PeerClosed(); }));
    EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
    EXPECT_EQ(server.Received().substr(server.Received().size() - 2), std::string("\xFF\x00", 2));
    // A report could still come a few frames after the close, so the check waits for it.
    Step([] { return false; }, 5);
    EXPECT_TRUE(handler.events.empty());
}

TEST_F(WebSocket2ClientTest, FailuresAndReconnect) {
    WebSocketClient client("127.0.0.1", server.Port(), "game");
    // Before the handshake only the handshake record goes through.
    client.SetClientEventHandler(&handler);
    ReqLuaMessage early(7, "x");
    client.SendMessage(&early);
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events[0], "error 4 Send message when Tcp not connected ,proto:7");
    handler.events.clear();

    ASSERT_TRUE(ConnectTo(client));
    // A second connect closes the old link and shakes hands again.
    handler.events.clear();
    // The client is still connected here, and the server must count a second link.
    ASSERT_TRUE(ConnectTo(client));
    EXPECT_EQ(server.Accepted(), 2);

    // A WebSocket frame longer than the ring.
    handler.events.clear();
    // The eight length bytes read little-endian are 0x01000000, or 16777216 bytes. The head alone
    // makes the client give up the link.
    server.Send(std::string("\x82\x7F\x00\x00\x00\x01\x00\x00\x00\x00", 10));
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events[0].rfind("error 3 a WebSocket frame of", 0), 0u) << handler.events[0];
    EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);

    // Nobody listening.
    handler.events.clear();
    WebSocketClient refused("127.0.0.1", NetTest::LoopbackServer::FreePort(), "game");
    refused.SetClientEventHandler(&handler);
    auto result = refused.Connect();
    // Waits for both, as the result and the report need not come in the same frame.
    ASSERT_TRUE(Step([&] { return result.IsCompleted() && !handler.events.empty(); }));
    EXPECT_FALSE(result.Result());
    EXPECT_EQ(handler.events[0].rfind("error 0 ", 0), 0u) << handler.events[0];
}

} // namespace
