/*
 * Drives the client front end against a loopback server and judges it by the event lines a
 * recording handler collects. A test usually connects, steps frames until an expected line or
 * state appears, and then compares the counts kept by the client and the server. Time is
 * simulated, through frames for intervals and a clock the test moves by hand for latency, so the
 * expected numbers are exact. The closing test uses the latency recorder alone, under its own
 * clock.
 */
#include "tests/net/NetClientFixture.h"

#include "net/LatencyRecorder.h"
#include "net/http/HttpClient.h"
#include "net/kcp/KcpClient.h"
#include "net/tcp/TcpClient.h"
#include "net/websocket/WebSocketClient.h"
#include "tests/support/TestHttpServer.h"

namespace {

using namespace Velmo::Networking;
using NetTest::Frame;
using Velmo::Networking::NetClient::NetClient;

class NetClientFront : public NetTest::NetClientTest {
protected:
    // The handler goes in before Connect, so the outcome of the very first attempt is recorded.
    // 19000 is the id the client sends its heartbeats under and 19001 the id of the results.
    void ConnectTcp(NetClient& client, int port, bool reconnect = false) {
        client.MessageHandler = handler;
        client.Connect(ConnectType::Tcp, "127.0.0.1", port, 19000, 19001, reconnect, "");
    }
    // Count mode or time-out mode with a one-second interval.
    static ClientOption Reconnecting(bool timeOutMode) {
        // Both limits are 3, so the flag alone decides whether attempts or seconds are counted.
        // The tests apply this after Connect, which sets options of its own, as the KCP and HTTPS
        // cases in TransportsByType show.
        ClientOption o;
        o.NeedAutoReconnect = true;
        o.NeedAutoReconnectTimeOut = timeOutMode;
        o.MaxReconnectCount = 3;
        o.ReconnectTimeOut = 3;
        o.HeartBeatInterval = 1;
        return o;
    }
};

TEST_F(NetClientFront, ConnectsAnswersPingsAndMeasuresHeartbeats) {
    NetClient client;
    ConnectTcp(client, server.Port());
    ASSERT_TRUE(Step([&] { return Has("connect 1"); }));
    EXPECT_EQ(client.GetNetworkState(), NetworkState::CONNECTED);
    EXPECT_EQ(client.Host(), "127.0.0.1");
    EXPECT_EQ(client.GetParsedIP(), "127.0.0.1");
    EXPECT_EQ(client.Ping(), 0) << "no heartbeat result yet";
    EXPECT_TRUE(log.Contains("connect success!!!"));

    // A server ping goes straight back with its Data.
    server.Send(Frame(4027, std::string("\x02\x01\x00\x00", 4)));
    // The answer leaves under 4028 with the same four bytes, 258 in little-endian order. The ping
    // still reaches the handler as an ordinary message, which the next step checks.
    ASSERT_TRUE(Step([&] { return Received(Frame(4028, std::string("\x02\x01\x00\x00", 4))); }));
    ASSERT_TRUE(Step([&] { return Has("msg 4027"); }));

    // The heartbeat after an interval (6 s for TCP), its result 40 ms later.
    ASSERT_TRUE(Step([&] { return Received(Frame(19000, "")); }, 60 * 8));
    // The clock moves after the request has arrived and before the result is sent. In any other
    // order the 40 ms would not fall between the two and Ping would differ.
    wallMs += 40;
    server.Send(Frame(19001, NetTest::Le64(5000)));
    ASSERT_TRUE(Step([&] { return client.ServerTime() == 5000; }));
    EXPECT_EQ(client.Ping(), 40);
    EXPECT_EQ(client.LatencyInOneMinute().AvgLatency(), 40);

    // Script messages both ways.
    client.SendLuaMessage(7, "{\"a\":1}");
    ASSERT_TRUE(Step([&] { return Received(Frame(7, "{\"a\":1}")); }));
    server.Send(Frame(7, "{\"b\":2}"));
    ASSERT_TRUE(Step([&] { return Has("lua 7 {\"b\":2}"); }));
}

TEST_F(NetClientFront, HeartbeatTimeOutIsReportedOnce) {
    NetClient client;
    ConnectTcp(client, server.Port());
    ASSERT_TRUE(Step([&] { return Has("connect 1"); }));
    // The 6 s interval plus the 15 s time-out makes 21 s, so 25 s leaves a stretch of frames in
    // which a second report would show up.
    Seconds(25.0f); // TimeOut 15 s, nobody answers
    EXPECT_EQ(Count("error 11 TimeOut"), 1);
    EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
    EXPECT_EQ(Count("connect 1"), 1) << "no automatic reconnect asked";
    EXPECT_EQ(server.Accepted(), 1);
}

TEST_F(NetClientFront, NoHeartbeatWhenSwitchedOff) {
    NetClient client;
    ConnectTcp(client, server.Port());
    ASSERT_TRUE(Step([&] { return Has("connect 1"); }));
    // Starting from the current options changes the heartbeat switch alone and keeps the rest of
    // the transport's settings.
    ClientOption quiet = client.GetOption();
    quiet.NeedHeartBeat = false;
    client.SetClientOption(quiet);
    Seconds(30.0f);
    // Thirty seconds cover five TCP intervals of 6 s. The event list must also stay as it was:
    // with no heartbeat sent, no time-out may be reported.
    EXPECT_TRUE(server.Received().empty());
    EXPECT_EQ(handler->events, std::vector<std::string>{"connect 1"});
}

TEST_F(NetClientFront, CountModeTriesThreeTimesThenGivesUp) {
    NetClient client;
    // Nobody listens on this port, so the attempts fail and the reconnect logic has to run to its
    // limit.
    ConnectTcp(client, NetTest::LoopbackServer::FreePort(), true);
    client.SetClientOption(Reconnecting(false));
    ASSERT_TRUE(Step([&] { return Has("error 10 can not reconnect"); }));
    EXPECT_EQ(Count("connect 0"), 4) << "the first attempt and three reconnects";
    EXPECT_TRUE(client.HasTryReconnected);
    // Three more intervals of one second, time enough for a fifth attempt to show if giving up did
    // not hold.
    Seconds(3.0f);
    EXPECT_EQ(Count("connect 0"), 4);
    EXPECT_EQ(Count("error 10 can not reconnect"), 1);
}

TEST_F(NetClientFront, TimeOutModeGivesUpAfterItsTime) {
    NetClient client;
    ConnectTcp(client, NetTest::LoopbackServer::FreePort(), true);
    client.SetClientOption(Reconnecting(true));
    ASSERT_TRUE(Step([&] { return Has("error 10 Reconnect Time Out"); }));
    // The number of attempts depends on timing in this mode, so it gets only a lower bound, and
    // the value is kept to compare with after the extra five seconds.
    const int attempts = Count("connect 0");
    EXPECT_GE(attempts, 3);
    Seconds(5.0f);
    EXPECT_EQ(Count("connect 0"), attempts) << "no reconnect after giving up";
    EXPECT_EQ(Count("error 10 Reconnect Time Out"), 1);
}

TEST_F(NetClientFront, ReconnectsAfterTheServerDropsTheLink) {
    NetClient client;
    ConnectTcp(client, server.Port(), true);
    client.SetClientOption(Reconnecting(false));
    ASSERT_TRUE(Step([&] { return Has("connect 1"); }));
    server.CloseClient();
    // The second success must come from a new link, which the server's count of two accepted
    // connections confirms.
    ASSERT_TRUE(Step([&] { return Count("connect 1") == 2; }));
    EXPECT_EQ(server.Accepted(), 2);
    EXPECT_EQ(client.GetNetworkState(), NetworkState::CONNECTED);
    EXPECT_TRUE(Has("error 3 The server closed the connection"));
}

TEST_F(NetClientFront, OneSubscriptionAndAnInertDisconnect) {
    NetClient client;
    ConnectTcp(client, server.Port());
    // The second Connect arrives while the first has not been stepped yet. It must not add a
    // second update subscription, or one frame would drive the client twice.
    ConnectTcp(client, server.Port());
    EXPECT_EQ(NetworkUpdate::Instance()->UpdateEvent.Count(), 1u);
    ASSERT_TRUE(Step([&] { return Has("connect 1"); }));
    client.DisConnect();
    EXPECT_EQ(NetworkUpdate::Instance()->UpdateEvent.Count(), 0u);
    EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
    // Sent after the disconnect: the message must not reach the handler, even with a further
    // second of frames.
    server.Send(Frame(7, "late"));
    Seconds(1.0f);
    EXPECT_FALSE(Has("lua 7 late"));
    // Sending without a link is logged and does not throw.
    client.SendLuaMessage(7, "{}");
    EXPECT_TRUE(log.Contains("not connected"));
}

TEST_F(NetClientFront, TransportsByType) {
    NetClient client;
    // No address has been given yet, so the returned task is already complete and holds false. No
    // frame is needed to see it.
    auto none = client.Connect();
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.Result());
    EXPECT_TRUE(log.Contains(NetClient::CONNECT_WITHOUT_ADDRESS));

    client.MessageHandler = handler;
    // The value 7 has no transport behind it. The failure comes to the handler as an event with
    // code 0, although reconnecting was requested.
    client.Connect(static_cast<ConnectType>(7), "127.0.0.1", server.Port(), 1, 2, true, "");
    ASSERT_TRUE(Step([&] { return !handler->events.empty(); }));
    EXPECT_EQ(handler->events[0], "error 0 no transport for connect type 7");

    // From here one client changes transport with each Connect. The client object is inspected
    // straight away, so none of these connections has to succeed.
    client.Connect(ConnectType::WebSocket, "127.0.0.1", server.Port(), 1, 2, false, "game.test");
    EXPECT_NE(dynamic_cast<WebSocket::WebSocketClient*>(client.Client()), nullptr);
    EXPECT_EQ(client.Host(), "game.test");
    client.Connect(ConnectType::Kcp, "127.0.0.1", server.Port(), 1, 2, false, "");
    EXPECT_NE(dynamic_cast<Kcp::KcpClient*>(client.Client()), nullptr);
    EXPECT_EQ(client.GetOption().HeartBeatInterval, 1) << "the KCP settings";
    client.Connect(ConnectType::Https, "::1", 443, 1, 2, true, "");
    auto* https = dynamic_cast<Http::HttpClient*>(client.Client());
    ASSERT_NE(https, nullptr);
    // An IPv6 address needs brackets in a URL, otherwise its colons would run into the port.
    EXPECT_EQ(https->Url(), "https://[::1]:443");
    // Reconnecting was passed as true, yet the HTTPS settings leave it off.
    EXPECT_FALSE(client.GetOption().NeedAutoReconnect);
    client.DisConnect();
}

TEST_F(NetClientFront, ChoosesTheServerBySpeedTest) {
    TestSupport::TestHttpServer http;
    http.SetResponse("sureroute-test-object.html", "ok");
    // Takes the text after the last colon, so a base URL ending in ":8080" gives 8080.
    const int port = std::stoi(http.BaseUrl().substr(http.BaseUrl().rfind(':') + 1));
    NetClient client;
    client.MessageHandler = handler;
    // The three lists run in parallel: one index describes one candidate. The first has no
    // listener, so only the second can win the test.
    client.Connect({"127.0.0.1", "127.0.0.1"}, {NetTest::LoopbackServer::FreePort(), port},
                   {ConnectType::Tcp, ConnectType::Tcp}, 19000, 19001, false);
    ASSERT_TRUE(Step([&] { return Has("connect 1"); }));
    EXPECT_EQ(client.Port(), port);
    EXPECT_GE(client.SpeedTestTestTime(), 0.0f);
    // The single request is the speed test's own fetch. The TCP connection that follows goes to
    // the same port but sends no HTTP request.
    EXPECT_EQ(http.RequestCount(), 1u);
}

TEST(LatencyRecorderTest, SamplesOverAWindow) {
    std::int64_t ms = 1000000;
    // The clock reads a local variable by reference, so the override has to be removed before this
    // test returns.
    Engine::DateTime::SetOverride([&] { return ms; });
    LatencyRecorder r(60);
    // Without samples the minimum is the largest int, so the first sample is bound to replace it
    // or equal it.
    EXPECT_EQ(r.MinLatency(), std::numeric_limits<int>::max());
    for (int latency : {25, 35, 30}) {
        r.OnSendMessage();
        ms += latency;
        r.OnReceiveMessage();
        // The pause lies outside the send and receive pair and does not count as latency. All
        // three samples span about 3 s, well inside the 60 s window.
        ms += 1000;
    }
    EXPECT_EQ(r.Latency(), 30);
    EXPECT_EQ(r.MinLatency(), 25);
    EXPECT_EQ(r.MaxLatency(), 35);
    EXPECT_EQ(r.AvgLatency(), 30);
    // The mean is 30 and the deviations are -5, 5 and 0, so the variance is 50/3 = 16.67 and its
    // root 4.08.
    EXPECT_EQ(r.StdLatency(), 4) << "sqrt(50/3), truncated";
    ms += 61000; // past the window: a new one starts with this sample
    r.OnSendMessage();
    ms += 50;
    r.OnReceiveMessage();
    EXPECT_EQ(r.MinLatency(), 50);
    EXPECT_EQ(r.AvgLatency(), 50);
    EXPECT_EQ(r.StdLatency(), 0);
    Engine::DateTime::SetOverride(nullptr);
}

} // namespace
