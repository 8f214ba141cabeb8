#include "match/EightBallVoruGameManager.h"

#include "playback/PhysicsManager.h"

EightBallVoruGameManager::EightBallVoruGameManager() = default;

EightBallVoruGameManager::~EightBallVoruGameManager() {
    UnsubscribePhysicsEvents();
}

void EightBallVoruGameManager::Initialize(const std::vector<BallListener*>& sceneBalls) {
    BaseVoruGameManager::Initialize(sceneBalls);
    SubscribePhysicsEvents();
}

void EightBallVoruGameManager::OnDisable() {
    UnsubscribePhysicsEvents();
    BaseVoruGameManager::OnDisable();
}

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

void EightBallVoruGameManager::UnsubscribePhysicsEvents() {
    BallVoru::Mechanics::PhysicsManager* pm = subscribedTo_;
    if (pm == nullptr) {
        return;
    }
    subscribedTo_ = nullptr;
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
