// The script host started with every library's bindings, the way the game starts it,
// and a script reaching a class of each library on a set-up match.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include "core/Lua/CustomLuaClient.h"
#include "core/Lua/LuaBinderCustom.h"
#include "core/Lua/LuaResLoaderUtils.h"
#include "core/Lua/LuaStateManager.h"
#include "match/BaseVoruGameManager.h"
#include "match/GameManager.h"
#include "match/lua/ScriptBindings.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/lua/LuaState.h"
#include "playback/PhysicsManager.h"
#include "rules/BaseGameLogic.h"
#include "scenes/BreakScene.h"
#include "scenes/MatchTable.h"
#include "simulation/PhysicsPredictionManager.h"
#include "tests/core/GameManagerTestSupport.h"

using namespace Voru::App;
using Voru::Game::LuaStateManager;

namespace {

class ScriptHostBindings : public CoreTest::Registry {
protected:
    void SetUp() override {
        CoreTest::Registry::SetUp();
        LuaResLoaderUtils::Init(LuaResLoaderUtils::DEFAULT_INIT_LIST);
        const std::filesystem::path scripts = temp.path() / "content" / "Lua";
        std::filesystem::create_directories(scripts);
        std::ofstream(scripts / "LuaInitFiles.txt") << "Main\n";
        std::ofstream(scripts / "Main.lua") << "loaded = true\n";

        table = std::make_unique<MatchTable>(16);
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        s.sceneLinks = [this](GameManager& root) { table->Link(root); };
        scene = std::make_unique<BreakScene>(s);
        table->SetUpMatch(*scene);
    }
    void TearDown() override {
        scene.reset();
        table.reset();
        CustomLuaClient::LoadFinishedAction = nullptr;
        LuaBinderCustom::ClearBinders();
        CoreTest::Registry::TearDown();
    }

    std::unique_ptr<MatchTable> table;
    std::unique_ptr<BreakScene> scene;
};

TEST_F(ScriptHostBindings, EveryLibraryIsReachableFromTheScripts) {
    Voru::Game::RegisterScriptBindings();
    auto* host = gm->AddManager<LuaStateManager>();
    Frames(1);
    ASSERT_TRUE(host->HasInit) << host->LuaClient()->LoadError();
    Lua::LuaState& state = *host->LuaState;

    BaseVoruGameManager& game = scene->Game();
    auto& sim = *game.PhysicsPredictionManager();
    state.SetGlobal("pm", &table->Playback());
    state.SetGlobal("sim", &sim);
    state.SetGlobal("rules", game.GameLogic.get());
    state.DoString(R"(
        assert(loaded)
        radius = Voru.Core.Physics.PhysicsStaticParams.BallRadius
        assert(Voru.Core.Physics.Physics.Instance ~= nil)
        assert(Voru.Core.Rule.EightBallGameLogic ~= nil and Voru.Core.Rule.NineBallGameLogic ~= nil)
        assert(rules.TurnId == 0)
        assert(PhysicsPrediction.PhysicsPredictionManager ~= nil and sim.MaxBallCount == 16)
        assert(Voru.Core.AI.AIBase ~= nil and Voru.Core.AI.AIParamHelper.GetParamModelByMatchIndex(0).evaluate == 1)
        assert(Voru.Core.AI.EightBallAI ~= nil and Voru.Core.AI.TutorialEightBallAI ~= nil)
        assert(Trapezoid ~= nil and CameraStaticParams.minCamDist == 1 and CameraController ~= nil)
        sim:RemoveBall(5)
        pm:StartPhyShotFromLua(3800, 0, 0, 0, 0, 1, 0, 3)
        pm.luaInMove = true
    )");
    EXPECT_EQ(state.GetValue("radius").AsNumber().value_or(0.0),
              static_cast<double>(Voru::Core::Physics::PhysicsStaticParams::BallRadius));
    EXPECT_TRUE(std::none_of(sim.NotInHoleBallsList.begin(), sim.NotInHoleBallsList.end(),
                             [](const auto* b) { return b->ID == 5; }));
    EXPECT_GT(sim.frameCount, 1) << "the script's shot ran on the match simulator";
    EXPECT_TRUE(table->Playback().luaInMove);
}

} // namespace
