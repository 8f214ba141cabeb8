// The shot simulator as the scripts see it.

#include <gtest/gtest.h>

#include "physics/PhysicsStaticParams.h"
#include "physics/lua/PhysicsStaticParamsBinding.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/lua/LuaState.h"
#include "rules/PlayModeController.h"
#include "rules/lua/RuleBindings.h"
#include "scenes/GoldenShots.h"
#include "simulation/lua/PhysicsPredictionBinding.h"

using namespace Voru::App;

namespace {

// A racked break scene whose simulator the script sees as "sim".
class SimulatorScript : public ::testing::Test {
protected:
    // The initializers run in member declaration order, so `scene` is complete before `sim` binds
    // to the simulator inside it. Moving `sim` above `scene` would call `Sim()` on an object not
    // yet constructed.
    SimulatorScript() : scene(Settings()), sim(scene.Sim()) {
        scene.Rack();
        Voru::Core::Rule::RuleBindings::Register(state);
        PhysicsPrediction::PhysicsPredictionBinding::Bind(state);
        Voru::Core::Physics::PhysicsStaticParamsBinding::Bind(state);
        // The script gets the simulator's address, so its writes can be checked from C++ through
        // the `sim` reference.
        state.SetGlobal("sim", &sim);
    }
    // Static because the constructor calls it in the initializer list, before any member exists.
    static SceneSettings Settings() {
        SceneSettings settings;
        settings.contentDir = VORU_CONTENT_DIR;
        return settings;
    }
    BreakScene scene;
    PhysicsPrediction::PhysicsPredictionBase& sim;
    // Declared last, so it is destroyed first: the Lua state, with whatever handles scripts still
    // hold, closes while the scene and its simulator are alive.
    Lua::LuaState state;
};

TEST_F(SimulatorScript, FieldsOperationsAndTheShotTask) {
    // Lua counts from 1, so index 1 holds ball ID 0 and index 16 holds ID 15. The `EvaluateAI`
    // call returns an empty ball list and hands back the 3 and 4 it was given.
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

TEST_F(SimulatorScript, FieldsThatSizeBuffersAndBallListsFromScriptsAreChecked) {
    // A copy, not a reference, so a refused script that still altered the list would show up in
    // the comparison below.
    const auto before = sim.NotInHoleBallsList;
    // Most list cases break one rule: a nil gap, a ball listed twice, or a slot cleared in place.
    // The 17-entry list breaks two: it is longer than 16, and `1 + i % 16` gives index 2 for both
    // i = 1 and i = 17.
    for (const char* bad :
         {"sim.MaxBallCount = 17", // the next shot would write past the pair buffers
          "sim.predictionEventIndex = 2^31 - 1", "sim.predictionEventCountPerT = -5",
          "sim.NotInHoleBallsList = {sim.ballsListener[1], nil, sim.ballsListener[2]}",
          "sim.NotInHoleBallsList = {sim.ballsListener[1], sim.ballsListener[1]}",
          "sim.NotInHoleBallsList:Add(sim.ballsListener[1])", "sim.NotInHoleBallsList[1] = nil",
          "local t = {} for i = 1, 17 do t[i] = sim.ballsListener[1 + i % 16] end sim.NotInHoleBallsList = t",
          "sim.ballsListener[1] = sim.ballsListener[2]", "Voru.Core.Physics.PhysicsStaticParams.PhyInterval = 0"}) {
        // Each string runs in its own call, so one refusal cannot hide the next, and the streamed
        // text names the string that failed.
        EXPECT_THROW(state.DoString(bad), Lua::LuaException) << bad;
    }
    // A throw alone does not prove the write was held back, so the values are compared as well.
    EXPECT_EQ(sim.MaxBallCount, 16);
    EXPECT_EQ(sim.NotInHoleBallsList, before);
    // This constant is static, so a changed value would outlast the fixture and reach later tests.
    EXPECT_EQ(Voru::Core::Physics::PhysicsStaticParams::PhyInterval, 0.02f);
    // A whole list is taken, and edits go to the simulator's own list.
    state.DoString(R"(
        sim.NotInHoleBallsList = {sim.ballsListener[1], sim.ballsListener[9]}
        sim.NotInHoleBallsList:Add(sim.ballsListener[3])
        assert(#sim.NotInHoleBallsList == 3 and sim.NotInHoleBallsList[3].ID == 2)
    )");
    // Two balls assigned plus one added makes 3, seen here from C++.
    EXPECT_EQ(sim.NotInHoleBallsList.size(), 3u);
}

TEST_F(SimulatorScript, WhatInitReplacesReadsAsDestroyedAndTheRecordStaysInPlace) {
    // Without liveness checks these reads reach the freed rule copy.
    auto* record = &sim.GetPrediction();
    Voru::Core::Rule::PlayModeController::ruleType = Voru::Core::Rule::RuleType::EightBall;
    // The handles are taken before `Init` and read after it. `pcall` turns each expected error
    // into a false `ok` and a message to match, while a fresh `sim.gameLogic` lookup must still
    // work.
    state.DoString(R"(
        logic, gs, players, event = sim.gameLogic, sim.gameState, sim.playerData, sim.list_predictionEvent[1]
        assert(logic.TurnId == 0 and gs.foulReason == 0)
        sim:Init()
        for _, read in ipairs({function() return logic.TurnId end, function() return gs.foulReason end,
                               function() return players.Players end}) do
            local ok, err = pcall(read)
            assert(not ok and err:find("object was destroyed"), err)
        end
        assert(sim.gameLogic.TurnId == 0)
        logic, gs, players, event = nil, nil, nil, nil
    )");
    EXPECT_EQ(&sim.GetPrediction(), record); // playback observes it by address
}

} // namespace
