#pragma once

// A TCP transport against a loopback server, both stepped by engine frames.

#include <gtest/gtest.h>

#include <functional>

#include "net/NetworkUpdate.h"
#include "net/tcp/TcpClient.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Workers.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/RecordingHandler.h"
#include "tests/net/ScriptProtoFixture.h"

namespace NetTest {

class TcpTransport : public ::testing::Test {
protected:
    void SetUp() override {
        Velmo::Networking::ProtocolFactory::Instance().ClearLuaProto();
        RegisterTextProto(7);
        RegisterTextProto(4027);
    }
    void TearDown() override {
        Velmo::Networking::ProtocolFactory::Instance().ClearLuaProto();
        Engine::Workers::WaitIdle();
        Engine::Runtime::Reset();
        Velmo::Networking::NetworkUpdate::Reset();
    }
    // Frames of 1/60 s (the server polled around each) until done holds; false when
    // it never did.
    bool Step(const std::function<bool()>& done, int frames = 50000) {
        for (int i = 0; i < frames; ++i) {
            server.Poll();
            Engine::Runtime::RunFrame(1.0f / 60.0f);
            server.Poll();
            if (done())
                return true;
        }
        return false;
    }
    // Connects client to the server; true when it did.
    bool ConnectTo(Velmo::Networking::Tcp::TcpClient& client) {
        client.SetClientEventHandler(&handler);
        auto connected = client.Connect();
        return Step([&] { return connected.IsCompleted(); }) && connected.Result() &&
               Step([&] { return server.Connected(); });
    }

    Engine::Debug::Capture log;
    LoopbackServer server;
    RecordingHandler handler;
};

} // namespace NetTest
