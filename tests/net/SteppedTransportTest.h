#pragma once

// A transport test stepped by engine frames against servers the test polls around each
// frame; script ids 7 and 4027 carry their JSON text as the body.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "net/NetworkUpdate.h"
#include "net/ProtocolFactory.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Workers.h"
#include "tests/net/RecordingHandler.h"
#include "tests/net/ScriptProtoFixture.h"

namespace NetTest {

class SteppedTransportTest : public ::testing::Test {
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
    // Frames of 1/60 s, poll around each, until done holds; false when it never did.
    // frames counts the frames; Wait instead steps until done holds or WaitLimit of real
    // time has passed: loopback bytes can take milliseconds to arrive on a busy machine,
    // far longer than any fixed number of empty frames takes.
    static constexpr int Wait = -1;
    static constexpr std::chrono::seconds WaitLimit{10};
    static bool StepWith(const std::function<void()>& poll, const std::function<bool()>& done, int frames) {
        const auto deadline = std::chrono::steady_clock::now() + WaitLimit;
        for (int i = 0; frames == Wait || i < frames; ++i) {
            poll();
            Engine::Runtime::RunFrame(1.0f / 60.0f);
            poll();
            if (done())
                return true;
            if (frames == Wait && i % 256 == 255) {
                if (std::chrono::steady_clock::now() > deadline)
                    return false;
                std::this_thread::sleep_for(std::chrono::microseconds(50));
            }
        }
        return false;
    }

    Engine::Debug::Capture log;
    RecordingHandler handler;
};

} // namespace NetTest
