/*
 * Gives HTTP tests a clean engine, a local server and a frame loop that runs until a condition
 * holds.
 */
#pragma once

// Networking against a loopback HTTP server: a fresh engine per test, frames of
// 0.02 s with up to 10 ms of socket time between them (never a sleep).

#include <functional>

#include "net/NetworkUpdate.h"
#include "net/ProtocolFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequest.h"
#include "platform/engine/Workers.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/TestHttpServer.h"

namespace NetTest {

class NetHttpTest : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The networking singletons outlive a test, so update subscriptions and script protocols
        // are cleared before the next one starts.
        Velmo::Networking::NetworkUpdate::Reset();
        Velmo::Networking::ProtocolFactory::Instance().ClearLuaProto();
    }
    void TearDown() override {
        Velmo::Networking::ProtocolFactory::Instance().ClearLuaProto();
        // Background jobs finish before the engine goes down, so none of them runs on into the
        // teardown.
        Engine::Workers::WaitIdle();
        EngineTest::TearDown();
        Velmo::Networking::NetworkUpdate::Reset();
    }
    // The condition is tested before each frame and once more after the last, so a result of the
    // final frame still counts. The default limit is 1000 frames, or 20 s of engine time.
    bool Step(const std::function<bool()>& done, int frames = 1000) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            // Workers and sockets get their turn first, so the frame that follows can deliver what
            // they finished.
            Engine::Workers::WaitIdle();
            Engine::WebRequest::Wait(0.01f);
            Engine::Runtime::RunFrame(0.02f);
        }
        return done();
    }
    // Runs a fixed number of frames without a condition and without waiting for workers.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Engine::WebRequest::Wait(0.005f);
            Engine::Runtime::RunFrame(0.02f);
        }
    }

    Engine::Debug::Capture log;
    TestSupport::TestHttpServer server;
};

} // namespace NetTest
