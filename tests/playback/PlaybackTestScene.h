/*
 * Builds a whole match in SetUp and takes it apart in TearDown, so a test on the fixture starts
 * with everything linked. One TestSceneRoot is registered as the current root for both the
 * prediction and the playback side, and both reach the single TestMatch inside it. Parameters and
 * table config go in first, then the views, then playback's listeners, which the views borrow. The
 * simulator is created last, once the rest of the scene stands. Index i means the same ball in the
 * views and in the listeners.
 */
#pragma once

// A match table for playback tests: the default table, a scene root and a match
// manager implementing what the simulators and playback read, a playback component
// with its 16 live balls, one ball view per ball (rigid body and collider), and a
// match simulator. Frames are stepped with the engine's virtual clock.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "core/GameManager.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/jobs/PhyJobHelper.h"
#include "physics/table/TableConfig.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SphereCollider.h"
#include "playback/Ball.h"
#include "playback/IPlaybackMatchManager.h"
#include "playback/IPlaybackSceneRoot.h"
#include "playback/PhysicsManager.h"
#include "rules/BaseGameLogic.h"
#include "rules/PlayModeController.h"
#include "simulation/IPredictionMatchManager.h"
#include "simulation/IPredictionSceneRoot.h"
#include "simulation/PhysicsPredictionManager.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace PlaybackTest {

using BallVoru::Mechanics::Ball;
using BallVoru::Mechanics::PhysicsManager;
using Engine::float3;

// Keeps only the size of the ball span, so a recorded entry stays usable after the listeners are
// gone.
struct ShotLogCall {
    float I = 0, x = 0, z = 0;
    int balls = 0;
};

// Owns the rules, the table and the simulators, but only borrows playback and the ball views,
// which are components on engine objects. Until SetUp fills them, the pointers are null and the
// views empty.
class TestMatch : public PhysicsPrediction::IPredictionMatchManager, public BallVoru::Mechanics::IPlaybackMatchManager {
public:
    Voru::Core::Rule::BaseGameLogic* GetGameLogic() override { return logic.get(); }
    Voru::Core::Physics::TableDataController* GetTableDataController() override { return &table; }
    PhysicsPrediction::IPredictionPlayback* GetPhysicsManager() override { return playback; }
    PhysicsManager* GetPlayback() override { return playback; }
    PhysicsPrediction::PhysicsPredictionBase* GetPhysicsPredictionManager() override { return sim.get(); }
    // Returns null unless a test assigns guide itself, since SetUp creates only sim.
    PhysicsPrediction::PhysicsPredictionBase* GetPhysicsPredictionTrajectory() override { return guide.get(); }
    std::span<Ball* const> GetBallViews() override { return views; }
    void AppendShotLog(std::span<Voru::Core::Physics::BallListener* const> balls, float I, float x, float z, float,
                       Engine::float2, float, std::int64_t) override {
        shotLog.push_back({I, x, z, static_cast<int>(balls.size())});
    }

    std::unique_ptr<Voru::Core::Rule::BaseGameLogic> logic;
    Voru::Core::Physics::TableDataController table;
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionBase> sim;
    std::unique_ptr<PhysicsPrediction::PhysicsPredictionBase> guide;
    // Slot i holds the ball with id i. ForgetBallView can turn a slot into null, so code that
    // walks the views needs a null check.
    std::vector<Ball*> views;
    PhysicsManager* playback = nullptr;
    std::vector<ShotLogCall> shotLog;
};

class TestSceneRoot : public PhysicsPrediction::IPredictionSceneRoot, public BallVoru::Mechanics::IPlaybackSceneRoot {
public:
    // Counts slots, including nulled ones, so it stays 16 after a view has been forgotten.
    int GetBallCount() const override { return static_cast<int>(match.views.size()); }
    Voru::Core::Physics::BallType GetBallType(int id) const override {
        return id == 0 ? Voru::Core::Physics::BallType::Cue : Voru::Core::Physics::BallType::Common;
    }
    PhysicsPrediction::IPredictionMatchManager* GetGame() override { return &match; }
    PhysicsPrediction::IPredictionMatchManager* GetGameAiBattle() override { return &match; }
    BallVoru::Mechanics::IPlaybackMatchManager* GetPlaybackGame() override { return &match; }
    BallVoru::Mechanics::IPlaybackMatchManager* GetPlaybackGameAiBattle() override { return &match; }
    std::span<Ball* const> GetSceneBalls() override { return match.views; }
    Engine::Transform* GetBallsRoot() override { return ballsRoot; }
    float3 GetRootPosition() override { return {}; }
    void ForgetBallView(Ball& view) override {
        // Nulling keeps the other balls in place: erasing slot 3 would move ball 4 into it, and
        // view(4) would then return ball 5.
        std::replace(match.views.begin(), match.views.end(), &view, static_cast<Ball*>(nullptr));
    }
    void ForgetPlayback(PhysicsManager& playback) override {
        // A playback other than the match's current one leaves the pointer alone.
        if (match.playback == &playback)
            match.playback = nullptr;
    }

    TestMatch match;
    Engine::Transform* ballsRoot = nullptr;
};

// A file that can't be opened gives an empty string rather than an error here, so a wrong content
// directory shows up later, in whatever parses the text.
inline std::string ReadContent(const char* name) {
    std::ifstream in(std::string(VORU_CONTENT_DIR) + "/" + name, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class PlaybackScene : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::EngineTest::SetUp();
        // These parameters are static and outlive a test, so they go back to defaults before the
        // file's values are laid over them.
        Voru::Core::Physics::PhysicsStaticParams::ResetToDefaults();
        {
            Engine::Debug::Capture quiet; // the parameter text echoes into the log
            Voru::Core::Physics::PhysicsStaticParams::LogToParams(ReadContent("PhysicsParams.json"));
        }
        // Static as well, so they are set again for each test instead of relying on what the
        // previous one left.
        Voru::Core::Rule::PlayModeController::playMode = Voru::Core::Rule::PlayMode::PlayerAI;
        Voru::Core::Rule::PlayModeController::ruleType = Voru::Core::Rule::RuleType::EightBall;
        Voru::Core::Rule::BaseGameLogic::BallCount = 16;
        Voru::Core::Rule::BaseGameLogic::CommonBallCount = 16;
        PhysicsManager::currentFrameIsManualSimulate = false;
        Voru::Core::Physics::PhyJobHelper::Init(30, 10);

        auto config = Voru::Core::Physics::TableConfig::Parse(ReadContent("TableConfig.json"));
        // A failure here leaves SetUp at once. The test body is then skipped but TearDown still
        // runs, with no simulator and no views.
        ASSERT_FALSE(config.TableDatas.empty());
        match().table.InitTable(config.TableDatas[0], 0.0f, 0.0f, 1.0f, 1.0f);
        match().logic = std::make_unique<Voru::Core::Rule::BaseGameLogic>();

        Engine::GameObject* tableObject = Engine::GameObject::Create("Table");
        playback = tableObject->AddComponent<PhysicsManager>();
        match().playback = playback;
        root.ballsRoot = &Engine::GameObject::Create("Balls")->transform();
        for (int i = 0; i < 16; ++i) {
            Engine::GameObject* go = Engine::GameObject::Create("Ball" + std::to_string(i), root.ballsRoot);
            // The radius is read from the static parameters, so the balls have to be built after
            // those are loaded.
            go->AddComponent<Engine::SphereCollider>(Voru::Core::Physics::PhysicsStaticParams::BallRadius)
                ->SetEnabled(false);
            go->AddComponent<Engine::Rigidbody>();
            Ball* view = go->AddComponent<Ball>();
            view->id = i;
            view->ballNumber = i;
            match().views.push_back(view);
        }
        // Both registrations point into the fixture, so they must be cleared before it is
        // destroyed.
        PhysicsPrediction::IPredictionSceneRoot::SetCurrent(&root);
        BallVoru::Mechanics::IPlaybackSceneRoot::SetCurrent(&root);
        playback->CreateBallListeners();
        // The listener stays owned by playback; the view gets a plain pointer. view(3)->listener
        // and live(3) are therefore the same ball, and recreating the listeners would mean linking
        // the views again.
        for (int i = 0; i < 16; ++i)
            match().views[static_cast<size_t>(i)]->listener = playback->ballsListener[static_cast<size_t>(i)].get();
        playback->Init();
        // Runs after the linking loop, so each view already has its listener when its Init is
        // called.
        for (Ball* v : match().views)
            v->Init();
        match().sim = std::make_unique<PhysicsPrediction::PhysicsPredictionManager>();
        match().sim->Init();
    }
    void TearDown() override {
        // The roots are unregistered before the engine reset, so nothing torn down there finds
        // this scene as the current one.
        PhysicsPrediction::IPredictionSceneRoot::SetCurrent(nullptr);
        BallVoru::Mechanics::IPlaybackSceneRoot::SetCurrent(nullptr);
        Engine::Runtime::Reset();
        // The simulators go before the job helper is disposed, the reverse of their order in
        // SetUp. Resetting an empty pointer does nothing, which covers a SetUp that stopped early.
        match().sim.reset();
        match().guide.reset();
        Voru::Core::Physics::PhyJobHelper::Dispose();
        EngineTest::EngineTest::TearDown();
    }

    TestMatch& match() { return root.match; }
    Ball* view(int i) { return match().views[static_cast<size_t>(i)]; }
    // Valid once CreateBallListeners has run, for i from 0 to 15; the index isn't checked.
    Voru::Core::Physics::BallListener& live(int i) { return *playback->ballsListener[static_cast<size_t>(i)]; }

    TestSceneRoot root;
    PhysicsManager* playback = nullptr;
};

} // namespace PlaybackTest
