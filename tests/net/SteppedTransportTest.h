#pragma once

// A transport test stepped by engine frames against servers the test polls around each
// frame; script ids 7 and 4027 carry their JSON text as the body.

#include <gtest/gtest.h>

#include <functional>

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
    static bool StepWith(const std::function<void()>& poll, const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames; ++i) {
            poll();
            Engine::Runtime::RunFrame(1.0f / 60.0f);
            poll();
            if (done())
                return true;
        }
        return false;
    }

    Engine::Debug::Capture log;
    RecordingHandler handler;
};

} // namespace NetTest
