/*
 * Races candidate addresses through two download strategies and checks which candidate is chosen
 * and how often the choice is reported. Race hands a strategy three parallel lists and two
 * callbacks that append to dns and chosen; a test then steps frames until chosen fills and reads
 * the results. Both vectors keep growing for the length of a test, so a second race that waits on
 * chosen has to clear it first, or the wait would end on the old entry. Loopback servers play the
 * candidates by answering, refusing or holding the file.
 */
#include <atomic>
#include <optional>

#include "net/DownloadSpeedIPStrategy.h"
#include "net/DownloadSpeedStrategy.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/NetHttpFixture.h"

namespace {

using namespace Velmo::Networking;

// The servers are keyed by this bare name, while the path of a recorded request has a slash in
// front.
constexpr const char* FILE_NAME = "sureroute-test-object.html";

// One report of the choice callback. With an address strategy host is the raced address and
// oriHost the name it came from; allFailed marks the fallback to the first entry.
struct Chosen {
    std::string host;
    int port = 0;
    ConnectType type = ConnectType::Kcp;
    std::string oriHost;
    float time = -1.0f;
    bool allFailed = false;
};

class SpeedTest : public NetTest::NetHttpTest {
protected:
    void SetUp() override {
        NetHttpTest::SetUp();
        server.SetResponse(FILE_NAME, "ok");
    }
    void TearDown() override {
        // The lookup is static and a test's lambda refers to that test's locals, which are gone by
        // now; left set, it would dangle into the next test.
        DownloadSpeedIPStrategy::lookup = nullptr;
        NetHttpTest::TearDown();
    }
    // Runs the race; the results so far are in dns and chosen.
    void Race(IChooseAddressStrategy& s, std::vector<std::string> hosts, std::vector<int> ports,
              std::vector<ConnectType> types) {
        s.ChooseAddress(
            std::move(hosts), std::move(ports), std::move(types),
            [this](int count, float time) { dns.emplace_back(count, time); },
            [this](const std::string& host, int port, ConnectType type, const std::string& oriHost, float time,
                   bool allFailed) {
                chosen.push_back(Chosen{host, port, type, oriHost, time, allFailed});
            });
    }
    int Port() const { return std::stoi(server.BaseUrl().substr(server.BaseUrl().rfind(':') + 1)); }

    std::vector<std::pair<int, float>> dns;
    std::vector<Chosen> chosen;
};

TEST_F(SpeedTest, ByHostNameTheAnsweringCandidateWins) {
    DownloadSpeedStrategy s;
    Race(s, {"127.0.0.1", "127.0.0.1", "127.0.0.1"}, {1, Port(), 2},
         {ConnectType::Kcp, ConnectType::Tcp, ConnectType::Http});
    // The count is there as soon as ChooseAddress returns, before a frame has run. It is 3, the
    // number of listed hosts, although the Kcp entry takes no part in the race.
    ASSERT_EQ(dns.size(), 1u);
    EXPECT_EQ(dns[0], std::make_pair(3, 0.0f));
    ASSERT_TRUE(Step([&] { return !chosen.empty(); }));
    EXPECT_EQ(chosen[0].port, Port());
    EXPECT_EQ(chosen[0].type, ConnectType::Tcp);
    EXPECT_EQ(chosen[0].oriHost, "127.0.0.1");
    EXPECT_FALSE(chosen[0].allFailed);
    EXPECT_GE(chosen[0].time, 0.0f);
    EXPECT_TRUE(log.Contains("下载测速目前只支持Tcp和WebSocket。剔除 127.0.0.1 的测速"));
    // One request in total: the other two entries never reached this server.
    const auto requests = server.Requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].path, std::string("/") + FILE_NAME);
    // The query has the form name=number, and the part behind the equals sign must parse as a
    // number of at least 1.
    const int v = std::stoi(requests[0].query.substr(requests[0].query.find('=') + 1));
    EXPECT_GE(v, 1);
}

TEST_F(SpeedTest, NobodyRacedOrNobodyAnswering) {
    {
        DownloadSpeedStrategy s;
        // Kcp entries are not raced, so the fallback is reported inside the call and no frame is
        // needed.
        Race(s, {"a.example", "b.example"}, {1, 2}, {ConnectType::Kcp, ConnectType::Kcp});
        ASSERT_EQ(chosen.size(), 1u) << "nothing to race: the first entry at once";
        EXPECT_EQ(chosen[0].host, "a.example");
        EXPECT_EQ(chosen[0].port, 1);
        EXPECT_TRUE(chosen[0].allFailed);
        EXPECT_TRUE(log.Contains("所有下载文件测速都失败了，使用地址数组第一项连接"));
    }
    chosen.clear();
    // The first candidate now gets an error status and the second has no listener, so the two fail
    // in different ways.
    server.RefuseAll(true);
    DownloadSpeedIPStrategy s;
    Race(s, {"127.0.0.1", "127.0.0.1"}, {Port(), NetTest::LoopbackServer::FreePort()},
         {ConnectType::WebSocket, ConnectType::Tcp});
    ASSERT_TRUE(Step([&] { return !chosen.empty(); }));
    // Further frames give a second report the chance to show up; the fallback must come once, not
    // once per failed candidate.
    Frames(3);
    ASSERT_EQ(chosen.size(), 1u);
    EXPECT_TRUE(chosen[0].allFailed) << "an error status is a failure";
    EXPECT_EQ(chosen[0].port, Port());
    EXPECT_EQ(chosen[0].type, ConnectType::WebSocket);
}

TEST_F(SpeedTest, OnlyTheFirstAnswerCountsAndStopEndsTheRace) {
    TestSupport::TestHttpServer slow;
    slow.SetResponse(FILE_NAME, "ok");
    slow.Hold(FILE_NAME);
    const int slowPort = std::stoi(slow.BaseUrl().substr(slow.BaseUrl().rfind(':') + 1));
    {
        DownloadSpeedStrategy s;
        // The held server is listed first, so a win for Port() shows that the answer decides and
        // not the order of the list.
        Race(s, {"127.0.0.1", "127.0.0.1"}, {slowPort, Port()}, {ConnectType::Tcp, ConnectType::Tcp});
        ASSERT_TRUE(Step([&] { return !chosen.empty(); }));
        EXPECT_EQ(chosen[0].port, Port());
        // The loser's answer arrives after the choice. Waiting for the running count to reach 0
        // makes sure it was really handled before the size is checked.
        slow.ReleaseHeld(FILE_NAME);
        ASSERT_TRUE(Step([&] { return Engine::WebRequest::RunningCount() == 0; }));
        Frames(3);
        EXPECT_EQ(chosen.size(), 1u);
    }
    chosen.clear();
    slow.Hold(FILE_NAME);
    DownloadSpeedIPStrategy s;
    Race(s, {"127.0.0.1"}, {slowPort}, {ConnectType::Tcp});
    // The request must have reached the server before the stop; otherwise the test would cover a
    // race that had not begun.
    ASSERT_TRUE(Step([&] { return slow.Waiting(FILE_NAME) == 1; }));
    s.StopDownload();
    slow.ReleaseHeld(FILE_NAME);
    Frames(10);
    EXPECT_TRUE(chosen.empty());
    EXPECT_EQ(Engine::WebRequest::RunningCount(), 0);
}

TEST_F(SpeedTest, ByAddressRacesTheFirstAddressesOfEachHost) {
    // Atomic, so the count holds whichever thread makes the lookup.
    std::atomic<int> lookups{0};
    DownloadSpeedIPStrategy::lookup = [&](const std::string& host) -> std::vector<std::string> {
        ++lookups;
        if (host == "far.test")
            return {"127.0.0.5", "127.0.0.4", "127.0.0.3", "127.0.0.1", "127.0.0.2"};
        if (host == "near.test")
            return {"127.0.0.1"};
        return {};
    };
    {
        DownloadSpeedIPStrategy s;
        Race(s, {"far.test"}, {Port()}, {ConnectType::Tcp});
        ASSERT_TRUE(Step([&] { return !chosen.empty(); }));
        ASSERT_EQ(dns.size(), 1u);
        EXPECT_EQ(dns[0].first, 3) << "maxTestIpPerUrl addresses";
        EXPECT_TRUE(chosen[0].allFailed) << "127.0.0.1 came fourth";
        EXPECT_EQ(server.RequestCount(), 0u);
    }
    dns.clear();
    chosen.clear();
    lookups = 0;
    DownloadSpeedIPStrategy s;
    Race(s, {"none.test", "near.test", "127.0.0.1"}, {Port(), Port(), 1},
         {ConnectType::Tcp, ConnectType::WebSocket, ConnectType::Tcp});
    ASSERT_TRUE(Step([&] { return !chosen.empty(); }));
    EXPECT_EQ(lookups.load(), 2) << "an IP text is raced without a lookup";
    ASSERT_EQ(dns.size(), 1u);
    // The count is of addresses, not hosts: none.test gives 0, near.test 1 and the literal address
    // 1.
    EXPECT_EQ(dns[0].first, 2);
    EXPECT_EQ(chosen[0].host, "127.0.0.1");
    EXPECT_EQ(chosen[0].oriHost, "near.test");
    EXPECT_EQ(chosen[0].type, ConnectType::WebSocket);
    EXPECT_FALSE(chosen[0].allFailed);
    ASSERT_EQ(server.RequestCount(), 1u);
    // The connection goes to the address, but the request still names the original host.
    EXPECT_EQ(server.Requests()[0].Header("Host"), "near.test");
}

TEST_F(SpeedTest, InvalidListsGiveNoCallback) {
    DownloadSpeedStrategy a;
    Race(a, {}, {}, {});
    // One host with two ports, and below two hosts with one type: lists of unequal length are
    // dropped whole, without even the address count.
    Race(a, {"h"}, {1, 2}, {ConnectType::Tcp});
    DownloadSpeedIPStrategy b;
    Race(b, {"h", "i"}, {1, 2}, {ConnectType::Tcp});
    Frames(5);
    EXPECT_TRUE(dns.empty());
    EXPECT_TRUE(chosen.empty());
}

} // namespace
