/*
 * Sets up a pool table on which computer players can be run and watched without a full match. The
 * scene's balls and the match simulator's balls are separate sets joined by ball ID: InitSims
 * carries the list of balls in play from scene to simulator, and SyncLiveList carries it back with
 * positions after a shot. A second simulator does the players' evaluations and counts them, while
 * the listener records tasks and chosen shots. Rack, OpenTable, Place or MidGame must prepare the
 * table before shots or players use it.
 */
#include "scenes/AiTable.h"

#include <algorithm>

#include "ai/AIParamHelper.h"
#include "ai/AiLogicSolverBase.h"
#include "core/CoroutineManager.h"
#include "physics/BallListener.h"
#include "physics/Physics.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Runtime.h"
#include "rules/BaseGameLogic.h"
#include "rules/PlayModeController.h"
#include "scenes/GoldenShots.h"

namespace Voru::App {

using Core::Physics::BallListener;
using Engine::float3;

// The count covers requests to start, and the routine itself runs on the shared coroutine host, so
// it advances only while frames are run.
Engine::Coroutine RecordingListener::StartTask(Engine::Routine routine) {
    started += 1;
    return Velmo::Core::CoroutineManager::Instance()->StartCoroutine(std::move(routine));
}

void RecordingListener::StopTask(Engine::Coroutine handle) {
    stopped += 1;
    // Existing is used here so that a stop arriving after the host is gone is still counted but
    // does nothing more.
    if (auto* host = Velmo::Core::CoroutineManager::Existing()) {
        host->StopCoroutine(handle);
    }
}

void RecordingListener::TwoAiBattleCalcResult(float I, float x, float z, float phi, float pivotx, float pivotz,
                                              float deviation, std::int64_t randSeed) {
    battleShots.push_back({I, x, z, phi, pivotx, pivotz, deviation, randSeed});
    // The shot is stored first, so a callback that looks at battleShots already finds it as the
    // last entry.
    if (onBattleShot) {
        onBattleShot(battleShots.back());
    }
}

std::vector<BallListener*> RecordingEvaluator::EvaluateAI(int turnId, float3 whiteballpos, float I, float x, float z,
                                                          float phi, float2 cue, float deviation, int& my, int& ene,
                                                          bool fromServer, std::int64_t randSeed,
                                                          bool needCurChoosePocketMode) {
    // The counter rises on each call, but the call's details are kept only while record is on, so
    // long runs need not grow the list. Counting comes before the real evaluation, which gets the
    // arguments unchanged.
    full += 1;
    if (record) {
        calls.push_back({Call::Full, I, cue, -1});
    }
    return PhysicsPredictionAI::EvaluateAI(turnId, whiteballpos, I, x, z, phi, cue, deviation, my, ene, fromServer,
                                           randSeed, needCurChoosePocketMode);
}

bool RecordingEvaluator::EvaluateTwoBall(int turnId, float3 whiteballpos, int ballId, float I, float x, float z,
                                         float phi, float2 cue, float deviation, bool fromServer,
                                         std::int64_t randSeed) {
    twoBall += 1;
    if (record) {
        // This is the one kind of call with a target ball to log; the other two store -1 in its
        // place.
        calls.push_back({Call::TwoBall, I, cue, ballId});
    }
    return PhysicsPredictionAI::EvaluateTwoBall(turnId, whiteballpos, ballId, I, x, z, phi, cue, deviation, fromServer,
                                                randSeed);
}

bool RecordingEvaluator::EvaluateWhiteBallBounce(int turnId, float3 whiteballpos, bool isLeftOrRight, float crossLine,
                                                 float& result, float I, float x, float z, float phi, float2 cue,
                                                 float deviation, bool fromServer, std::int64_t randSeed) {
    bounce += 1;
    if (record) {
        calls.push_back({Call::Bounce, I, cue, -1});
    }
    return PhysicsPredictionAI::EvaluateWhiteBallBounce(turnId, whiteballpos, isLeftOrRight, crossLine, result, I, x, z,
                                                        phi, cue, deviation, fromServer, randSeed);
}

void AiTable::Player::InitAiLogicSolversList() {
    if (solvers) {
        solvers(*this);
    }
}

// Rebuilds the list from the balls still in play. With groups assigned, a solids player facing
// balls 3, 8 and 11 gets only 3; once 3 is down, the list comes out empty and the second pass adds
// 8. Before groups are assigned, both solids and stripes count as targets.
void AiTable::Player::RefreshTargets() {
    targetList.clear();
    const auto& state = TableState();
    const auto& players = _currentTableManager->playerData();
    const auto* me = PlayerId == 0 ? players.MainPlayer() : players.OtherPlayer();
    for (BallListener* b : LiveBalls()) {
        if (b->ID == 0 || b->ID == 8) {
            continue;
        }
        // IDs below 8 are solids and those above are stripes, so the comparison drops balls of the
        // other group. Without a player record no group filter applies.
        if (state.playersHasBallType && me != nullptr && me->IsSolids() != (b->ID < 8)) {
            continue;
        }
        targetList.push_back(b);
    }
    if (targetList.empty()) {
        for (BallListener* b : LiveBalls()) {
            if (b->ID == 8) {
                targetList.push_back(b);
            }
        }
    }
}

AiTable::AiTable(const std::string& contentDir)
    : scene([&] {
          SceneSettings s;
          s.contentDir = contentDir;
          return s;
      }()) {
    // The simulators are only created here; their balls and the link between them come from
    // InitSims.
    manager = std::make_unique<PhysicsPrediction::PhysicsPredictionManager>();
    ai = std::make_unique<RecordingEvaluator>();
}

AiTable::~AiTable() {
    // Play mode and rule type are static and outlive this table, so they are put back for whatever
    // runs next.
    Core::Rule::PlayModeController::playMode = Core::Rule::PlayMode::PlayerAI;
    Core::Rule::PlayModeController::ruleType = Core::Rule::RuleType::EightBall;
    // The opponent's tasks end with their host.
    if (auto* host = Velmo::Core::CoroutineManager::Existing()) {
        // Running tasks may still use the evaluator and the match simulator, so their host goes
        // before either is released.
        Engine::Object::DestroyImmediate(host->gameObject());
    }
    // The evaluator holds a plain pointer to the manager and therefore goes first.
    ai.reset();
    manager.reset();
}

void AiTable::InitSims() {
    manager->Init();
    ai->Init();
    ai->_currentTableManager = manager.get();
    manager->NotInHoleBallsList.clear();
    for (BallListener* b : scene.Live().notInHole) {
        // The simulator has its own listener for each ball, found by using the ID as index; the
        // scene's pointers must not end up in its list.
        manager->NotInHoleBallsList.push_back(manager->ballsListener[static_cast<size_t>(b->ID)].get());
    }
}

// Balls that the shot potted are absent from the simulator's list and so drop out of the scene's,
// though their listeners keep their last positions.
void AiTable::SyncLiveList() {
    auto& live = scene.Live();
    live.notInHole.clear();
    for (BallListener* b : manager->NotInHoleBallsList) {
        BallListener& l = *live.balls[static_cast<size_t>(b->ID)];
        l.PhysicsPosition = b->PhysicsPosition;
        l.localPosition = b->PhysicsPosition;
        live.notInHole.push_back(&l);
    }
}

void AiTable::Rack() {
    scene.Rack();
    InitSims();
}

bool AiTable::MatchShot(float I, float x, float z, Engine::float2 cue, float deviation, std::int64_t seed) {
    const bool ran = manager->RunShot(I, x, z, 0.0f, cue, deviation, true, seed);
    auto& phy = Core::Physics::Physics::Instance();
    // The random state is saved straight after the shot, before later draws can move it on.
    phy.randSeedAfterShot = phy.randNow;
    SyncLiveList();
    return ran;
}

void AiTable::OpenTable() {
    Rack();
    const float3 head = scene.Table().HeadSpot;
    const float3 foot = scene.Table().FootSpot;
    MatchShot(BreakPower, 0.0f, 0.0f, CueVector(head, foot), 0.0f, BreakSeed);
    // The flags below are set after ResetState, so they hold whatever the break and the reset left
    // behind.
    manager->gameLogic->ResetState();
    manager->gameState().tableIsOpened = false;
    manager->gameState().cueBallInHand = false;
    ai->gameState().isBreak = false;
    ai->gameState().isBreakOnBegin = false;
}

void AiTable::Place(const Layout& balls, bool groups) {
    scene.Place(balls, true);
    // InitSims reads the scene's list, so the balls must be placed first; the flags follow it so
    // that initialisation can't overwrite them.
    InitSims();
    auto& state = manager->gameState();
    state.tableIsOpened = false;
    state.cueBallInHand = false;
    state.isBreak = false;
    state.isBreakOnBegin = false;
    // The evaluation simulator keeps its own break flags (it does not copy them from
    // the match table): after the break they are off there too.
    ai->gameState().isBreak = false;
    ai->gameState().isBreakOnBegin = false;
    if (groups) {
        state.playersHasBallType = true;
        manager->playerData().Players[0].SetIsSolids(true);
        manager->playerData().Players[1].SetIsStripes(true);
        // The scene's rule object has its own game state, and players are handed both it and the
        // manager, so the two must agree.
        scene.Game().GameLogic->GameState.playersHasBallType = true;
    }
}

// Balls 4 and 7 are left out as already potted. Player 0 therefore has five solids to aim at (1,
// 2, 3, 5, 6) and player 1 all seven stripes, with the 8 still up.
void AiTable::MidGame() {
    Place({{0, {-0.3f, 0.0f, 0.1f}},
           {9, {0.5f, 0.0f, -0.3f}},
           {10, {0.8f, 0.0f, 0.35f}},
           {11, {-0.7f, 0.0f, -0.35f}},
           {12, {0.2f, 0.0f, 0.4f}},
           {13, {-0.2f, 0.0f, -0.2f}},
           {14, {0.9f, 0.0f, -0.1f}},
           {15, {-0.9f, 0.0f, 0.3f}},
           {1, {0.3f, 0.0f, 0.0f}},
           {2, {-0.5f, 0.0f, 0.45f}},
           {3, {0.6f, 0.0f, 0.15f}},
           {5, {0.0f, 0.0f, -0.45f}},
           {6, {-0.6f, 0.0f, -0.05f}},
           {8, {0.1f, 0.0f, 0.2f}}},
          true);
}

std::unique_ptr<AiTable::Player> AiTable::MakePlayer(const Core::AI::AIParamModel& row,
                                                     std::function<void(Player&)> solvers, bool autoAim) {
    auto p = std::make_unique<Player>(scene.Game().TableDataController_.get(), nullptr, ai.get(), manager.get(),
                                      scene.Game().GameLogic.get(), float3{}, &listener);
    // The solver hook and the seat are set before Init so that initialisation can rely on them.
    // Automatic aiming takes seat 0, which Place makes solids when groups are on. The player is
    // given plain pointers into this table and must not be used after it is destroyed.
    p->solvers = std::move(solvers);
    p->PlayerId = autoAim ? 0 : 1;
    p->Init(autoAim, row);
    return p;
}

int AiTable::RunFrames(const std::function<bool()>& done, int maxFrames) {
    int n = 0;
    // The condition is tested before each frame, so 0 means it already held. A result equal to
    // maxFrames doesn't tell whether it came true on the last frame; 60 frames advance the engine
    // by one second.
    while (n < maxFrames && !done()) {
        Engine::Runtime::RunFrame(1.0f / 60.0f);
        n += 1;
    }
    return n;
}

Core::AI::AIParamModel DefaultRow() {
    // The row is a local copy, and its id and aiType are set here whatever the lookup returned.
    Core::AI::AIParamModel row = Core::AI::AIParamHelper::GetParamModelByMatchIndex(255262);
    row.id = 255262;
    row.aiType = 1;
    return row;
}

} // namespace Voru::App
