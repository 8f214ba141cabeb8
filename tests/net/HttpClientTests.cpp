/*
 * Drives the HTTP transport against a loopback server: SendMessage posts one frame, and the
 * answer's body goes through the channel to the handler. Answers arrive while engine frames run,
 * so the tests step until a condition holds and then read the recorded events. Failures reach the
 * handler as "error", a code and a text, with no exception for the sender to catch.
 */
#include "net/http/HttpClient.h"

#include "net/ReqLuaMessage.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/NetHttpFixture.h"
#include "tests/net/RecordingHandler.h"
#include "tests/net/ScriptProtoFixture.h"

namespace {

using namespace Velmo::Networking;
using NetTest::Frame;
using Velmo::Networking::Http::HttpClient;

class HttpClientTest : public NetTest::NetHttpTest {
protected:
    // The base fixture is set up before the ids are registered. Id 9 stays unregistered, which
    // Failures relies on.
    void SetUp() override {
        NetHttpTest::SetUp();
        NetTest::RegisterTextProto(7);
        NetTest::RegisterTextProto(8);
    }
    // It belongs to the fixture and so outlives the clients, which are local to each test and hold
    // its address.
    NetTest::RecordingHandler handler;
};

TEST_F(HttpClientTest, ConnectNeedsAHandler) {
    HttpClient client(server.BaseUrl());
    // Connect finishes at once either way, and without a handler it gives false and leaves the
    // state DISCONNECTED.
    auto none = client.Connect();
    ASSERT_TRUE(none.IsCompleted());
    EXPECT_FALSE(none.Result());
    EXPECT_EQ(client.GetNetworkState(), NetworkState::DISCONNECTED);
    client.SetClientEventHandler(&handler);
    auto done = client.Connect();
    ASSERT_TRUE(done.IsCompleted());
    EXPECT_TRUE(done.Result());
    EXPECT_EQ(client.GetNetworkState(), NetworkState::CONNECTED);
}

TEST_F(HttpClientTest, PostsTheFrameAndFeedsTheAnswerBack) {
    // One answer may carry several frames, which are delivered in their order.
    server.SetResponse("", Frame(7, "a") + Frame(8, "bc"));
    HttpClient client(server.BaseUrl());
    client.SetClientEventHandler(&handler);
    client.SetHeaders({{"X-Token", "t1"}});
    ReqLuaMessage hello(7, "{\"hi\":1}");
    client.SendMessage(&hello);
    ASSERT_TRUE(Step([&] { return handler.events.size() == 2; }));
    EXPECT_EQ(handler.events, (std::vector<std::string>{"lua 7 a", "lua 8 bc"}));
    auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].body, Frame(7, "{\"hi\":1}"));
    EXPECT_EQ(requests[0].Header("X-Token"), "t1");
}

TEST_F(HttpClientTest, AnswersLongerThanTheRing) {
    const std::string frame = Frame(7, std::string(200000, 'x')); // longer than the ring
    server.SetResponse("", frame);
    HttpClient client(server.BaseUrl());
    client.SetClientEventHandler(&handler);
    ReqLuaMessage hello(7, "{}");
    client.SendMessage(&hello);
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    // rfind with position 0 is a prefix test, used because only the code at the front is fixed
    // here.
    EXPECT_EQ(handler.events[0].rfind("error 3 ", 0), 0u) << handler.events[0];

    // An answer longer than the ring, of frames it can hold, goes in ring by ring.
    handler.events.clear();
    // Each frame is 4 + 2 + 100000 = 100006 bytes and fits the ring, though the two together do
    // not. The same client is used again, so the refused answer must leave nothing behind that
    // spoils this one.
    server.SetResponse("", Frame(7, std::string(100000, 'y')) + Frame(8, std::string(100000, 'z')));
    client.SendMessage(&hello);
    ASSERT_TRUE(Step([&] { return handler.events.size() == 2; }));
    EXPECT_EQ(handler.events[0], "lua 7 " + std::string(100000, 'y'));
    EXPECT_EQ(handler.events[1], "lua 8 " + std::string(100000, 'z'));
}

TEST_F(HttpClientTest, Failures) {
    HttpClient client(server.BaseUrl());
    client.SetClientEventHandler(&handler);
    ReqLuaMessage hello(7, "{}");

    server.SetResponse("", "");
    client.SendMessage(&hello);
    // The request count alone could be reached while the answer is still on its way, so the wait
    // also asks that no request is running.
    ASSERT_TRUE(Step([&] { return server.RequestCount() == 1 && Engine::WebRequest::RunningCount() == 0; }));
    // Nothing can be waited for when no event is expected, so a few extra frames give a stray one
    // time to appear.
    Frames(3);
    EXPECT_TRUE(handler.events.empty()) << "an empty answer delivers nothing";

    server.SetResponse("", "oops", 500);
    client.SendMessage(&hello);
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    // The status decides: the body "oops" is not read as a frame, and the id of the request is
    // appended.
    EXPECT_EQ(handler.events[0], "error 9 HTTP 500,proto:7");

    handler.events.clear();
    // With no protocol registered for id 9 the record cannot be encoded, which gives code 5.
    ReqLuaMessage unknown(9, "{}");
    client.SendMessage(&unknown);
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events[0].rfind("error 5 ", 0), 0u) << handler.events[0];
    EXPECT_NE(handler.events[0].find(",proto:9"), std::string::npos);

    handler.events.clear();
    // Nobody listens on the free port, so the connection itself fails and the code is 0.
    HttpClient refused("http://127.0.0.1:" + std::to_string(NetTest::LoopbackServer::FreePort()));
    refused.SetClientEventHandler(&handler);
    refused.SendMessage(&hello);
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events[0].rfind("error 0 ", 0), 0u) << handler.events[0];
    EXPECT_NE(handler.events[0].find(",proto:7"), std::string::npos);
}

TEST_F(HttpClientTest, ATransportDroppedWhileARequestRunsStaysQuiet) {
    // Holding the answer keeps the request in flight until the client has been destroyed.
    server.Hold("");
    server.SetResponse("", Frame(7, "a"));
    auto client = std::make_unique<HttpClient>(server.BaseUrl());
    client->SetClientEventHandler(&handler);
    ReqLuaMessage hello(7, "{}");
    client->SendMessage(&hello);
    ASSERT_TRUE(Step([&] { return server.Waiting("") == 1; }));
    // The request goes on without its client, so its completion must not touch the client or call
    // the handler.
    client.reset();
    server.ReleaseHeld("");
    ASSERT_TRUE(Step([&] { return Engine::WebRequest::RunningCount() == 0; }));
    Frames(3);
    EXPECT_TRUE(handler.events.empty());
}

} // namespace
