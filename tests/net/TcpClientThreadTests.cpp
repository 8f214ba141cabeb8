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
    Engine::Workers::WaitIdle(); // the lookup has ended; its result comes back with the next frame
    ASSERT_TRUE(Step([&] { return connected.IsCompleted(); }));
    ASSERT_TRUE(connected.Result());
    EXPECT_EQ(client.GetParsedIP(), "127.0.0.1");
}

// A long script message is encoded on a worker and written afterwards, on the main thread.
TEST_F(TcpClientWorkers, LongScriptMessagesEncodeOffThread) {
    TcpClient client("127.0.0.1", server.Port());
    ASSERT_TRUE(ConnectTo(client));
    ReqLuaMessage big(7, std::string(5000, 'b'));
    client.SendMessage(&big);
    Engine::Workers::WaitIdle();
    const std::string frame = Frame(7, std::string(5000, 'b'));
    ASSERT_TRUE(Step([&] { return server.Received().size() >= frame.size(); }));
    EXPECT_EQ(server.Received(), frame);

    ReqLuaMessage unknown(99, std::string(3000, 'u'));
    client.SendMessage(&unknown);
    Engine::Workers::WaitIdle();
    ASSERT_TRUE(Step([&] { return !handler.events.empty(); }));
    EXPECT_EQ(handler.events[0], "error 5 proto 99 not add\n,proto:99");
}

} // namespace
