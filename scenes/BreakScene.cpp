#include "scenes/BreakScene.h"

#include <stdexcept>

#include "match/MatchShotHooks.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/jobs/PhyJobHelper.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/Random.h"
#include "rules/PlayModeController.h"

namespace Voru::App {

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
    Core::Rule::PlayModeController::playMode = Core::Rule::PlayMode::PlayerAI;
    Core::Rule::PlayModeController::ruleType = Core::Rule::RuleType::EightBall;

    // The match's physics set-up: both physics switches on, the deviation curve.
    Physics& phy = Physics::Instance();
    phy.init1(true, true, false, true, 0, true);
    phy.CalculateDeviationParams(P::PerfectDeviationAngleBoundary, P::MaxDeviationAngleShot);
    rackSeed_ = s.rackSeed;

    for (int i = 0; i < 16; ++i) {
        auto ball = std::make_unique<BallListener>();
        ball->ID = i;
        ball->Number = i;
        ball->Type = i == 0 ? BallType::Cue : BallType::Common;
        live_.balls.push_back(ball.get());
        live_.owned.push_back(std::move(ball));
    }
    // The scene root wakes once its scene links are set, as in a loaded scene.
    object_ = Engine::GameObject::Create("GameManager");
    object_->SetActive(false);
    root_ = object_->AddComponent<GameManager>();
    root_->balls = live_.balls;
    if (s.sceneLinks) {
        s.sceneLinks(*root_);
    }
    object_->SetActive(true);
    root_->CreateGameManager();
    if (Game().PhysicsManager_ == nullptr) {
        Game().PhysicsManager_ = &live_;
    }
    Game().LoadTableConfig();
    sim_ = std::make_unique<PhysicsPrediction::PhysicsPredictionBase>();
    MatchShotHooks::Install(*sim_);
}

BreakScene::~BreakScene() {
    sim_.reset();
    if (Engine::GameObject* object = object_.Get()) {
        Engine::Object::DestroyImmediate(object);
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
    live_.notInHole.clear();
    for (int i = 0; i < 16; ++i) {
        BallListener& ball = *live_.balls[static_cast<size_t>(i)];
        const Engine::float3 pos = i == 0 ? Table().HeadSpot : game._positions[static_cast<size_t>(i)];
        ball.localRotation = game._quaternions[static_cast<size_t>(i)];
        ResetBall(ball, Engine::float3{pos.x, 0.0f, pos.z}, true);
        live_.notInHole.push_back(&ball);
    }
    RestartSimulator(false);
}

void BreakScene::Place(const std::vector<std::pair<int, Engine::float3>>& ballsInPlay, bool afterBreak) {
    std::vector<bool> inPlay(16, false);
    for (const auto& [id, pos] : ballsInPlay) {
        if (id < 0 || id >= 16) {
            throw std::out_of_range("Place: ball id " + std::to_string(id));
        }
        inPlay[static_cast<size_t>(id)] = true;
        BallListener& ball = *live_.balls[static_cast<size_t>(id)];
        ball.localRotation = Engine::quaternion::identity();
        ResetBall(ball, pos, true);
    }
    live_.notInHole.clear();
    for (int i = 0; i < 16; ++i) {
        BallListener& ball = *live_.balls[static_cast<size_t>(i)];
        if (inPlay[static_cast<size_t>(i)]) {
            live_.notInHole.push_back(&ball);
        } else {
            ball.localRotation = Engine::quaternion::identity();
            ResetBall(ball, Engine::float3{}, false);
            ball.pocketId = -1;
        }
    }
    RestartSimulator(afterBreak);
}

} // namespace Voru::App
