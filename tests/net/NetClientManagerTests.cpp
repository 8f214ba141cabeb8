/*
 * Checks the manager that creates, lists and closes connections, and the server choice it keeps in
 * PlayerPrefs. A speed test writes that choice under keys ending in a tag, and a later connection
 * made with the same tag reads it back. The fixture clears the preferences and hooks the log, so a
 * test can plant a choice of its own with Save or wait for the speed test's log entry.
 */
#include "net/NetClientManager.h"

#include "net/NetLogHooks.h"
#include "net/RltHeartBeat.h"
#include "net/RltLuaMessage.h"
#include "platform/engine/PlayerPrefs.h"
#include "tests/net/NetClientFixture.h"

namespace {

using namespace Velmo::Networking;

class NetClientManagerTest : public NetTest::NetClientTest {
protected:
    void SetUp() override {
        NetClientTest::SetUp();
        // Preferences outlive a single test, so a choice left by one would steer the next. They
        // are wiped on both sides.
        Engine::PlayerPrefs::DeleteAll();
        NetLogHooks::LogFixLog = [this](const std::string& e, const std::string& k, const std::string& v) {
            fixLog.push_back(e + "|" + k + "|" + v);
        };
    }
    void TearDown() override {
        // The manager lets go of its connections while the fixture members that their callbacks
        // write to still exist.
        NetClientManager::Reset();
        NetLogHooks::LogFixLog = nullptr;
        Engine::PlayerPrefs::DeleteAll();
        NetClientTest::TearDown();
    }
    // The keys end in "game", the tag that WithTestSpeed and the TestSpeed call pass. With another
    // tag the saved values would not be found.
    void Save(const std::string& host, const std::string& ip, int port, ConnectType type) {
        Engine::PlayerPrefs::SetString("SELECT_SERVER_HOSTgame", host);
        Engine::PlayerPrefs::SetString("SELECT_SERVER_IPgame", ip);
        Engine::PlayerPrefs::SetInt("SELECT_SERVER_PORTgame", port);
        Engine::PlayerPrefs::SetInt("SELECT_SERVER_TYPEgame", static_cast<int>(type));
    }
    std::shared_ptr<NetClientManager::NetClient> WithTestSpeed(std::vector<ConnectType> types,
                                                               std::vector<std::string> hosts, std::vector<int> ports) {
        return NetClientManager::CreateConnectionWithTestSpeed(
            std::move(types), std::move(hosts), std::move(ports), nullptr, nullptr, nullptr,
            [this](int s) { serverSeconds.push_back(s); }, "game", 19000, 19001);
    }

    std::vector<std::string> fixLog;
    std::vector<int> serverSeconds;
};

TEST_F(NetClientManagerTest, ConnectionsAndTheirHandler) {
    std::vector<std::string> calls;
    auto client = NetClientManager::CreateConnection(
        ConnectType::Tcp, "127.0.0.1", server.Port(), [&](bool ok) { calls.push_back(ok ? "up" : "down"); },
        [&](int id, const std::string& json) { calls.push_back(std::to_string(id) + " " + json); },
        [&](int error, const std::string& text) { calls.push_back("error " + std::to_string(error) + " " + text); },
        [&](int s) { calls.push_back("time " + std::to_string(s)); }, 19000, 19001);
    // The connection is listed as soon as it is created, before any frame has run and so before it
    // is up.
    ASSERT_EQ(NetClientManager::ClientArray.size(), 1u);
    ASSERT_TRUE(Step([&] { return !calls.empty(); }));
    EXPECT_EQ(calls[0], "up");
    EXPECT_FALSE(client->GetOption().NeedAutoReconnect);
    // The second frame uses 19001, the last id given to CreateConnection, and carries
    // milliseconds. 5999 / 1000 is cut to 5, not rounded to 6, and goes to the time callback
    // instead of the message callback.
    server.Send(NetTest::Frame(7, "{\"x\":1}") + NetTest::Frame(19001, NetTest::Le64(5999)));
    ASSERT_TRUE(Step([&] { return calls.size() == 3; }));
    EXPECT_EQ(calls[1], "7 {\"x\":1}");
    EXPECT_EQ(calls[2], "time 5") << "whole seconds";

    auto other = NetClientManager::CreateConnection(ConnectType::Tcp, "127.0.0.1", server.Port(), nullptr, nullptr,
                                                    nullptr, nullptr, 19000, 19001);
    // Closing one connection takes only that one out of the list; the other stays.
    NetClientManager::CloseConnection(client);
    EXPECT_EQ(NetClientManager::ClientArray, std::vector<std::shared_ptr<NetClientManager::NetClient>>{other});
    EXPECT_EQ(client->GetNetworkState(), NetworkState::DISCONNECTED);
    // A null connection is accepted and changes nothing.
    NetClientManager::CloseConnection(nullptr);
    NetClientManager::CloseAllConnection();
    EXPECT_TRUE(NetClientManager::ClientArray.empty());
}

TEST_F(NetClientManagerTest, SavedSelectionIsUsedOnceAndOnlyWhenItMatches) {
    const int a = NetTest::LoopbackServer::FreePort();
    const int b = NetTest::LoopbackServer::FreePort();
    // The saved choice names the second entry, so a result with b.test and port b cannot come from
    // simply taking the first. Its address also differs from the host name, which shows that the
    // saved IP is what gets used.
    Save("b.test", "127.0.0.1", b, ConnectType::Tcp);
    auto used = WithTestSpeed({ConnectType::Tcp, ConnectType::Tcp}, {"a.test", "b.test"}, {a, b});
    EXPECT_EQ(used->IP(), "127.0.0.1");
    EXPECT_EQ(used->Host(), "b.test");
    EXPECT_EQ(used->Port(), b);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("SELECT_SERVER_HOSTgame"), "") << "used once";
    NetClientManager::CloseAllConnection();

    // Host, address and port still fit the second entry; the type alone is different, and that is
    // enough to reject the choice.
    Save("b.test", "127.0.0.1", b, ConnectType::WebSocket);
    auto first = WithTestSpeed({ConnectType::Tcp, ConnectType::Tcp}, {"a.test", "b.test"}, {a, b});
    EXPECT_EQ(first->IP(), "a.test") << "the type differs: the first entry";
    EXPECT_EQ(first->Port(), a);
    // The default of -1 tells a missing key from a stored 0: the key is still there and holds 0.
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SELECT_SERVER_TYPEgame", -1), 0);
}

TEST_F(NetClientManagerTest, TheSpeedTestSavesItsChoiceAndLogsIt) {
    // Nothing listens on this port, so the only candidate fails. The test still ends with a saved
    // choice, the first entry, and logs that all failed.
    const int port = NetTest::LoopbackServer::FreePort();
    NetClientManager::TestSpeed({"127.0.0.1"}, {port}, {ConnectType::Tcp}, "game");
    // The log entry marks the end of the speed test, so the preferences are read only after it.
    ASSERT_TRUE(Step([&] { return !fixLog.empty(); }));
    EXPECT_EQ(fixLog, std::vector<std::string>{"TEST_SPEEDgame|failed|all failed"});
    EXPECT_EQ(Engine::PlayerPrefs::GetString("SELECT_SERVER_IPgame"), "127.0.0.1");
    EXPECT_EQ(Engine::PlayerPrefs::GetString("SELECT_SERVER_HOSTgame"), "127.0.0.1");
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SELECT_SERVER_PORTgame"), port);
    EXPECT_EQ(Engine::PlayerPrefs::GetInt("SELECT_SERVER_TYPEgame"), 1);
}

TEST_F(NetClientManagerTest, TheSpeedTestConnectionTakesServerTimeFromIdSix) {
    auto client = WithTestSpeed({ConnectType::Tcp}, {"127.0.0.1"}, {server.Port()});
    // The handler is called directly and no frames are run, so the time callback has to fire
    // within OnReceiveMessage itself.
    auto* h = dynamic_cast<NetClientMessageHandler*>(client->MessageHandler.get());
    ASSERT_NE(h, nullptr);
    // The handler expects id 6 even though WithTestSpeed passes 19001 as the last argument.
    EXPECT_EQ(h->RltHeartBeatProtoID(), 6);
    auto beat = std::make_shared<RltHeartBeat>();
    beat->Time = 7000;
    // The beat does not have id 6 yet, so its time is ignored. After SetID(6) the same object is
    // accepted, and 7000 ms gives the single entry 7.
    h->OnReceiveMessage(beat);
    beat->SetID(6);
    h->OnReceiveMessage(beat);
    EXPECT_EQ(serverSeconds, std::vector<int>{7});
}

} // namespace
