#include "tests/net/TcpTransportFixture.h"

#include "net/ReqLuaMessage.h"

namespace {

using namespace Velmo::Networking;
using NetTest::Frame;
using Velmo::Networking::Tcp::TcpClient;

class TcpClientWorkers : public NetTest::TcpTransport {};

// A host name is looked up on an engine worker; the connect resumes on the main thread.
TEST_F(TcpClientWorkers, ConnectsByHostName) {
    TcpClient client("localhost", server.Port());
    client.SetClientEventHandler(&handler);
    auto connected = client.Connect();
    ASSERT_TRUE(Step([&] { return connected.IsCompleted(); }));
    if (!connected.Result())
        GTEST_SKIP() << "localhost does not reach 127.0.0.1 here";
    EXPECT_EQ(client.GetParsedIP(), "127.0.0.1");

    TcpClient nowhere("no-such-host.invalid", server.Port());
    nowhere.SetClientEventHandler(&handler);
    auto failed = nowhere.Connect();
    ASSERT_TRUE(Step([&] { return failed.IsCompleted(); }));
    EXPECT_FALSE(failed.Result());
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events[0].rfind("error 1 ", 0), 0u) << handler.events[0];
}

// A long script message is encoded on a worker and written afterwards, on the main thread.
TEST_F(TcpClientWorkers, LongScriptMessagesEncodeOffThread) {
    TcpClient client("127.0.0.1", server.Port());
    ASSERT_TRUE(ConnectTo(client));
    ReqLuaMessage big(7, std::string(5000, 'b'));
    client.SendMessage(&big);
    const std::string frame = Frame(7, std::string(5000, 'b'));
    ASSERT_TRUE(Step([&] { return server.Received().size() >= frame.size(); }));
    EXPECT_EQ(server.Received(), frame);

    ReqLuaMessage unknown(99, std::string(3000, 'u'));
    client.SendMessage(&unknown);
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events[0], "error 5 proto 99 not add\n,proto:99");
}

} // namespace
