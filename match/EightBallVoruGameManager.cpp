/*
 * Runs a pool match for the scene: it racks the balls, listens to the playback's physics events
 * and passes them to the ball views, the rules and the script callbacks. One ball exists several
 * times, as a live ball, as a view and as a copy in each of three simulators, and much of the code
 * keeps these in step under one index, with 0 as the cue ball. Initialize sets everything up and
 * its order matters, since the simulators must exist before balls are placed. During a shot the
 * events drive the On... handlers; when the balls stop, a delayed task tells the script. Event
 * handlers and that task hold a raw pointer to the manager, so both are dropped on disable and on
 * destruction.
 */
#include "match/EightBallVoruGameManager.h"

#include <exception>
#include <memory>
#include <string>

#include "ai/AIBase.h"
#include "ai/AIParamHelper.h"
#include "match/GameManager.h"
#include "match/TrajectoryManager.h"
#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <vector>

#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/TimeSeededRandom.h"
#include "platform/engine/Transform.h"
#include "playback/Ball.h"
#include "playback/PhysicsManager.h"
#include "rules/BallRuleHelper.h"
#include "rules/EightBallGameLogic.h"
#include "rules/GameRuleStaticParams.h"
#include "rules/PlayModeController.h"
#include "rules/PlayerGameData.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/PhysicsPredictionTrajectory.h"

namespace {

// A script callback, called on a copy (the script may replace the field while it runs);
// its errors are logged, so a failing script cannot break the playback update.
template <class F, class... A>
void CallScript(const F& field, const char* name, const A&... args) {
    // An unset callback is normal: the script need not fill in every field.
    if (!field) {
        return;
    }
    const F f = field;
    try {
        f(args...);
    } catch (const std::exception& e) {
        Engine::Debug::LogError(std::string("[GameManager] ") + name + " failed: " + e.what());
    }
}

// Handlers that can run while the scene is being torn down ask this first, so that no script is
// called once the root is gone.
bool SceneRootExists() {
    return GameManager::Instance() != nullptr;
}

bool IsTwoAiBattle() {
    return Voru::Core::Rule::PlayModeController::playMode == Voru::Core::Rule::PlayMode::TwoAiBattle;
}

// Turns a ball number into a pointer without ownership. A negative or too large index gives null,
// as does an empty slot, so callers test one pointer instead of checking ranges themselves.
template <class T>
T* At(std::vector<std::unique_ptr<T>>& list, int i) {
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)].get() : nullptr;
}

// Clears only the pocket flags; it does not move the ball. Callers place the ball first, then call
// this so that it counts as in play again. A pocketId of -1 stands for no pocket.
void BackOnTable(Voru::Core::Physics::BallListener& ball) {
    ball.ballIsOut = false;
    ball.IsInHoleing = false;
    ball.pocketId = -1;
}

// The rules hold their own state per ball, apart from the ball's flags, so a ball put back on the
// table needs both BackOnTable and this call. Null rules or an unknown id are ignored.
void ReOpenBallState(Voru::Core::Rule::BaseGameLogic* rules, int id) {
    if (rules != nullptr && id >= 0 && static_cast<size_t>(id) < rules->BallsState.size()) {
        rules->BallsState[static_cast<size_t>(id)].ReOpen();
    }
}

} // namespace

EightBallVoruGameManager::EightBallVoruGameManager() = default;

// The event lambdas capture this and the end-of-shot task keeps a raw pointer to it, so both must
// be gone before the members are destroyed.
EightBallVoruGameManager::~EightBallVoruGameManager() {
    UnsubscribePhysicsEvents();
    StopEndOfShotTask();
}

void EightBallVoruGameManager::Initialize(const std::vector<BallListener*>& sceneBalls) {
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::PlayModeController;
    BaseVoruGameManager::Initialize(sceneBalls);
    SubscribePhysicsEvents();
    // Replay and online matches get their first turn from the scripts.
    if (PlayModeController::playMode != PlayMode::Replay && !PlayModeController::isOnLine()) {
        // AlwaysMyTurn fixes the opening turn at 0; otherwise it is drawn at random.
        SetTurn(Voru::Core::Rule::BaseGameLogic::AlwaysMyTurn ? 0 : Engine::TimeSeededRandom().Next(0, 2));
    }
    LoadTableConfig();
    // Made before the balls are placed (their copies take the placement); initialised below.
    EnsurePhysicsPredictions();
    // Uses the simulators without null checks when there are live balls, so it cannot move above
    // EnsurePhysicsPredictions.
    InitBallObjects();
    using P = Voru::Core::Physics::PhysicsStaticParams;
    Voru::Core::Physics::Physics::Instance().CalculateDeviationParams(P::PerfectDeviationAngleBoundary,
                                                                      P::MaxDeviationAngleShot);
    // Writes the rack into the live balls, the views and the three simulators, which is why it
    // also needs the simulators to exist already.
    SetStartBallPositions();
    InitPhyParams();
    physicsPredictionManager_->Init();
    physicsPredictionTrajectory_->Init();
    // The evaluation simulator serves the guide line's pot check too: it is initialised
    // with or without opponents.
    physicsPredictionAi_->Init();
    InitAI();
    if (AiManager || AutoAimAI) {
        // Both AI objects share one parameter set, taken from the current AI level, and it is read
        // only when at least one of them exists.
        const Voru::Core::AI::AIParamModel params =
            Voru::Core::AI::AIParamHelper::GetParamModelByMatchIndex(Voru::Core::AI::AIParamHelper::CurrentAIModeLevel);
        if (AutoAimAI) {
            // Auto aim plays for player 0 and the opponent below is player 1. The id is set before
            // Init in both cases.
            AutoAimAI->PlayerId = 0;
            AutoAimAI->Init(true, params);
        }
        if (AiManager) {
            AiManager->PlayerId = 1;
            // Outside PlayerAI mode the opponent gets its player id here but no Init call.
            if (PlayModeController::playMode == PlayMode::PlayerAI) {
                if (GameManager* scene = GameManager::Instance(); scene != nullptr && scene->game) {
                    scene->game->SetAiTestPlayerSolid(false, false);
                }
                AiManager->Init(false, params);
            }
        }
    }
    GameManager* root = GameManager::Instance();
    if (root != nullptr && root->trajectoryManager != nullptr) {
        root->trajectoryManager->Init();
    }
    // Comes after the simulators have been initialised, because it writes the ball types into
    // their ball lists and into their rules.
    InitBallType();
    HookGuideLine();
}

// Sets heights, scales and parent offsets, then starts each live ball from its local position. The
// parent offsets go to the live balls and to all three simulators; the physics position is carried
// only to the match simulator's copies.
void EightBallVoruGameManager::InitBallObjects() {
    using P = Voru::Core::Physics::PhysicsStaticParams;
    GameManager* root = GameManager::Instance();
    const float3 rootPos = root != nullptr ? root->RootPos : float3{};
    for (BallVoru::Mechanics::Ball* view : ballViews) {
        if (view != nullptr) {
            view->Init();
        }
    }
    if (Engine::Transform* ballsRoot = root != nullptr ? root->GetBallsRoot() : nullptr) {
        const float3 p = ballsRoot->position();
        // Only the height changes: raised by one radius, a ball whose local height is 0 has its
        // centre one radius above the root and so rests on it. The x and z set in the scene are
        // kept.
        ballsRoot->SetPosition(float3{p.x, rootPos.y + P::BallRadius, p.z});
    }
    if (BallVoru::Mechanics::PhysicsManager* playback = GetPlayback()) {
        playback->transform().SetLocalPosition(float3{0.0f, P::BallRadius, 0.0f});
    }
    if (root != nullptr && root->trajectoryManager != nullptr) {
        root->trajectoryManager->transform().SetLocalPosition(float3{0.0f, 0.003f, 0.0f});
    }
    for (BallVoru::Mechanics::Ball* view : ballViews) {
        if (view != nullptr) {
            view->transform().SetLocalScale(float3{P::BallRadiusScale, P::BallRadiusScale, P::BallRadiusScale});
        }
    }
    // Two heights are used on purpose: live balls, match copies and AI copies sit at centre
    // height, while the trajectory copies lie 0.01 above the root.
    const float3 lifted = rootPos + float3{0.0f, P::BallRadius, 0.0f};
    const float3 onCloth = rootPos + float3{0.0f, 0.01f, 0.0f};
    if (PhysicsManager_ != nullptr) {
        const auto live = PhysicsManager_->GetBallsListener();
        for (size_t i = 0; i < live.size(); ++i) {
            BallListener& ball = *live[i];
            ball.parentPosition = lifted;
            const int id = static_cast<int>(i);
            if (BallListener* b = At(physicsPredictionAi_->ballsListener, id)) {
                b->parentPosition = lifted;
            }
            if (BallListener* b = At(physicsPredictionManager_->ballsListener, id)) {
                b->parentPosition = lifted;
            }
            if (BallListener* b = At(physicsPredictionTrajectory_->ballsListener, id)) {
                b->parentPosition = onCloth;
            }
            // The order matters: the live ball takes its local position, then runs Init, and only
            // afterwards is its physics position copied to the match simulator. Both therefore
            // start a match from the same value, including anything Init changed.
            ball.PhysicsPosition = ball.localPosition;
            ball.Init();
            if (BallListener* b = At(physicsPredictionManager_->ballsListener, id)) {
                b->PhysicsPosition = ball.PhysicsPosition;
                b->Init();
            }
        }
    }
    if (BallVoru::Mechanics::Ball* cue = ViewOf(0)) {
        if (Engine::Transform* marker = cue->transform().Find("QuadAreaMarker")) {
            // The marker hangs under the scaled cue ball, so the radius is divided by the scale to
            // get a local offset. With a radius of 0.03 and a scale of 0.06, for example, the
            // offset is -(0.5 - 0.001) = -0.499, which is 0.02994 below the centre in world units:
            // just inside the bottom of the ball.
            marker->SetLocalPosition(float3{0.0f, -(P::BallRadius / P::BallRadiusScale - 0.001f), 0.0f});
        }
    }
}

// Gives the guide line drawer a test for balls the current player should not aim at. The lambda
// captures nothing and finds the current game through the scene root.
void EightBallVoruGameManager::HookGuideLine() {
    GameManager* root = GameManager::Instance();
    if (root != nullptr && root->trajectoryManager != nullptr) {
        // Looked up at each call: the drawer outlives any one manager.
        root->trajectoryManager->FindException = [](int ballId) {
            GameManager* scene = GameManager::Instance();
            BaseVoruGameManager* game = scene != nullptr ? scene->game.get() : nullptr;
            auto* match = game != nullptr ? game->PhysicsPredictionManager() : nullptr;
            // With no game, no simulator or a ball number outside the list the answer is false,
            // meaning the ball is not treated as an exception.
            if (match == nullptr || ballId < 0 || static_cast<size_t>(ballId) >= match->ballsListener.size()) {
                return false;
            }
            // The drawer passes only a number; the ball handed to the rule check is the match
            // simulator's copy.
            return game->FindException(*match->ballsListener[static_cast<size_t>(ballId)]);
        };
    }
}

// Events and the delayed task are cut first, so that neither can reach the manager while the rest
// is taken down. The AI objects are handed over to Retire, which leaves both members empty, and
// OnUpdate then has nothing to run. The playback pointer is cleared last.
void EightBallVoruGameManager::OnDisable() {
    UnsubscribePhysicsEvents();
    StopEndOfShotTask();
    BaseVoruGameManager::OnDisable();
    Retire(std::move(AiManager));
    Retire(std::move(AutoAimAI));
    PhysicsManager_ = nullptr;
}

void EightBallVoruGameManager::OnUpdate(float /*deltaTime*/) {
    if (AiManager) {
        AiManager->Update();
    }
    if (AutoAimAI) {
        AutoAimAI->Update();
    }
}

// ---- Opponents -------------------------------------------------------------------------

void EightBallVoruGameManager::StartCalculateAi() {
    // HasCalculateAI keeps a second request from starting the same calculation again.
    if (AiManager && !AiManager->HasCalculateAI) {
        AiManager->CalculateAI();
    }
}

void EightBallVoruGameManager::AllowStartAiShot() {
    if (AiManager) {
        AiManager->StartAIShot();
    }
}

void EightBallVoruGameManager::StartCalculateAutoAim() {
    if (AutoAimAI) {
        AutoAimAI->CalculateAutoAim();
    }
}

void EightBallVoruGameManager::StartCalculateAiAndAutoAim() {
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::PlayModeController;
    const PlayMode mode = PlayModeController::playMode;
    // Whose turn comes next is asked of the match simulator. Without one the answer counts as no,
    // so the opponent calculates and auto aim does not.
    const bool myTurnNext = physicsPredictionManager_ && physicsPredictionManager_->MyTurnNext();
    if ((mode == PlayMode::PlayerAI || mode == PlayMode::AiOnline) && !myTurnNext) {
        StartCalculateAi();
    }
    // In a replay, or with the auto aim switch off, auto aim is left entirely alone: nothing is
    // calculated and an earlier result is not cleared.
    if (mode == PlayMode::Replay || !Voru::Core::Rule::BaseGameLogic::AutoAimSwitch) {
        return;
    }
    if (myTurnNext) {
        StartCalculateAutoAim();
    } else if (AutoAimAI) {
        // The next turn belongs to the other side, so a result from player 0's previous turn must
        // not stay on display or in use.
        AutoAimAI->ClearAutoAimResult();
    }
}

// Replaces the auto aim object with a fresh one. The old object is retired first, and the
// simulators are ensured before the new one is made, so this can be called without a full
// Initialize having created them.
void EightBallVoruGameManager::InitTutorialAutoAim() {
    Retire(std::move(AutoAimAI));
    EnsurePhysicsPredictions();
    AutoAimAI = MakeEightBallAI(true);
    AutoAimAI->PlayerId = 0;
    AutoAimAI->Init(true, Voru::Core::AI::AIParamHelper::GetParamModelByMatchIndex(
                              Voru::Core::AI::AIParamHelper::CurrentAIModeLevel));
}

// Views are found by ball number. Null is a normal answer, either for a number outside the list or
// for a slot without a view, and every caller here checks for it.
BallVoru::Mechanics::Ball* EightBallVoruGameManager::ViewOf(int ballId) const {
    if (ballId < 0 || static_cast<size_t>(ballId) >= ballViews.size()) {
        return nullptr;
    }
    return ballViews[static_cast<size_t>(ballId)];
}

void EightBallVoruGameManager::SetViewState(int ballId, BallVoru::Mechanics::BallState state) const {
    if (BallVoru::Mechanics::Ball* view = ViewOf(ballId)) {
        view->OnState(state);
    }
}

// ---- Physics events --------------------------------------------------------------------

void EightBallVoruGameManager::OnPhyBallHitBoundary(BallListener& ball, int boundaryId, bool inMove) {
    // The view and the script hear of the hit first and the rules second. The rules are told
    // whatever inMove is, since only the shared cushion handler tests it; the two handlers below
    // follow the same pattern.
    OnPhyBallHitCushion(ball, BallEventType::BallHitInBoundary, boundaryId, inMove);
    GameLogic->OnBallHitBoundary(ball, boundaryId);
}

void EightBallVoruGameManager::OnPhyBallHitInBoundary(BallListener& ball, int boundaryId, bool inMove) {
    OnPhyBallHitCushion(ball, BallEventType::BallHitInBoundary, boundaryId, inMove);
    GameLogic->OnBallHitInBoundary(ball, boundaryId);
}

void EightBallVoruGameManager::OnPhyBallHitCorner(BallListener& ball, int cornerId, bool inMove) {
    OnPhyBallHitCushion(ball, BallEventType::BallHitCorner, cornerId, inMove);
    GameLogic->OnBallHitCorner(ball, cornerId);
}

// Shared by the three cushion handlers, and does nothing for a hit outside a moving shot. The
// hitShapeId of -1 marks a cushion, as opposed to OnPhyBallHitBall, which stores the number of the
// ball that was hit.
void EightBallVoruGameManager::OnPhyBallHitCushion(BallListener& ball, BallEventType ctype, int id, bool inMove) {
    if (!inMove) {
        return;
    }
    SetViewState(ball.ID, BallVoru::Mechanics::BallState::HitBoard);
    ball.hitShapeId = -1;
    CallScript(lFuncOnPhyBallHitBoard, "lFuncOnPhyBallHitBoard", ball.ID, static_cast<int>(ctype), id);
}

// Changes the view and hitShapeId of the first ball only; hitBall is just read. Unlike a cushion
// hit, the rules are updated before the script is called, so the script can already see their
// result.
void EightBallVoruGameManager::OnPhyBallHitBall(BallListener& ball, BallListener& hitBall, bool inMove) {
    if (!inMove) {
        return;
    }
    SetViewState(ball.ID, BallVoru::Mechanics::BallState::HitBall);
    ball.hitShapeId = hitBall.ID;
    GameLogic->OnBallHitBall(ball, hitBall);
    CallScript(lFuncOnPhyBallHitBall, "lFuncOnPhyBallHitBall", ball.ID, hitBall.ID);
}

void EightBallVoruGameManager::OnPhyBallInPocket(BallListener& ball, PocketListener* pocket, bool inMove) {
    if (!inMove) {
        return;
    }
    SetViewState(ball.ID, BallVoru::Mechanics::BallState::EnterInPocket);
    // Starts as false and goes through the rules before the script gets it, so the script call has
    // to stay after OnBallInPocket.
    bool cueBallInPocket = false;
    // The script and the rules work with pocket numbers, so a missing pocket becomes -1 rather
    // than a null pointer.
    const int pocketId = pocket != nullptr ? pocket->id : -1;
    GameLogic->OnBallInPocket(ball, pocketId, cueBallInPocket);
    CallScript(lFuncOnPhyBallInPocket, "lFuncOnPhyBallInPocket", ball.ID, pocketId, cueBallInPocket);
}

// Position and velocities are not needed here: the handler only picks the view state. A ball
// already in a pocket keeps moving there as MoveInPocket, so it is not shown as rolling on the
// table.
void EightBallVoruGameManager::OnPhyBallMove(int ballId, float3 /*position*/, float3 /*velocity*/,
                                             float3 /*angularVelocity*/) {
    if (BallVoru::Mechanics::Ball* view = ViewOf(ballId)) {
        view->OnState(view->inPocket() ? BallVoru::Mechanics::BallState::MoveInPocket
                                       : BallVoru::Mechanics::BallState::Move);
    }
}

void EightBallVoruGameManager::OnPhySingleBallStop(int ballId, float3 /*position*/) {
    if (BallVoru::Mechanics::Ball* view = ViewOf(ballId)) {
        view->OnState(BallVoru::Mechanics::BallState::EndMove);
        // Resets the view's last hit to -2, a value distinct from -1 for a cushion and from ball
        // numbers, which start at 0.
        view->SetHitShapeId(-2);
    }
}

// The script gets the ball, the pocket number or -1, and a flag that is true only for ball 0, the
// cue ball. The view changes state even when there is no scene root.
void EightBallVoruGameManager::OnPlaybackBallExitPocket(BallListener& ball, PocketListener* pocket, bool /*inMove*/) {
    SetViewState(ball.ID, BallVoru::Mechanics::BallState::ExitFromPocket);
    if (SceneRootExists()) {
        CallScript(lFuncOnPlaybackBallExitPocket, "lFuncOnPlaybackBallExitPocket", ball.ID,
                   pocket != nullptr ? pocket->id : -1, ball.ID == 0);
    }
}

void EightBallVoruGameManager::OnResetBeforeShot() {
    CallScript(lFuncOnBeforeShot, "lFuncOnBeforeShot");
}

// Bound to the playback's OnStartShot event, so the script hears that the shot has been calculated
// before the balls are seen to stop.
void EightBallVoruGameManager::OnFinishedCalculateShot() {
    CallScript(lFuncOnFinishedCalculateShot, "lFuncOnFinishedCalculateShot");
}

void EightBallVoruGameManager::OnPlaybackStop() {
    if (SceneRootExists()) {
        CallScript(lFuncOnPlaybackStop, "lFuncOnPlaybackStop");
    }
}

void EightBallVoruGameManager::OnPlaybackPredictComplete() {
    if (SceneRootExists()) {
        CallScript(lFuncOnPlaybackPredictComplete, "lFuncOnPlaybackPredictComplete");
    }
}

// ---- Rack ------------------------------------------------------------------------------

void EightBallVoruGameManager::SetStartBallPositions() {
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::PlayModeController;
    // With manual start balls nothing is racked, and positions, order and rotations all stay as
    // they were set.
    if (NeedManualStartBalls) {
        return;
    }
    // The live balls decide how many there are; the views are counted only when there is no
    // playback.
    const int tableBalls = PhysicsManager_ != nullptr ? static_cast<int>(PhysicsManager_->GetBallsListener().size())
                                                      : static_cast<int>(ballViews.size());
    // Online matches and replays must show the same rack as their source, so the order and
    // rotations already held are used and nothing is drawn at random.
    if (!PlayModeController::isOnLine() && PlayModeController::playMode != PlayMode::Replay) {
        // Picks the plain shuffle when the mode has no rack order of its own and is ten-ball or
        // short of balls. With CommonBallCount 10, 16 balls on the table and 15 rack slots,
        // min(10, 16) = 10 is below 16, so objectBalls is min(10, 16, 16) - 1 = 9 and the numbers
        // 1 to 9 are shuffled.
        if (!OwnRackOrder() &&
            (PlayModeController::isTenBall() ||
             std::min(Voru::Core::Rule::BaseGameLogic::CommonBallCount, tableBalls) < RackSlotCount + 1)) {
            // The eight-ball rack needs all fifteen numbers: ten-ball (and any table with
            // fewer balls) racks its own.
            const int objectBalls =
                std::min({Voru::Core::Rule::BaseGameLogic::CommonBallCount, tableBalls, RackSlotCount + 1}) - 1;
            std::vector<int> order;
            for (int n = 1; n <= objectBalls; ++n) {
                order.push_back(n);
            }
            Shuffle(order);
            BallOrder = std::move(order);
        } else {
            BallOrder = GenerateRamdomBallArray();
        }
        BallEulerRot = GenerateRamdomBallEulerRotArray();
    }
    // Has to follow the choice of order and rotations above and precede the loop below, which
    // reads _positions and _quaternions.
    SetStartBallTriangleDataFromNetwork();
    SetBallPosition(0, TableDataController_->HeadSpot);
    SetBallRotation(0, quaternion::identity());
    // Slot 0 belongs to the cue ball, so rack entries count from 1 up to and including the size of
    // _delta. The second limit stops early on a small table: with 15 entries but 10 balls, the
    // last one placed is ball 9.
    for (int i = 1; static_cast<size_t>(i) <= _delta.size() && i < tableBalls; ++i) {
        SetBallPosition(i, _positions[static_cast<size_t>(i)]);
        SetBallRotation(i, _quaternions[static_cast<size_t>(i)]);
    }
}

void EightBallVoruGameManager::InitBallType() {
    // The base class goes first so that the types assigned afterwards are the ones that stand.
    BaseVoruGameManager::InitBallType();
    AssignBallTypes();
}

void EightBallVoruGameManager::AssignBallTypes() {
    using Voru::Core::Physics::BallType;
    using Voru::Core::Rule::BaseGameLogic;
    for (int i = 0; i < BaseGameLogic::BallCount; ++i) {
        // The number alone decides the type. With CommonBallCount 16 and BallCount 18, ball 0 is
        // the cue ball, 1 to 15 are common and 16 and 17 are barriers.
        const BallType type =
            i == 0 ? BallType::Cue : (i < BaseGameLogic::CommonBallCount ? BallType::Common : BallType::Barrier);
        if (BallVoru::Mechanics::Ball* view = ViewOf(i)) {
            view->SetBallType(type);
        }
        for (PhysicsPrediction::PhysicsPredictionBase* sim :
             {static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionManager_.get()),
              static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionAi_.get()),
              static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionTrajectory_)}) {
            if (sim == nullptr) {
                continue;
            }
            if (BallListener* b = At(sim->ballsListener, i)) {
                b->Type = type;
            }
            // The type is stored twice in a simulator, on the ball and in its rules' BallsState.
            // Both must agree, or a rule check could judge the same ball differently depending on
            // where it looks.
            if (sim->gameLogic && static_cast<size_t>(i) < sim->gameLogic->BallsState.size()) {
                sim->gameLogic->BallsState[static_cast<size_t>(i)].Type = type;
            }
        }
    }
}

void EightBallVoruGameManager::RefreshBallReflection() {
    for (BallVoru::Mechanics::Ball* view : ballViews) {
        if (view != nullptr) {
            view->RenderProbe();
        }
    }
}

// Gives both players the match simulator's balls, not the live ones. The table holds plain
// pointers owned by the simulator, and the vector behind the span lasts only until this method
// returns.
void EightBallVoruGameManager::UpdateActiveBalls() {
    if (!physicsPredictionManager_ || PlayerController_ == nullptr) {
        return;
    }
    std::vector<BallListener*> table;
    for (auto& b : physicsPredictionManager_->ballsListener) {
        table.push_back(b.get());
    }
    // Tells the players whether solids and stripes have been shared out yet.
    const bool hasType = GameLogic->GameState.playersHasBallType;
    for (auto* player : {PlayerController_->MainPlayer(), PlayerController_->OtherPlayer()}) {
        if (player != nullptr) {
            player->SetActiveBalls(std::span<BallListener* const>(table), hasType);
        }
    }
}

// ---- Turns and rounds ------------------------------------------------------------------

void EightBallVoruGameManager::CheckOnRoundStart(bool isFirstRound) {
    // The opening round has no earlier shot whose balls might need putting back, so it only sets
    // the turn counter.
    if (isFirstRound) {
        InitTurnCount();
    } else {
        CheckBallsNeedReset();
    }
}

void EightBallVoruGameManager::StartRound(bool isFirstRound) {
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::PlayModeController;
    // Comes before the opponent may shoot, because in later rounds it can put a ball back on the
    // table.
    CheckOnRoundStart(isFirstRound);
    const PlayMode mode = PlayModeController::playMode;
    const Voru::Core::Rule::PlayerGameData* other =
        PlayerController_ != nullptr ? PlayerController_->OtherPlayer() : nullptr;
    if ((mode == PlayMode::PlayerAI || mode == PlayMode::AiOnline) && other != nullptr && other->MyTurn) {
        // Only the first round starts the calculation here. In later rounds the opponent is just
        // allowed to shoot, so its calculation has to be started elsewhere, as
        // StartCalculateAiAndAutoAim does.
        if (isFirstRound) {
            StartCalculateAi();
        }
        AllowStartAiShot();
    }
    if (mode == PlayMode::PlayerAI || mode == PlayMode::TwoAiBattle) {
        SetRoundId(GameLogic->RoundId + 1);
    }
}

// The live rules and the match simulator's rules each have a round number. Change it through this
// method so that the two do not drift apart.
void EightBallVoruGameManager::SetRoundId(int id) {
    GameLogic->RoundId = id;
    if (physicsPredictionManager_ && physicsPredictionManager_->gameLogic) {
        physicsPredictionManager_->gameLogic->RoundId = id;
    }
}

// Like the round number, the turn count is held by both rule objects and must be set in both.
void EightBallVoruGameManager::InitTurnCount() {
    GameLogic->TurnCount = 1;
    if (physicsPredictionManager_ && physicsPredictionManager_->gameLogic) {
        physicsPredictionManager_->gameLogic->TurnCount = 1;
    }
}

// Answers true for a ball the player on turn should not aim at. Barrier and cue balls are always
// exceptions; the rest depends on whether types have been given out. For a player on solids, a
// solid ball gives false, while a striped ball and the black ball give true.
bool EightBallVoruGameManager::FindException(const BallListener& ball) {
    using H = Voru::Core::Rule::BallRuleHelper;
    if (H::isCueBall(ball) || H::isBarrierBall(ball)) {
        return true;
    }
    // While the table is open, either group may be played and only the black ball is an exception.
    if (!GameLogic->GameState.playersHasBallType) {
        return H::isBlackBall(ball);
    }
    const Voru::Core::Rule::PlayerGameData* player = nullptr;
    if (PlayerController_ != nullptr) {
        const auto* main = PlayerController_->MainPlayer();
        const auto* other = PlayerController_->OtherPlayer();
        // The main player is looked at first. If neither player has the turn the result is null,
        // and the ball is then not an exception.
        player = main != nullptr && main->MyTurn ? main : (other != nullptr && other->MyTurn ? other : nullptr);
    }
    if (player == nullptr) {
        return false;
    }
    // For a player who is on the black ball the test turns round: the black ball is the one target
    // and any other ball is an exception.
    if (player->IsBlack) {
        return !H::isBlackBall(ball);
    }
    if (H::isBlackBall(ball)) {
        return true;
    }
    if (H::isStripesBall(ball)) {
        return !player->IsStripes();
    }
    if (H::isSolidsBall(ball)) {
        return !player->IsSolids();
    }
    return false;
}

// Plays the aimed shot in the AI simulator and then looks at where the checked ball ended up. This
// overwrites that simulator's state, and the call runs the shot to its result before returning, so
// the answer is read directly from its balls.
bool EightBallVoruGameManager::CheckGuideLineBallInPocket(int checkBallId, int pocketId, float cuePivotLocalRotationY,
                                                          float cueVerticalLocalRotationX, float3 cueDisplacementPos) {
    using P = Voru::Core::Physics::PhysicsStaticParams;
    PhysicsPrediction::PhysicsPredictionAI* ai = physicsPredictionAi_.get();
    PhysicsPrediction::PhysicsPredictionManager* match = physicsPredictionManager_.get();
    if (ai == nullptr || match == nullptr || match->ballsListener.empty()) {
        return false;
    }
    // The angle arrives in degrees. A pivot rotation of 90 gives about 1.5708 radians, and so an
    // aim direction of about (0, 1).
    const float a = cuePivotLocalRotationY * 3.1415927f / 180.0f;
    // These two are filled for the call's sake; the pot check does not read them.
    int mine = 0;
    int other = 0;
    // The cue ball starts from its place in the match simulator, and the power is a fixed share of
    // the base force, so the answer does not depend on how hard the player will really hit. It
    // uses the same random seed as the coming shot.
    ai->EvaluateAI(1, match->ballsListener[0]->PhysicsPosition, P::GuideLinePowerRatio * P::BaseForceValue,
                   cueDisplacementPos.x * P::MaxRotatePower, cueVerticalLocalRotationX, 0.0f,
                   float2{std::cos(a), std::sin(a)}, 0.0f, mine, other, true,
                   Voru::Core::Physics::Physics::Instance().randSeedAfterShot, false);
    if (checkBallId < 0 || static_cast<size_t>(checkBallId) >= ai->ballsListener.size()) {
        return false;
    }
    const BallListener& ball = *ai->ballsListener[static_cast<size_t>(checkBallId)];
    // Being potted is not enough: the ball must have dropped into the very pocket the guide line
    // points at.
    return ball.ballIsOut && ball.pocketId == pocketId;
}

// ---- Ball resets -----------------------------------------------------------------------

void EightBallVoruGameManager::ResetBlackBall() {
    ResetBlackBallOf(8);
}

// Puts the given ball back in the match simulator when its rules ask for it. Battles between two
// AIs are left out, as is a ball number the simulator does not have.
void EightBallVoruGameManager::ResetBlackBallOf(int id) {
    PhysicsPrediction::PhysicsPredictionManager* match = physicsPredictionManager_.get();
    BallListener* black = match != nullptr ? At(match->ballsListener, id) : nullptr;
    if (IsTwoAiBattle() || black == nullptr) {
        return;
    }
    const bool reset = match->gameState().ResetBlackBall;
    // The playback manager does the placing, but the ball and the list of balls on the table both
    // belong to the match simulator. It is called with the flag either way; only the clearing
    // below depends on it.
    if (BallVoru::Mechanics::PhysicsManager* pm = GetPlayback()) {
        pm->ResetBlackBall(reset, *black, match->NotInHoleBallsList, float3{});
    }
    if (reset) {
        BackOnTable(*black);
        ReOpenBallState(match->gameLogic.get(), id);
    }
}

void EightBallVoruGameManager::CheckBallsNeedReset() {
    using BallVoru::Mechanics::BallState;
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::PlayModeController;
    for (BallVoru::Mechanics::Ball* view : ballViews) {
        if (view != nullptr && !view->inSpace() && !view->inPocket()) {
            view->OnState(BallState::ExitFromPocket);
        }
    }
    // Online and in replays the method ends here, as it does when the rules did not ask for a
    // reset.
    if (PlayModeController::isOnLine() || PlayModeController::playMode == PlayMode::Replay ||
        !GameLogic->GameState.ResetBlackBall) {
        return;
    }
    // The ball that comes back is 9 in nine-ball and 8 in other modes.
    const int k = PlayModeController::isNineBall() ? 9 : 8;
    BallVoru::Mechanics::PhysicsManager* pm = GetPlayback();
    BallListener* ball = pm != nullptr ? At(pm->ballsListener, k) : nullptr;
    if (ball == nullptr) {
        return;
    }
    // Here the live ball is placed among the live balls on the table; the simulator's copy follows
    // further down.
    pm->ResetBlackBall(true, *ball, pm->NotInHoleBallsList, float3{});
    // The exit event needs the pocket the ball was in, so it has to be raised before the pointer
    // is cleared.
    pm->CallOnBallExitFromPocket(*ball, ball->pocket, true);
    ball->pocket = nullptr;
    if (BallVoru::Mechanics::Ball* view = ViewOf(k)) {
        view->transform().SetLocalRotation(ball->rot);
        view->OnState(BallState::ExitFromPocket);
        view->SetPocketId(-1);
    }
    ball->pocketId = -1;
    PhysicsPrediction::PhysicsPredictionManager* match = physicsPredictionManager_.get();
    if (BallListener* copy = match != nullptr ? At(match->ballsListener, k) : nullptr) {
        // The copy takes the finished position of the live ball instead of being placed on its
        // own, so the next shot is calculated from what is seen on the table.
        copy->PhysicsPosition = ball->PhysicsPosition;
        BackOnTable(*copy);
        ReOpenBallState(match->gameLogic.get(), k);
    }
}

// Hands the pocket settings to the live, match and trajectory rules. The parse result is thrown
// away, as the call is made only for its checking.
void EightBallVoruGameManager::SetFourPocket(const std::vector<std::string>& pocketInfo) {
    // Read once first, so that a bad entry leaves every rule object as it was.
    (void)Voru::Core::Rule::BaseGameLogic::ParseScriptIntegers(pocketInfo, "SetFourPocket");
    GameLogic->SetFourPocket(pocketInfo);
    if (physicsPredictionManager_ && physicsPredictionManager_->gameLogic) {
        physicsPredictionManager_->gameLogic->SetFourPocket(pocketInfo);
    }
    if (physicsPredictionTrajectory_ != nullptr && physicsPredictionTrajectory_->gameLogic) {
        physicsPredictionTrajectory_->gameLogic->SetFourPocket(pocketInfo);
    }
}

// Brings back the balls listed in ballInLockPocket, in the match simulator only. Nothing happens
// unless LockPocketIndex has entries.
void EightBallVoruGameManager::ResetBlackFourPocketBall() {
    PhysicsPrediction::PhysicsPredictionManager* match = physicsPredictionManager_.get();
    if (IsTwoAiBattle() || match == nullptr || !match->gameLogic || match->gameLogic->LockPocketIndex.empty()) {
        return;
    }
    auto& rules = *match->gameLogic;
    for (const int b : rules.ballInLockPocket) {
        // Number 0 is the cue ball and is never brought back here; zero, negative and unknown
        // numbers are skipped.
        BallListener* ball = b > 0 ? At(match->ballsListener, b) : nullptr;
        if (ball == nullptr) {
            continue;
        }
        if (BallVoru::Mechanics::PhysicsManager* pm = GetPlayback()) {
            pm->ResetBlackBall(true, *ball, match->NotInHoleBallsList, float3{});
        }
        BackOnTable(*ball);
        match->NotInHoleBallsList.push_back(ball);
        // The returned ball was added at the end, so the list is put back in order of number. If
        // it held 0, 3, 9 and ball 5 returns, it goes from 0, 3, 9, 5 to 0, 3, 5, 9.
        std::stable_sort(match->NotInHoleBallsList.begin(), match->NotInHoleBallsList.end(),
                         [](const BallListener* x, const BallListener* y) { return x->ID < y->ID; });
        ReOpenBallState(&rules, b);
    }
    // Emptied after the loop, which walks this list, so that a later call does not bring the same
    // balls back again.
    rules.ballInLockPocket.clear();
}

// The one place that sets a ball's local position in the live ball, the three simulators and the
// view together. Each of them may be missing, and an index outside a list is skipped for that list
// alone.
void EightBallVoruGameManager::SetBallPosition(int i, float3 p) {
    BallListener* live =
        PhysicsManager_ != nullptr && i >= 0 && static_cast<size_t>(i) < PhysicsManager_->GetBallsListener().size()
            ? PhysicsManager_->GetBallsListener()[static_cast<size_t>(i)]
            : nullptr;
    if (live != nullptr) {
        live->localPosition = p;
    }
    for (PhysicsPrediction::PhysicsPredictionBase* sim :
         {static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionManager_.get()),
          static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionTrajectory_),
          static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionAi_.get())}) {
        if (BallListener* b = sim != nullptr ? At(sim->ballsListener, i) : nullptr) {
            b->localPosition = p;
        }
    }
    if (BallVoru::Mechanics::Ball* view = ViewOf(i)) {
        view->SetLocalPosition(p);
    } else if (live != nullptr) {
        // Without a view the live ball takes the position itself, truncated as a view would.
        live->PhysicsPosition = Voru::Core::Physics::MathHelper::FloatTruncation(
            p, Voru::Core::Physics::PhysicsStaticParams::PhysicsVersion);
    }
}

// The live ball and the match copy take the rotation in both rot and localRotation, whereas the
// trajectory and AI copies take localRotation only. The view gets it as a world rotation.
void EightBallVoruGameManager::SetBallRotation(int i, quaternion q) {
    if (PhysicsManager_ != nullptr && i >= 0 && static_cast<size_t>(i) < PhysicsManager_->GetBallsListener().size()) {
        BallListener& live = *PhysicsManager_->GetBallsListener()[static_cast<size_t>(i)];
        live.rot = q;
        live.localRotation = q;
    }
    if (BallListener* b = physicsPredictionManager_ ? At(physicsPredictionManager_->ballsListener, i) : nullptr) {
        b->localRotation = q;
        b->rot = q;
    }
    if (BallListener* b =
            physicsPredictionTrajectory_ != nullptr ? At(physicsPredictionTrajectory_->ballsListener, i) : nullptr) {
        b->localRotation = q;
    }
    if (BallListener* b = physicsPredictionAi_ ? At(physicsPredictionAi_->ballsListener, i) : nullptr) {
        b->localRotation = q;
    }
    if (BallVoru::Mechanics::Ball* view = ViewOf(i)) {
        view->transform().SetRotation(q);
    }
}

void EightBallVoruGameManager::SetBallPositionForLogData(const PhyLogInfo& info, bool needInit, bool needSetState,
                                                         bool needSetRot) {
    constexpr int LoggedBalls = 16;
    const int ballCount = PhysicsManager_ != nullptr ? static_cast<int>(PhysicsManager_->GetBallsListener().size())
                                                     : static_cast<int>(ballViews.size());
    // Highest number a log entry may use: 15 on a full table, 9 with ten balls, and -1 with none,
    // in which case any entry is refused.
    const int maxId = std::min(LoggedBalls, ballCount) - 1;
    auto finite = [](float v) { return std::isfinite(v); };
    // All entries are checked before the first ball is moved, so an exception leaves the table as
    // it was. Finiteness matters because a NaN or infinite value would spread through the physics
    // from there.
    for (size_t e = 0; e < info.ballList.size(); ++e) {
        const PhyLogBallInfo& entry = info.ballList[e];
        if (entry.ID < 0 || entry.ID > maxId || static_cast<size_t>(entry.ID) >= _positions.size()) {
            throw std::out_of_range("ballList[" + std::to_string(e) + "]: ID " + std::to_string(entry.ID) +
                                    " is not a ball of this table (0.." + std::to_string(maxId) + ")");
        }
        const auto& r = entry.rot.value;
        if (!finite(entry.pos.x) || !finite(entry.pos.z) || !finite(r.x) || !finite(r.y) || !finite(r.z) ||
            !finite(r.w)) {
            throw std::out_of_range("ballList[" + std::to_string(e) + "] (ID " + std::to_string(entry.ID) +
                                    "): position or rotation is not finite");
        }
    }
    // Marks which balls the log mentions; the others are taken off the table below. If a number
    // appears twice, the later entry wins.
    std::vector<bool> present(LoggedBalls, false);
    for (const PhyLogBallInfo& entry : info.ballList) {
        present[static_cast<size_t>(entry.ID)] = true;
        // The logged height is dropped, since local positions lie on the plane y = 0.
        const float3 p{entry.pos.x, 0.0f, entry.pos.z};
        _positions[static_cast<size_t>(entry.ID)] = p;
        SetBallPosition(entry.ID, p);
        const auto& r = entry.rot.value;
        SetBallRotation(entry.ID, needSetRot ? quaternion{r.x, r.y, r.z, r.w} : quaternion::identity());
    }
    PhysicsPrediction::PhysicsPredictionManager* match = physicsPredictionManager_.get();
    // Restarts the live balls from their new local positions and passes the result to the match
    // copies, with the copy made after the live Init as in InitBallObjects.
    if (needInit && PhysicsManager_ != nullptr) {
        const auto live = PhysicsManager_->GetBallsListener();
        for (size_t i = 0; i < live.size(); ++i) {
            live[i]->PhysicsPosition = live[i]->localPosition;
            live[i]->Init();
            if (BallListener* copy = match != nullptr ? At(match->ballsListener, static_cast<int>(i)) : nullptr) {
                copy->PhysicsPosition = live[i]->PhysicsPosition;
                copy->Init();
            }
        }
    }
    // Runs over all 16 loggable numbers, including those the log left out. A number without a view
    // is skipped entirely, state changes included.
    for (int i = 0; i < LoggedBalls; ++i) {
        BallVoru::Mechanics::Ball* view = ViewOf(i);
        if (view == nullptr) {
            continue;
        }
        BallListener* live = view->listener;
        BallListener* copy = match != nullptr ? At(match->ballsListener, i) : nullptr;
        // Takes the ball out of the engine's own physics, kinematic and without a collider, so
        // that only the playback moves it. Used for balls on the table as well as absent ones;
        // just the inPocket flag differs.
        auto park = [view](bool inPocket) {
            view->SetInPocket(inPocket);
            view->SetPocketId(-1);
            view->SetHitShapeId(-2);
            if (view->rigidbody != nullptr) {
                view->rigidbody->isKinematic = true;
            }
            if (view->ballCollider != nullptr) {
                view->ballCollider->SetEnabled(false);
            }
        };
        // A ball in the log is already in place. When asked, its leftovers from an earlier shot
        // are cleared too: pocket, flags, speed and spin.
        if (present[static_cast<size_t>(i)]) {
            if (!needSetState) {
                continue;
            }
            if (live != nullptr) {
                live->pocket = nullptr;
                live->ballIsOut = live->IsInHoleing = live->pengb = false;
                live->v = live->w = float3{};
            }
            park(false);
            if (copy != nullptr) {
                copy->pocket = nullptr;
                copy->ballIsOut = copy->IsInHoleing = false;
                copy->v = copy->w = float3{};
                copy->PhysicsPosition = _positions[static_cast<size_t>(i)];
            }
            continue;
        }
        // An absent ball's view is moved far away from the table rather than being destroyed, so
        // it can be used again by a later log.
        view->SetLocalPosition(float3{10000.0f, 10000.0f, 10000.0f});
        if (i != 0) {
            // The cue ball is never taken out of the simulators.
            RemoveBall(i);
            if (BallVoru::Mechanics::PhysicsManager* pm = GetPlayback()) {
                // The playback's list of balls on the table is cleaned as well, otherwise an
                // absent ball would still count as being there.
                std::erase_if(pm->NotInHoleBallsList, [i](const BallListener* b) { return b->ID == i; });
            }
        }
        // An absent cue ball is marked as out like any other, although it stays in the simulators.
        if (needSetState) {
            if (live != nullptr) {
                live->ballIsOut = live->IsInHoleing = true;
                live->v = live->w = float3{};
            }
            park(true);
            if (copy != nullptr) {
                copy->ballIsOut = copy->IsInHoleing = true;
                copy->v = copy->w = float3{};
            }
        }
    }
}

// ---- Rule variants ---------------------------------------------------------------------

template <class F>
void EightBallVoruGameManager::ForEachEightBallRules(F&& f) {
    using Voru::Core::Rule::EightBallGameLogic;
    // Collects the live rules and those of the three simulators. Null entries are allowed, because
    // dynamic_cast turns them into null again and the loop skips them, just as it skips rules of
    // another kind.
    std::vector<Voru::Core::Rule::BaseGameLogic*> all{GameLogic.get()};
    for (PhysicsPrediction::PhysicsPredictionBase* sim :
         {static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionManager_.get()),
          static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionAi_.get()),
          static_cast<PhysicsPrediction::PhysicsPredictionBase*>(physicsPredictionTrajectory_)}) {
        all.push_back(sim != nullptr ? sim->gameLogic.get() : nullptr);
    }
    for (Voru::Core::Rule::BaseGameLogic* rules : all) {
        if (auto* eight = dynamic_cast<EightBallGameLogic*>(rules)) {
            f(*eight);
        }
    }
}

// Like the setters below, this reaches each eight-ball rules object, so that predicted shots are
// judged by the same variant as the real one.
void EightBallVoruGameManager::SetFoulBlackMode(int mode) {
    ForEachEightBallRules([mode](auto& r) { r.IsFoulBlackEndGame = mode; });
}

void EightBallVoruGameManager::SetBlackFirstInHoleMode(int mode) {
    ForEachEightBallRules([mode](auto& r) { r.IsBlackFirstInHoleFoul = mode; });
}

void EightBallVoruGameManager::SetSkillShotEndGame(bool isSkill) {
    ForEachEightBallRules([isSkill](auto& r) { r.SetBlackSkillShotEndGame(isSkill); });
}

void EightBallVoruGameManager::SetSkillShotBallType(bool isAll, int ballId) {
    ForEachEightBallRules([isAll, ballId](auto& r) { r.SetSkillShotBallType(isAll, ballId); });
}

void EightBallVoruGameManager::SetShotType(const std::vector<std::string>& typesInfo) {
    // Capturing by reference is fine here because the visitor has finished before the method
    // returns.
    ForEachEightBallRules([&typesInfo](auto& r) { r.SetShotType(typesInfo); });
}

// ---- End of shot -----------------------------------------------------------------------

void EightBallVoruGameManager::OnPhyAllBallStop() {
    // A wait still running from an earlier stop is ended first, so that two stops in a row lead to
    // one script call and not two.
    StopEndOfShotTask();
    GameManager* root = GameManager::Instance();
    if (root == nullptr) {
        return;
    }
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::PlayModeController;
    if (PlayModeController::playMode == PlayMode::OnLine) {
        // No wait: the call is made as the task would start, and nothing follows it (the
        // script may end the match, and this manager with it).
        CallScript(lFuncOnPhyAllBallStop, "lFuncOnPhyAllBallStop");
        return;
    }
    // The handle is kept so that the wait can be cancelled when the manager is disabled, destroyed
    // or told of another stop.
    endOfShotTask_ = root->StartCoroutine(WaitAndTellAllBallStop(this));
}

Engine::Routine EightBallVoruGameManager::WaitAndTellAllBallStop(EightBallVoruGameManager* self) {
    // The manager stops this task before it goes, so self is alive whenever it resumes.
    co_await Engine::WaitForSeconds{Voru::Core::Rule::GameRuleStaticParams::afterDelay};
    // Cleared before the script is called: if the script causes StopEndOfShotTask to run, it finds
    // no handle and does not try to stop the task it is running inside.
    self->endOfShotTask_ = {};
    if (SceneRootExists()) {
        CallScript(self->lFuncOnPhyAllBallStop, "lFuncOnPhyAllBallStop");
    }
}

void EightBallVoruGameManager::StopEndOfShotTask() {
    // The member is emptied before the stop request, so it never keeps the handle of a task that
    // has ended.
    const Engine::Coroutine task = endOfShotTask_;
    endOfShotTask_ = {};
    // Without a scene root its tasks are gone already; a stale handle matches no task.
    if (task && SceneRootExists()) {
        GameManager::Instance()->StopCoroutine(task);
    }
}

// ---- Starting the ball animation -------------------------------------------------------

void EightBallVoruGameManager::ResetViewsForShot() {
    // Every view, the cue ball's included, is first put into SetState, and only then is the cue
    // ball set moving. In the other order its StartMove would be overwritten.
    for (size_t i = 0; i < ballViews.size(); ++i) {
        SetViewState(static_cast<int>(i), BallVoru::Mechanics::BallState::SetState);
    }
    SetViewState(0, BallVoru::Mechanics::BallState::StartMove);
    GameLogic->ResetState();
}

void EightBallVoruGameManager::StartPhyAnimation() {
    // The views and the rules' shot state must be reset before the animation starts, because its
    // events soon write into both.
    ResetViewsForShot();
    if (BallVoru::Mechanics::PhysicsManager* pm = GetPlayback()) {
        pm->StartPhyBallAnimation();
    }
}

void EightBallVoruGameManager::PlayBackPhyAnimation(float totalTime) {
    ResetViewsForShot();
    if (BallVoru::Mechanics::PhysicsManager* pm = GetPlayback()) {
        pm->StartPlaybackPhyBallAnimation(totalTime);
    }
}

// ---- Subscriptions ---------------------------------------------------------------------

void EightBallVoruGameManager::SubscribePhysicsEvents() {
    // Ends any earlier subscription, so calling this twice does not deliver each event twice.
    UnsubscribePhysicsEvents();
    BallVoru::Mechanics::PhysicsManager* pm = GetPlayback();
    if (pm == nullptr) {
        return;
    }
    // Remembers which manager the tokens belong to; unsubscribing goes through this and not
    // through GetPlayback, whose answer may have changed by then.
    subscribedTo_ = pm;
    // Tokens are stored purely by position. The thirteen events must appear in the same order here
    // and in UnsubscribePhysicsEvents, so a new event has to be added at the same place in both,
    // and tokens_ needs room for it.
    size_t n = 0;
    tokens_[n++] =
        pm->OnBallMove.Subscribe([this](int id, float3 p, float3 v, float3 w) { OnPhyBallMove(id, p, v, w); });
    tokens_[n++] = pm->OnBallSleep.Subscribe([this](int id, float3 p) { OnPhySingleBallStop(id, p); });
    tokens_[n++] = pm->OnBeforeShot.Subscribe([this] { OnResetBeforeShot(); });
    tokens_[n++] = pm->OnStartShot.Subscribe([this] { OnFinishedCalculateShot(); });
    tokens_[n++] = pm->OnEndShot.Subscribe([this] { OnPhyAllBallStop(); });
    tokens_[n++] =
        pm->OnBallHitBall.Subscribe([this](BallListener& a, BallListener& b, bool m) { OnPhyBallHitBall(a, b, m); });
    tokens_[n++] =
        pm->OnBallHitBoundary.Subscribe([this](BallListener& b, int id, bool m) { OnPhyBallHitBoundary(b, id, m); });
    tokens_[n++] = pm->OnBallHitInBoundary.Subscribe(
        [this](BallListener& b, int id, bool m) { OnPhyBallHitInBoundary(b, id, m); });
    tokens_[n++] =
        pm->OnBallHitCorner.Subscribe([this](BallListener& b, int id, bool m) { OnPhyBallHitCorner(b, id, m); });
    tokens_[n++] = pm->OnPlaybackEnd.Subscribe([this] { OnPlaybackStop(); });
    tokens_[n++] = pm->OnPlaybackBallExitPocket.Subscribe(
        [this](BallListener& b, PocketListener* p, bool m) { OnPlaybackBallExitPocket(b, p, m); });
    tokens_[n++] = pm->OnPredictEnd.Subscribe([this] { OnPlaybackPredictComplete(); });
    tokens_[n++] = pm->OnBallHitPocket.Subscribe(
        [this](BallListener& b, PocketListener* p, bool m) { OnPhyBallInPocket(b, p, m); });
}

bool EightBallVoruGameManager::IsSubscribed() const {
    return subscribedTo_.Get() != nullptr;
}

void EightBallVoruGameManager::UnsubscribePhysicsEvents() {
    BallVoru::Mechanics::PhysicsManager* pm = subscribedTo_.Get();
    // Forgotten at once, so that IsSubscribed is false from here on and a second call returns
    // early.
    subscribedTo_ = {};
    if (pm == nullptr) {
        return;
    }
    size_t n = 0;
    pm->OnBallMove.Unsubscribe(tokens_[n++]);
    pm->OnBallSleep.Unsubscribe(tokens_[n++]);
    pm->OnBeforeShot.Unsubscribe(tokens_[n++]);
    pm->OnStartShot.Unsubscribe(tokens_[n++]);
    pm->OnEndShot.Unsubscribe(tokens_[n++]);
    pm->OnBallHitBall.Unsubscribe(tokens_[n++]);
    pm->OnBallHitBoundary.Unsubscribe(tokens_[n++]);
    pm->OnBallHitInBoundary.Unsubscribe(tokens_[n++]);
    pm->OnBallHitCorner.Unsubscribe(tokens_[n++]);
    pm->OnPlaybackEnd.Unsubscribe(tokens_[n++]);
    pm->OnPlaybackBallExitPocket.Unsubscribe(tokens_[n++]);
    pm->OnPredictEnd.Unsubscribe(tokens_[n++]);
    pm->OnBallHitPocket.Unsubscribe(tokens_[n++]);
    // Old tokens are wiped so that none can be mistaken for a current subscription.
    tokens_.fill(0);
}
