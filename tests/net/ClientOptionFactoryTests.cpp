/*
 * Checks the connection options built for each transport, the networking section read from JSON,
 * and the address helpers of the client base. GetOption receives two heartbeat ids and a reconnect
 * flag, and the transports differ in which of them they honour. The user id is global state that
 * feeds the KCP options, so the first test sets it and puts it back to 0.
 */
#include "net/ClientOptionFactory.h"

#include <gtest/gtest.h>

#include "core/GlobalData.h"
#include "net/ClientBase.h"
#include "net/NetworkingSetting.h"

namespace {

using namespace Velmo::Networking;

TEST(ClientOptionFactoryTest, OptionsByTransport) {
    Velmo::Core::GlobalData::UserID = 4242;
    // Http takes neither the ids 5 and 6 nor the true flag: it keeps 19000 and 19001 and does not
    // reconnect.
    const ClientOption http = ClientOptionFactory::GetOption(ConnectType::Http, 5, 6, true);
    EXPECT_FALSE(http.NeedAutoReconnect);
    EXPECT_FALSE(http.NeedHeartBeat);
    EXPECT_EQ(http.TimeOut, 10);
    EXPECT_EQ(http.ReqHeartBeatID, 19000);
    EXPECT_EQ(http.RltHeartBeatID, 19001);

    const ClientOption kcp = ClientOptionFactory::GetOption(ConnectType::Kcp, 5, 6, false);
    EXPECT_EQ(kcp.TimeOut, 6);
    EXPECT_EQ(kcp.HeartBeatInterval, 1);
    EXPECT_EQ(kcp.Conv, 4242);
    EXPECT_EQ(kcp.ReqHeartBeatID, 5);
    EXPECT_EQ(kcp.RltHeartBeatID, 6);
    EXPECT_FALSE(kcp.NeedAutoReconnect);
    // The false argument reaches NeedAutoReconnect only; reconnecting after a timeout stays on.
    EXPECT_TRUE(kcp.NeedAutoReconnectTimeOut);

    const ClientOption tcp = ClientOptionFactory::GetOption(ConnectType::Tcp, 5, 6, true);
    EXPECT_TRUE(tcp.NeedHeartBeat);
    EXPECT_TRUE(tcp.AllIsHeartBeat);
    EXPECT_EQ(tcp.TimeOut, 15);
    EXPECT_EQ(tcp.HeartBeatInterval, 6);
    EXPECT_EQ(tcp.ReconnectTimeOut, 30);
    EXPECT_TRUE(tcp.NeedAutoReconnect);
    EXPECT_EQ(tcp.Conv, 0) << "the KCP fields keep their defaults";

    // A type outside the handled ones gets plain defaults, so the ids and the false flag passed
    // here have no effect.
    const ClientOption other = ClientOptionFactory::GetOption(static_cast<ConnectType>(7), 5, 6, false);
    EXPECT_EQ(other.ReqHeartBeatID, 19000);
    EXPECT_TRUE(other.NeedAutoReconnect);
    Velmo::Core::GlobalData::UserID = 0;
}

TEST(ClientOptionFactoryTest, TheSectionReadsFromJson) {
    NetworkingSetting s;
    // Members absent from the JSON keep their values, so HeartBeatInterval is still 6 beside the
    // new TimeOut of 4.
    s.FillFromJson(Engine::JsonUtil::Parse(R"({"tcpSetting":{"TimeOut":4,"HandleType":1},"testSpeedParseIp":false})"),
                   "Network");
    EXPECT_EQ(s.tcpSetting.TimeOut, 4);
    EXPECT_EQ(s.tcpSetting.HandleType, DistributeHandleType::DoInMainThread);
    EXPECT_EQ(s.tcpSetting.HeartBeatInterval, 6);
    EXPECT_FALSE(s.testSpeedParseIp);
    EXPECT_EQ(s.testSpeedFileName, "sureroute-test-object.html");
    // A mistyped member leaves the section as it was.
    EXPECT_THROW(s.FillFromJson(Engine::JsonUtil::Parse(R"({"kcpSetting":{"Mtu":"big"}})"), "Network"),
                 Engine::JsonError);
    EXPECT_EQ(s.kcpSetting.Mtu, 1400);
}

TEST(ClientBaseTest, AddressTexts) {
    struct Case {
        const char* text;
        bool v4, v6, ip;
    };
    const Case cases[] = {
        {" 10.0.0.1 ", true, false, true},
        {"999.1.1.1", true, false, true},
        {"host 1.2.3.4 tail", true, false, true},
        {"::1", false, true, true},
        {"fe80::1", false, true, true},
        {"", false, false, false},
        {"game.example.com", false, false, false},
        {"1.2.3", false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ClientBase::IsIpV4AddressValid(c.text), c.v4) << c.text;
        EXPECT_EQ(ClientBase::IsIpV6AddressValid(c.text), c.v6) << c.text;
        EXPECT_EQ(ClientBase::IsHostIsAnIPAddress(c.text), c.ip) << c.text;
    }
}

TEST(ClientBaseTest, EndPointFromHostName) {
    // An address given as text comes back unchanged with its port.
    const IPEndPoint e = ClientBase::GetIPEndPointFromHostName("127.0.0.1", 80, true);
    EXPECT_EQ(e.Address, "127.0.0.1");
    EXPECT_EQ(e.Port, 80);
    EXPECT_THROW(ClientBase::GetIPEndPointFromHostName("", 80, false), std::invalid_argument);
}

} // namespace
