#include "match/EightBallVoruGameManager.h"

#include <exception>
#include <string>

#include "match/GameManager.h"
#include "match/TrajectoryManager.h"
#include <cmath>

#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "rules/BallRuleHelper.h"
#include "rules/PlayerGameData.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "platform/engine/Debug.h"
#include "playback/Ball.h"
#include "playback/PhysicsManager.h"
#include "rules/GameRuleStaticParams.h"
#include "rules/PlayModeController.h"

namespace {

// A script callback, called on a copy (the script may replace the field while it runs);
// its errors are logged, so a failing script cannot break the playback update.
template <class F, class... A>
void CallScript(const F& field, const char* name, const A&... args) {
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

bool SceneRootExists() {
    return GameManager::Instance() != nullptr;
}

} // namespace

EightBallVoruGameManager::EightBallVoruGameManager() = default;

EightBallVoruGameManager::~EightBallVoruGameManager() {
    UnsubscribePhysicsEvents();
    StopEndOfShotTask();
}

void EightBallVoruGameManager::Initialize(const std::vector<BallListener*>& sceneBalls) {
    BaseVoruGameManager::Initialize(sceneBalls);
    SubscribePhysicsEvents();
    GameManager* root = GameManager::Instance();
    if (root != nullptr && root->trajectoryManager != nullptr) {
        // Looked up at each call: the drawer outlives any one manager.
        root->trajectoryManager->FindException = [](int ballId) {
            GameManager* scene = GameManager::Instance();
            BaseVoruGameManager* game = scene != nullptr ? scene->game.get() : nullptr;
            auto* match = game != nullptr ? game->PhysicsPredictionManager() : nullptr;
            if (match == nullptr || ballId < 0 || static_cast<size_t>(ballId) >= match->ballsListener.size()) {
                return false;
            }
            return game->FindException(*match->ballsListener[static_cast<size_t>(ballId)]);
        };
    }
}

void EightBallVoruGameManager::OnDisable() {
    UnsubscribePhysicsEvents();
    StopEndOfShotTask();
    BaseVoruGameManager::OnDisable();
}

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

void EightBallVoruGameManager::OnPhyBallHitCushion(BallListener& ball, BallEventType ctype, int id, bool inMove) {
    if (!inMove) {
        return;
    }
    SetViewState(ball.ID, BallVoru::Mechanics::BallState::HitBoard);
    ball.hitShapeId = -1;
    CallScript(lFuncOnPhyBallHitBoard, "lFuncOnPhyBallHitBoard", ball.ID, static_cast<int>(ctype), id);
}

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
    bool cueBallInPocket = false;
    const int pocketId = pocket != nullptr ? pocket->id : -1;
    GameLogic->OnBallInPocket(ball, pocketId, cueBallInPocket);
    CallScript(lFuncOnPhyBallInPocket, "lFuncOnPhyBallInPocket", ball.ID, pocketId, cueBallInPocket);
}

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
        view->SetHitShapeId(-2);
    }
}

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

// ---- Turns and rounds ------------------------------------------------------------------

void EightBallVoruGameManager::CheckOnRoundStart(bool isFirstRound) {
    if (isFirstRound) {
        InitTurnCount();
    }
}

void EightBallVoruGameManager::StartRound(bool isFirstRound) {
    using Voru::Core::Rule::PlayMode;
    using Voru::Core::Rule::PlayModeController;
    CheckOnRoundStart(isFirstRound);
    const PlayMode mode = PlayModeController::playMode;
    const Voru::Core::Rule::PlayerGameData* other =
        PlayerController_ != nullptr ? PlayerController_->OtherPlayer() : nullptr;
    if ((mode == PlayMode::PlayerAI || mode == PlayMode::AiOnline) && other != nullptr && other->MyTurn) {
        if (isFirstRound) {
            StartCalculateAi();
        }
        AllowStartAiShot();
    }
    if (mode == PlayMode::PlayerAI || mode == PlayMode::TwoAiBattle) {
        SetRoundId(GameLogic->RoundId + 1);
    }
}

void EightBallVoruGameManager::SetRoundId(int id) {
    GameLogic->RoundId = id;
    if (physicsPredictionManager_ && physicsPredictionManager_->gameLogic) {
        physicsPredictionManager_->gameLogic->RoundId = id;
    }
}

void EightBallVoruGameManager::InitTurnCount() {
    GameLogic->TurnCount = 1;
    if (physicsPredictionManager_ && physicsPredictionManager_->gameLogic) {
        physicsPredictionManager_->gameLogic->TurnCount = 1;
    }
}

bool EightBallVoruGameManager::FindException(const BallListener& ball) {
    using H = Voru::Core::Rule::BallRuleHelper;
    if (H::isCueBall(ball) || H::isBarrierBall(ball)) {
        return true;
    }
    if (!GameLogic->GameState.playersHasBallType) {
        return H::isBlackBall(ball);
    }
    const Voru::Core::Rule::PlayerGameData* player = nullptr;
    if (PlayerController_ != nullptr) {
        const auto* main = PlayerController_->MainPlayer();
        const auto* other = PlayerController_->OtherPlayer();
        player = main != nullptr && main->MyTurn ? main : (other != nullptr && other->MyTurn ? other : nullptr);
    }
    if (player == nullptr) {
        return false;
    }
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

bool EightBallVoruGameManager::CheckGuideLineBallInPocket(int checkBallId, int pocketId,
                                                          float cuePivotLocalRotationY,
                                                          float cueVerticalLocalRotationX, float3 cueDisplacementPos) {
    using P = Voru::Core::Physics::PhysicsStaticParams;
    PhysicsPrediction::PhysicsPredictionAI* ai = physicsPredictionAi_.get();
    PhysicsPrediction::PhysicsPredictionManager* match = physicsPredictionManager_.get();
    if (ai == nullptr || match == nullptr || match->ballsListener.empty()) {
        return false;
    }
    const float a = cuePivotLocalRotationY * 3.1415927f / 180.0f;
    int mine = 0;
    int other = 0;
    ai->EvaluateAI(1, match->ballsListener[0]->PhysicsPosition, P::GuideLinePowerRatio * P::BaseForceValue,
                   cueDisplacementPos.x * P::MaxRotatePower, cueVerticalLocalRotationX, 0.0f,
                   float2{std::cos(a), std::sin(a)}, 0.0f, mine, other, true,
                   Voru::Core::Physics::Physics::Instance().randSeedAfterShot, false);
    if (checkBallId < 0 || static_cast<size_t>(checkBallId) >= ai->ballsListener.size()) {
        return false;
    }
    const BallListener& ball = *ai->ballsListener[static_cast<size_t>(checkBallId)];
    return ball.ballIsOut && ball.pocketId == pocketId;
}

// ---- End of shot -----------------------------------------------------------------------

void EightBallVoruGameManager::OnPhyAllBallStop() {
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
    endOfShotTask_ = root->StartCoroutine(WaitAndTellAllBallStop(this));
}

Engine::Routine EightBallVoruGameManager::WaitAndTellAllBallStop(EightBallVoruGameManager* self) {
    // The manager stops this task before it goes, so self is alive whenever it resumes.
    co_await Engine::WaitForSeconds{Voru::Core::Rule::GameRuleStaticParams::afterDelay};
    self->endOfShotTask_ = {};
    if (SceneRootExists()) {
        CallScript(self->lFuncOnPhyAllBallStop, "lFuncOnPhyAllBallStop");
    }
}

void EightBallVoruGameManager::StopEndOfShotTask() {
    const Engine::Coroutine task = endOfShotTask_;
    endOfShotTask_ = {};
    // Without a scene root its tasks are gone already; a stale handle matches no task.
    if (task && SceneRootExists()) {
        GameManager::Instance()->StopCoroutine(task);
    }
}

// ---- Starting the ball animation -------------------------------------------------------

void EightBallVoruGameManager::ResetViewsForShot() {
    for (size_t i = 0; i < ballViews.size(); ++i) {
        SetViewState(static_cast<int>(i), BallVoru::Mechanics::BallState::SetState);
    }
    SetViewState(0, BallVoru::Mechanics::BallState::StartMove);
    GameLogic->ResetState();
}

void EightBallVoruGameManager::StartPhyAnimation() {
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
    UnsubscribePhysicsEvents();
    BallVoru::Mechanics::PhysicsManager* pm = GetPlayback();
    if (pm == nullptr) {
        return;
    }
    subscribedTo_ = pm;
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
    tokens_.fill(0);
}
