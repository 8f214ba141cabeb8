// A shot that fails inside the run ends cleanly.

#include <gtest/gtest.h>

#include <string>

#include "physics/jobs/PhyJobHelper.h"
#include "platform/engine/Debug.h"
#include "scenes/GoldenShots.h"
#include "simulation/PhysicsPredictionBase.h"

using namespace Voru::App;
using Engine::float2;

namespace {

SceneSettings Settings() {
    SceneSettings s;
    s.contentDir = VORU_CONTENT_DIR;
    return s;
}

size_t ErrorsContaining(const Engine::Debug::Capture& log, const std::string& text) {
    size_t n = 0;
    for (const auto& e : log.Entries())
        n += e.type == Engine::LogType::Error && e.message.find(text) != std::string::npos ? 1 : 0;
    return n;
}

// A shot that throws (here: the batch module was never set up) ends cleanly: without
// the wrapper the simulator stays busy for good and every later shot ends at once.
TEST(ShotSimulator, AShotThatThrowsLeavesTheSimulatorIdleAndTheRecordAborted) {
    BreakScene scene(Settings());
    scene.Rack();
    auto& sim = scene.Sim();
    Voru::Core::Physics::PhyJobHelper::Dispose();
    {
        Engine::Debug::Capture log;
        EXPECT_FALSE(sim.RunShot(3800.0f, 0.0f, 0.0f, 0.0f, float2{0.0f, 1.0f}, 0.0f, true, 1));
        EXPECT_TRUE(sim.predictComplete);
        EXPECT_TRUE(sim.GetPrediction().aborted);
        EXPECT_EQ(ErrorsContaining(log, "marked aborted"), 1u);
    }
    Voru::Core::Physics::PhyJobHelper::Init(30, 10);
    scene.Rack();
    EXPECT_TRUE(sim.RunShot(3800.0f, 0.0f, 0.0f, 0.0f, float2{0.0f, 1.0f}, 0.0f, true, 1));
    EXPECT_FALSE(sim.GetPrediction().aborted);
}

} // namespace
