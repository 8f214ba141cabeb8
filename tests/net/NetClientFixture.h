/*
 * Resets the engine and network globals around each test and runs frames, server and web requests
 * in turn on one thread. Tests act on the server or the clock, call Step or Seconds, and then look
 * at the handler's events or the bytes the server received.
 */
#pragma once

// A connection front end against a loopback TCP server (and, for the speed test, a
// loopback HTTP server), stepped by frames of 1/60 s; the wall clock is fixed and
// moved by the test.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "net/NetClient.h"
#include "net/NetworkUpdate.h"
#include "net/ProtocolFactory.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/Workers.h"
#include "tests/net/LoopbackServer.h"
#include "tests/net/RecordingHandler.h"
#include "tests/net/ScriptProtoFixture.h"

namespace NetTest {

class NetClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        Velmo::Networking::NetworkUpdate::Reset();
        Velmo::Networking::ProtocolFactory::Instance().ClearLuaProto();
        RegisterTextProto(7);
        // The override reads wallMs on each call, so a test moves the clock by assigning to it. It
        // captures this fixture and therefore has to be removed in TearDown.
        Engine::DateTime::SetOverride([this] { return wallMs; });
    }
    void TearDown() override {
        Velmo::Networking::ProtocolFactory::Instance().ClearLuaProto();
        Engine::DateTime::SetOverride(nullptr);
        // Background work must be finished before the runtime it may still use is reset.
        Engine::Workers::WaitIdle();
        Engine::Runtime::Reset();
        Velmo::Networking::NetworkUpdate::Reset();
    }
    bool Step(const std::function<bool()>& done, int frames = 5000) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            server.Poll();
            // Frames are simulated and pass much faster than real time; the short wait gives a
            // running request real time to progress.
            if (Engine::WebRequest::RunningCount() > 0)
                Engine::WebRequest::Wait(0.002f);
            Engine::Runtime::RunFrame(1.0f / 60.0f);
            server.Poll();
        }
        return done();
    }
    // Simulated seconds, rounded down to whole frames: 0.5 gives 30.
    void Seconds(float s) {
        const int frames = static_cast<int>(s * 60.0f);
        Step([] { return false; }, frames);
    }
    int Count(const std::string& event) const {
        return static_cast<int>(std::count(handler->events.begin(), handler->events.end(), event));
    }
    bool Has(const std::string& event) const { return Count(event) > 0; }
    bool Received(const std::string& bytes) const { return server.Received().find(bytes) != std::string::npos; }

    std::int64_t wallMs = 1767225600000;
    Engine::Debug::Capture log;
    LoopbackServer server;
    std::shared_ptr<RecordingHandler> handler = std::make_shared<RecordingHandler>();
};

// Lowest byte first: 5999 is 0x176F and becomes 6F 17 followed by six zero bytes. Shifting the
// unsigned value keeps negative numbers well defined.
inline std::string Le64(std::int64_t v) {
    std::string out;
    for (int i = 0; i < 8; ++i)
        out.push_back(static_cast<char>((static_cast<std::uint64_t>(v) >> (8 * i)) & 0xFF));
    return out;
}

} // namespace NetTest
