/*
 * Drives a TcpClient against the loopback server of the shared fixture and reads the outcome from
 * the recording handler. ConnectTo sets the handler and connects; Step then polls the server
 * around each engine frame until a condition holds. What the client reports lands in
 * handler.events as text, "lua id body" for a message and "error code text" for a failure, in
 * order of arrival. Tests that reuse the handler clear it between phases, since most waits look at
 * its size.
 */
#include "tests/net/TcpTransportFixture.h"

#include "net/ReqLuaMessage.h"

namespace {

using namespace Velmo::Networking;
using NetTest::Frame;
using Velmo::Networking::Tcp::TcpClient;

class TcpClientTest : public NetTest::TcpTransport {};

TEST_F(TcpClientTest, ConnectsAndCarriesFramesBothWays) {
    TcpClient client("127.0.0.1", server.Port());
    ASSERT_TRUE(ConnectTo(client));
    EXPECT_EQ(client.GetNetworkState(), NetworkState::CONNECTED);
    EXPECT_EQ(client.GetParsedIP(), "127.0.0.1");

    ReqLuaMessage hello(7, "{\"hi\":1}");
    ReqLuaMessage empty(4027, "");
    client.SendMessage(&hello);
    client.SendMessage(&empty);
    const std::string sent = Frame(7, "{\"hi\":1}") + Frame(4027, "");
    // Waits for at least the expected size, so surplus bytes would show up in the comparison
    // below. The two frames take 14 and 6 bytes: 6 bytes of head plus the body.
    ASSERT_TRUE(Step([&] { return server.Received().size() >= sent.size(); }));
    EXPECT_EQ(server.Received(), sent);

    // Two and a half frames, then the rest: delivered in order, on the main thread.
    const std::string back = Frame(7, "a") + Frame(4027, "b") + Frame(7, std::string(70000, 'c'));
    // The first two frames take 7 bytes each, so 20 bytes end right behind the 6-byte head of the
    // third. Two messages must come out while the third waits for its 70000 body bytes.
    server.Send(back.substr(0, 20));
    ASSERT_TRUE(Step([&] { return handler.events.size() == 2; }));
    server.Send(back.substr(20));
    ASSERT_TRUE(Step([&] { return handler.events.size() == 3; }));
    EXPECT_EQ(handler.events[0], "lua 7 a");
    EXPECT_EQ(handler.events[1], "lua 4027 b");
    EXPECT_EQ(handler.events[2], "lua 7 " + std::string(70000, 'c')) << "longer than one read";
}

TEST_F(TcpClientTest, TheServerClosing) {
    TcpClient client("127.0.0.1", server.Port());
    ASSERT_TRUE(ConnectTo(client));
    server.CloseClient();
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events, std::vector<std::string>{"error 3 The server closed the connection"});
    EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);

    ReqLuaMessage hello(7, "{}");
    // Sending on a link that is already down is reported through the handler, with the message's
    // id at the end of the text.
    client.SendMessage(&hello);
    ASSERT_TRUE(Step([&] { return handler.events.size() == 2; }));
    EXPECT_EQ(handler.events[1], "error 4 Send message when Tcp not connected ,proto:7");
}

TEST_F(TcpClientTest, ConnectFailures) {
    {
        TcpClient client("127.0.0.1", NetTest::LoopbackServer::FreePort());
        // Without a handler the connect is finished at once with false; no frame has to run.
        auto noHandler = client.Connect();
        ASSERT_TRUE(noHandler.IsCompleted());
        EXPECT_FALSE(noHandler.Result());
        client.SetClientEventHandler(&handler);
        Engine::Runtime::RunFrame(0.016f);
        EXPECT_TRUE(handler.events.empty()) << "no handler: nobody to tell";

        auto refused = client.Connect();
        ASSERT_TRUE(Step([&] { return refused.IsCompleted(); }));
        EXPECT_FALSE(refused.Result());
        ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
        // rfind with position 0 matches only at the start. The rest of the text is left open and
        // printed on failure.
        EXPECT_EQ(handler.events[0].rfind("error 0 ", 0), 0u) << handler.events[0];
        EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
    }
    // A send before any connect.
    handler.events.clear();
    TcpClient idle("127.0.0.1", server.Port());
    idle.SetClientEventHandler(&handler);
    ReqLuaMessage hello(4027, "{}");
    idle.SendMessage(&hello);
    // A null message is accepted too: it is reported like the other one, with nothing behind
    // "proto:".
    idle.SendMessage(nullptr);
    EXPECT_EQ(idle.GetNetworkState(), NetworkState::DISCONNECTED);
    ASSERT_TRUE(Step([&] { return handler.events.size() == 2; }));
    EXPECT_EQ(handler.events[0], "error 4 Send message when Tcp not connected ,proto:4027");
    EXPECT_EQ(handler.events[1], "error 4 Send message when Tcp not connected ,proto:");
}

TEST_F(TcpClientTest, AnIdleLinkStaysUpAcrossTheTimeOut) {
    // The transport has no time limit of its own (the front end's heartbeat has):
    // a silent server for twice the option's time-out changes nothing.
    TcpClient client("127.0.0.1", server.Port());
    ASSERT_TRUE(ConnectTo(client));
    // A frame is 1/60 s of engine time, so a time-out of 5 would give 5 * 2 * 60 = 600 frames.
    // With a fixed count Step does not look at the real clock.
    const int frames = client.GetOption().TimeOut * 2 * 60;
    // Here false is the good result: the frames ran out and nothing was reported.
    EXPECT_FALSE(Step([&] { return !handler.events.empty(); }, frames));
    EXPECT_EQ(client.GetNetworkState(), NetworkState::CONNECTED);
    server.Send(Frame(7, "late"));
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events[0], "lua 7 late");
}

TEST_F(TcpClientTest, ReconnectAndDisconnect) {
    TcpClient client("127.0.0.1", server.Port());
    ASSERT_TRUE(ConnectTo(client));
    server.Send(Frame(7, "xyz").substr(0, 7)); // a partial frame of the old link
    // The condition never holds, so this just runs 10 frames, in which the client can take in the
    // 7 bytes.
    Step([] { return false; }, 10);
    // The client is still connected; connecting again closes the old socket first. Had the partial
    // frame survived, the first 2 bytes of the next one would have completed it as a wrong "xyz"
    // message.
    ASSERT_TRUE(ConnectTo(client));
    EXPECT_TRUE(log.Contains("CloseSocket " + std::to_string(server.Port())));
    EXPECT_EQ(server.Accepted(), 2);
    server.Send(Frame(7, "new"));
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events, std::vector<std::string>{"lua 7 new"}) << "the old link's bytes are gone";

    // A connect dropped while it waits ends false, without a report.
    handler.events.clear();
    auto dropped = client.Connect();
    client.DisConnect();
    ASSERT_TRUE(Step([&] { return dropped.IsCompleted(); }));
    EXPECT_FALSE(dropped.Result());
    // Leaves time for a late report, so that the empty list below means something.
    Step([] { return false; }, 10);
    EXPECT_TRUE(handler.events.empty());
    EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
}

TEST_F(TcpClientTest, BufferSizeAndALostStream) {
    TcpClient client("127.0.0.1", server.Port());
    // The ring is twice BufferSize: 131072 gives 262144 below, and 32 gives 64.
    EXPECT_EQ(client.ReceiveCapacity(), 131072);
    ClientOption option;
    option.BufferSize = 131072;
    client.SetOption(option);
    EXPECT_EQ(client.ReceiveCapacity(), 262144);
    option.BufferSize = 32;
    client.SetOption(option);
    ASSERT_TRUE(ConnectTo(client));
    // Frames up to the ring (64 bytes) arrive whatever the reads; a longer one loses the link.
    server.Send(Frame(7, std::string(58, 'r')) + Frame(7, std::string(59, 's')));
    // With the 6-byte head, 58 body bytes make 64 and just fit; 59 make 65. The error counts
    // differently: 61 is the 59 bytes plus the 2 of the id, and 60 is the ring less the 4 bytes of
    // the length.
    ASSERT_TRUE(Step([&] { return handler.events.size() == 2; }));
    EXPECT_EQ(handler.events[0], "lua 7 " + std::string(58, 'r'));
    EXPECT_EQ(handler.events[1], "error 3 协议解析出错，协议长度超过缓冲区 61/60");
    EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
    EXPECT_TRUE(Step([&] { return server.PeerClosed(); }));
}

TEST_F(TcpClientTest, SendsBeforeADisConnectStillGoOut) {
    TcpClient client("127.0.0.1", server.Port());
    ASSERT_TRUE(ConnectTo(client));
    std::string sent;
    for (int i = 0; i < 50; ++i) {
        // The message dies at the end of each round, before a frame has run, so the client cannot
        // rely on it after SendMessage returns. The changing letter makes swapped or lost messages
        // visible.
        ReqLuaMessage m(7, std::string(1000, static_cast<char>('a' + i % 26)));
        client.SendMessage(&m);
        sent += Frame(7, m.Data);
    }
    // No frame runs between the sends and this call, so the 50 * 1006 = 50300 bytes must still be
    // written before the socket closes.
    client.DisConnect();
    ASSERT_TRUE(Step([&] { return server.PeerClosed(); }));
    EXPECT_EQ(server.Received(), sent);
    EXPECT_TRUE(handler.events.empty());
}

TEST_F(TcpClientTest, EncodingFailureIsReported) {
    TcpClient client("127.0.0.1", server.Port());
    ASSERT_TRUE(ConnectTo(client));
    // The fixture registers ids 7 and 4027, so 99 has no encoder. The encoder's own text, line
    // break included, is put before the id in the report.
    ReqLuaMessage unknown(99, "{}");
    client.SendMessage(&unknown);
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events[0], "error 5 proto 99 not add\n,proto:99");
}

} // namespace
