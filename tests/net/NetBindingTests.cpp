/*
 * Runs Lua scripts against the network binding and checks what they see through a trace string
 * that the scripts append to. The fixture registers the binder, starts the script host and then
 * steps it together with a loopback server, so callbacks fire during frames and not inside the
 * call that caused them. One test follows a connection through its whole life; the other feeds bad
 * and good values to the bound functions.
 */
#include "net/lua/NetBinding.h"

#include "net/NetClientManager.h"
#include "net/NetworkUpdate.h"
#include "net/ProtocolFactory.h"
#include "platform/lua/LuaException.h"
#include "tests/core/ScriptHostTestSupport.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/ScriptProtoFixture.h"

namespace {

class NetBindingTest : public CoreTest::ScriptHost {
protected:
    void SetUp() override {
        ScriptHost::SetUp();
        Velmo::Networking::NetworkUpdate::Reset();
        Velmo::Networking::ProtocolFactory::Instance().ClearLuaProto();
        NetTest::RegisterTextProto(7);
        // The binder has to be added before StartHost, so that the new Lua state is set up with
        // the network types.
        LuaBinderCustom::AddBinder(&NetBinding::Bind);
        lua = &StartHost();
    }
    void TearDown() override {
        // Connections go before the script host does, because the callbacks they were given are
        // functions of that host's Lua state.
        NetClientManager::Reset();
        Velmo::Networking::ProtocolFactory::Instance().ClearLuaProto();
        ScriptHost::TearDown();
        Velmo::Networking::NetworkUpdate::Reset();
    }
    // The server is polled on both sides of the frame: before it, so that waiting work reaches the
    // client, and after it, to pick up what the client has just sent. The condition is tested once
    // more after the last frame.
    bool Step(const std::function<bool()>& done, int frames = 3000) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            server.Poll();
            Frames(1);
            server.Poll();
        }
        return done();
    }

    Lua::LuaState* lua = nullptr;
    NetTest::LoopbackServer server;
};

TEST_F(NetBindingTest, AScriptConnectsReceivesAndClosesFromItsOwnCallback) {
    // The message callback closes its own connection, drops the script's reference and forces a
    // collection, all while native code is still delivering to it. The connection must survive
    // until that callback returns.
    lua->DoString("conn = NetClientManager.CreateConnection(Velmo.Networking.ConnectType.Tcp, '127.0.0.1', " +
                  std::to_string(server.Port()) +
                  ",\n"
                  "  function(ok) trace = trace .. 'up:' .. tostring(ok) .. ';' end,\n"
                  "  function(id, json)\n"
                  "    trace = trace .. id .. ':' .. json .. ';'\n"
                  "    NetClientManager.CloseConnection(conn)\n"
                  "    trace = trace .. 'state:' .. conn.NetworkState .. ';'\n"
                  "    conn = nil\n"
                  "    collectgarbage()\n"
                  "  end,\n"
                  "  function(e, t) trace = trace .. 'err:' .. e .. ';' end, nil, 19000, 19001)\n"
                  "trace = trace .. 'host:' .. conn.Host .. ';'");
    ASSERT_TRUE(Step([&] { return Trace().find("up:true") != std::string::npos; })) << Trace();
    lua->DoString("conn:SendLuaMessage(7, '{\"q\":1}')");
    ASSERT_TRUE(Step([&] { return server.Received() == NetTest::Frame(7, "{\"q\":1}"); }));
    // Both frames go out in one write, so the second may already be waiting when the first one's
    // callback closes the connection. It must not be delivered.
    server.Send(NetTest::Frame(7, "{\"r\":2}") + NetTest::Frame(7, "{\"s\":3}"));
    ASSERT_TRUE(Step([&] { return Trace().find("state:1") != std::string::npos; })) << Trace();
    // Thirty further frames give a late callback the chance to show up in the trace before it is
    // compared.
    Step([] { return false; }, 30);
    EXPECT_EQ(Trace(), "host:127.0.0.1;up:true;7:{\"r\":2};state:1;") << "nothing after the close";
    EXPECT_TRUE(NetClientManager::ClientArray.empty());
}

TEST_F(NetBindingTest, ListsAndValuesAreCheckedWhole) {
    struct Case {
        const char* code;
        const char* error;
    };
    // In the first case only the second host is wrong, so checking just the first element of a
    // list would let it pass. The type 300 and the connect type -1 are numbers, but out of range.
    const Case cases[] = {
        {"NetClientManager.TestSpeed({'a', {}}, {1, 2}, {1, 1}, 'x')", "hostList"},
        {"NetClientManager.TestSpeed({'a'}, {'p'}, {1}, 'x')", "portList"},
        {"NetClientManager.TestSpeed({'a'}, {1}, {300}, 'x')", "typeList"},
        {"NetClientManager.CreateConnection(-1, 'h', 1, nil, nil, nil, nil, 1, 2)", "connect type"},
        {"NetClientManager.CreateConnection(1, 'h', 1, nil, nil, nil, nil, 70000, 2)", ""},
    };
    for (const Case& c : cases) {
        try {
            lua->DoString(c.code);
            ADD_FAILURE() << c.code;
        } catch (const Lua::LuaException& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // A rejected call must leave no half-made connection in the list.
    EXPECT_TRUE(NetClientManager::ClientArray.empty());
    // The address is accepted with spaces around it. The Http option reports a time-out of 10, no
    // reconnecting and 19000, although 5, 6 and true were passed.
    lua->DoString(
        "ok = NetworkHelper.IsHostIsAnIPAddress(' 10.0.0.1 ') and not NetworkHelper.IsHostIsAnIPAddress('x')\n"
        "opt = Velmo.Networking.ClientOptionFactory.GetOption(Velmo.Networking.ConnectType.Http, 5, 6, true)\n"
        "trace = tostring(ok) .. opt.TimeOut .. tostring(opt.NeedAutoReconnect) .. opt.ReqHeartBeatID");
    EXPECT_EQ(Trace(), "true10false19000");
}

} // namespace
