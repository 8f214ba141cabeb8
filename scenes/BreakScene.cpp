#include "scenes/BreakScene.h"

#include <stdexcept>

#include "match/BallDataHelper.h"
#include "match/MatchShotHooks.h"
#include "match/TrajectoryManager.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/jobs/PhyJobHelper.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/Transform.h"
#include "playback/Ball.h"
#include "playback/PhysicsManager.h"
#include "rules/PlayModeController.h"

namespace Voru::App {

using BallVoru::Mechanics::Ball;
using BallVoru::Mechanics::PhysicsManager;
using Core::Physics::BallListener;
using Core::Physics::BallType;
using Core::Physics::PhyJobHelper;
using Core::Physics::Physics;
using Core::Physics::TableDataController;
using P = Core::Physics::PhysicsStaticParams;

// A regular file of a bounded size: a FIFO or a device in its place is refused, never
// waited on.
std::string ReadText(const std::string& path) {
    return Engine::Files::ReadGuarded(path);
}

namespace {

// A ball as the scene's templates hold it: its collider (off on the table), its rigid
// body for the pocket drop and its view.
Ball* MakeBallObject(Engine::GameObject& go, int ballNumber) {
    go.AddComponent<Engine::SphereCollider>(P::BallRadius)->SetEnabled(false);
    go.AddComponent<Engine::Rigidbody>();
    Ball* view = go.AddComponent<Ball>();
    view->ballNumber = ballNumber;
    return view;
}

} // namespace

BreakScene::BreakScene(const SceneSettings& s) {
    P::ResetToDefaults();
    {
        Engine::Debug::Capture quiet; // the parameter text would echo into the log
        P::LogToParams(ReadText(s.contentDir + "/PhysicsParams.json"));
    }
    P::PhysicsVersion = s.physicsVersion;
    TableDataController::TableConfigStr(ReadText(s.contentDir + "/TableConfig.json"));
    const auto& layouts = TableDataController::TableConfigData.TableDatas;
    if (layouts.empty()) {
        throw std::runtime_error("the table configuration holds no layout");
    }
    int id = layouts.front().ID;
    if (s.tableId) {
        bool found = false;
        for (const auto& t : layouts) {
            found = found || t.ID == *s.tableId;
        }
        if (!found) {
            throw std::runtime_error("--table: no layout with ID " + std::to_string(*s.tableId));
        }
        id = *s.tableId;
    }
    Engine::PlayerPrefs::SetInt("TableId", id);
    if (!PhyJobHelper::HasAllocated()) {
        PhyJobHelper::Init(30, 10);
    }
    Core::Rule::PlayModeController::playMode = s.playMode;
    Core::Rule::PlayModeController::ruleType = s.ruleType;
    rackSeed_ = s.rackSeed;
    // The physics set-up of a match scene (both physics switches on, the deviation curve)
    // before any manager: the two-computer match relies on it.
    Physics& phy = Physics::Instance();
    phy.init1(true, true, false, true, 0, true);
    phy.CalculateDeviationParams(P::PerfectDeviationAngleBoundary, P::MaxDeviationAngleShot);

    // The scene as it is loaded: the scene root (not yet awake) with its children.
    object_ = Engine::GameObject::Create("GameManager");
    object_->SetActive(false);
    root_ = object_->AddComponent<GameManager>();
    Engine::Transform& top = object_->transform();
    playback_ = Engine::GameObject::Create("PhysicsManager", &top)->AddComponent<PhysicsManager>();
    TrajectoryManager* drawer =
        Engine::GameObject::Create("TrajectoryManager", &top)->AddComponent<TrajectoryManager>();
    Engine::Transform& ballsRoot = Engine::GameObject::Create("Balls", &top)->transform();
    root_->shadowRoot = Engine::GameObject::Create("Shadows", &top);
    root_->highlightRoot = Engine::GameObject::Create("Highlights", &top);
    const int common = BallDataHelper::GetCommonBallCount();
    drawer->Init(common + BallDataHelper::GetBarrierBallCount());
    // The ball templates, one per common ball (the cue ball's with the marker on the
    // cloth), in a folder that never wakes, as a prefab's content would be.
    Engine::GameObject* templates = Engine::GameObject::Create("BallTemplates", &top);
    templates->SetActive(false);
    for (int i = 0; i < common; ++i) {
        Engine::GameObject* go = Engine::GameObject::Create("Ball" + std::to_string(i), &templates->transform());
        root_->ballObjects.emplace_back(MakeBallObject(*go, i));
    }
    Engine::GameObject::Create("QuadAreaMarker", &root_->ballObjects.front()->transform());
    // The barrier ball's template, loaded by path when a match has barrier balls.
    const std::string barrier =
        std::string(GameManager::BarrierBallFolder) + std::string(GameManager::DefaultBarrierBallName);
    if (!Engine::Prefabs::IsRegistered(barrier)) {
        Engine::Prefabs::Register(barrier, [](Engine::GameObject& go) { MakeBallObject(go, -1); });
    }
    root_->physicsManager = playback_;
    root_->ballsRoot = ballsRoot.gameObject();
    root_->trajectoryManager = drawer;

    // It wakes (the live balls are made) and its match manager sets the match up; the
    // rack is drawn from the rack seed.
    object_->SetActive(true);
    for (BallListener* ball : root_->balls) {
        ball->Type = ball->ID == 0 ? BallType::Cue : BallType::Common;
    }
    Engine::Random::InitState(rackSeed_);
    try {
        root_->CreateGameManager();
    } catch (...) {
        Engine::Object::DestroyImmediate(object_.Get());
        throw;
    }
    views_ = root_->ballViews;
    live_.balls = root_->balls;
    SetNotInHole(live_.balls);
    rackOrder = BaseVoruGameManager::BallOrder;
    sim_ = std::make_unique<PhysicsPrediction::PhysicsPredictionBase>();
    MatchShotHooks::Install(*sim_);
}

BreakScene::~BreakScene() {
    sim_.reset();
    if (Engine::GameObject* object = object_.Get()) {
        Engine::Object::DestroyImmediate(object);
    }
}

void BreakScene::NewMatch() {
    Engine::Random::InitState(rackSeed_);
    Game().Initialize(root_->balls);
    SetNotInHole(live_.balls);
    rackOrder = BaseVoruGameManager::BallOrder;
}

void BreakScene::SetNotInHole(std::vector<BallListener*> list) {
    live_.notInHole = std::move(list);
    if (Engine::GameObject* object = object_.Get(); object != nullptr && root_->physicsManager == playback_) {
        playback_->NotInHoleBallsList = live_.notInHole;
    }
}

void BreakScene::ResetBall(BallListener& ball, Engine::float3 pos, bool inPlay) {
    ball.localPosition = pos;
    ball.PhysicsPosition = pos;
    ball.v = {};
    ball.w = {};
    ball.pocket = nullptr;
    ball.Init();
    ball.ballIsOut = !inPlay;
}

void BreakScene::RestartSimulator(bool afterBreak) {
    BaseVoruGameManager& game = Game();
    game.GameLogic->ReOpenTable(false);
    game.GameLogic->SetTurn(0);
    if (afterBreak) {
        game.GameLogic->GameState.tableIsOpened = false;
    }
    // The simulator is initialised once per match, as the match does; later racks only
    // reopen its rule copy, so its record pools stay warm.
    if (!simInitialised_) {
        sim_->Init();
        simInitialised_ = true;
    } else {
        sim_->ReOpenTableState();
    }
    if (afterBreak) {
        sim_->gameState().tableIsOpened = false;
    }
}

void BreakScene::Rack() {
    BaseVoruGameManager& game = Game();
    // Every rack of the scene is the same rack: the engine's random source from the seed.
    Engine::Random::InitState(rackSeed_);
    rackOrder = game.GenerateRamdomBallArray();
    BaseVoruGameManager::BallOrder = rackOrder;
    BaseVoruGameManager::BallEulerRot = BaseVoruGameManager::GenerateRamdomBallEulerRotArray();
    game.InitStartBallParamsArray();
    game.SetStartBallTriangleDataFromNetwork();
    std::vector<BallListener*> inPlay;
    for (size_t i = 0; i < live_.balls.size() && i < game._positions.size(); ++i) {
        BallListener& ball = *live_.balls[i];
        const Engine::float3 pos = i == 0 ? Table().HeadSpot : game._positions[i];
        ball.localRotation = game._quaternions[i];
        ResetBall(ball, Engine::float3{pos.x, 0.0f, pos.z}, true);
        inPlay.push_back(&ball);
    }
    SetNotInHole(std::move(inPlay));
    RestartSimulator(false);
}

void BreakScene::Place(const std::vector<std::pair<int, Engine::float3>>& ballsInPlay, bool afterBreak) {
    const int n = static_cast<int>(live_.balls.size());
    std::vector<bool> inPlay(static_cast<size_t>(n), false);
    for (const auto& [id, pos] : ballsInPlay) {
        if (id < 0 || id >= n) {
            throw std::out_of_range("Place: ball id " + std::to_string(id));
        }
        inPlay[static_cast<size_t>(id)] = true;
        BallListener& ball = *live_.balls[static_cast<size_t>(id)];
        ball.localRotation = Engine::quaternion::identity();
        ResetBall(ball, pos, true);
    }
    std::vector<BallListener*> list;
    for (int i = 0; i < n; ++i) {
        BallListener& ball = *live_.balls[static_cast<size_t>(i)];
        if (inPlay[static_cast<size_t>(i)]) {
            list.push_back(&ball);
        } else {
            ball.localRotation = Engine::quaternion::identity();
            ResetBall(ball, Engine::float3{}, false);
            ball.pocketId = -1;
        }
    }
    SetNotInHole(std::move(list));
    RestartSimulator(afterBreak);
}

} // namespace Voru::App
