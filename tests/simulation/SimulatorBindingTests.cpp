// The shot simulator as the scripts see it.

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/lua/LuaState.h"
#include "rules/RuleBindings.h"
#include "scenes/GoldenShots.h"
#include "simulation/PhysicsPredictionBinding.h"

using namespace Voru::App;

namespace {

TEST(SimulatorScript, FieldsOperationsAndTheShotTask) {
    SceneSettings settings;
    settings.contentDir = VORU_CONTENT_DIR;
    BreakScene scene(settings);
    scene.Rack();
    auto& sim = scene.Sim();
    Lua::LuaState state;
    Voru::Core::Rule::RuleBindings::Register(state);
    PhysicsPrediction::PhysicsPredictionBinding::Bind(state);
    state.SetGlobal("sim", &sim);
    state.DoString(R"(
        assert(sim.MaxBallCount == 16)
        assert(sim.predictComplete == true)
        assert(sim.InboundaryAngleThreshold == 90)
        sim.InboundaryAngleThreshold = 45
        assert(sim.FirstCollideRecord.HasCollide == false)
        assert(sim.MyTurnNext == true and sim.NeedToChangeTurn == false)
        assert(sim.gameState.tableIsOpened == true)
        assert(#sim.ballsListener == 16 and #sim.NotInHoleBallsList == 16)
        assert(sim.gameLogic.TurnId == 0)
        local cue = sim.ballsListener[1]
        assert(cue.ID == 0 and cue.ballIsOut == false and cue:IsSleeping(false))
        assert(sim.NotInHoleBallsList[16].ID == 15)
        local balls, mine, other = sim:EvaluateAI(0, {x = 0, y = 0, z = 0}, 1000, 0, 0, 0, {x = 0, y = 1}, 0, 3, 4,
                                                  true, 1, false)
        assert(#balls == 0 and mine == 3 and other == 4)
        sim:Predict(3800, 0, 0, 0, {x = 0, y = 1}, 0, true, 1)
    )");
    EXPECT_EQ(sim.InboundaryAngleThreshold, 45.0f);
    EXPECT_GT(sim.frameCount, 100); // the task's first advance ran the whole shot
    EXPECT_TRUE(sim.predictComplete);
    Engine::Runtime::RunFrame(0.02f);
    state.DoString("assert(sim.FirstCollideRecord ~= nil) assert(sim.predictionEventIndex >= 0)");
}

} // namespace
