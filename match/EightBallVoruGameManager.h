#pragma once

// The match manager of every mode but the two-computer test match: it routes the
// playback component's events to its handlers. The subscriptions are removed when the
// manager is disabled or destroyed, so an event raised afterwards reaches nothing.

#include <array>
#include <cstdint>

#include "match/BaseVoruGameManager.h"
#include "platform/engine/Object.h"
#include "playback/BallState.h"

class EightBallVoruGameManager : public BaseVoruGameManager {
public:
    // The playback component's events this manager listens to.
    static constexpr int PhysicsEventCount = 13;

    EightBallVoruGameManager();
    ~EightBallVoruGameManager() override;

    // Base set-up, then the playback component's events are routed to the handlers below.
    void Initialize(const std::vector<BallListener*>& sceneBalls) override;
    // Removes the event subscriptions, then the base shut-down. Safe to call twice.
    void OnDisable() override;

    // Hits and pockets change the ball view and reach the rule object only while inMove is
    // set; the rule object sees boundary and corner hits whatever inMove is. Both boundary
    // kinds reach the cushion handler as BallHitInBoundary.
    void OnPhyBallHitBoundary(BallListener& ball, int boundaryId, bool inMove) override;
    void OnPhyBallHitInBoundary(BallListener& ball, int boundaryId, bool inMove) override;
    void OnPhyBallHitCorner(BallListener& ball, int cornerId, bool inMove) override;
    void OnPhyBallHitCushion(BallListener& ball, BallEventType ctype, int id, bool inMove) override;
    void OnPhyBallHitBall(BallListener& ball, BallListener& hitBall, bool inMove) override;
    void OnPhyBallInPocket(BallListener& ball, PocketListener* pocket, bool inMove) override;
    void OnPhyBallMove(int ballId, float3 position, float3 velocity, float3 angularVelocity) override;
    void OnPhySingleBallStop(int ballId, float3 position) override;

    virtual void OnResetBeforeShot() {}
    virtual void OnPlaybackStop() {}
    // The view leaves its pocket whatever inMove is.
    virtual void OnPlaybackBallExitPocket(BallListener& ball, PocketListener* pocket, bool inMove);
    virtual void OnPlaybackPredictComplete() {}

    // Every view to SetState, the cue ball's to StartMove, the rule object reset, then the
    // playback component plays the shot (or, for PlayBackPhyAnimation, rewinds it).
    void StartPhyAnimation();
    void PlayBackPhyAnimation(float totalTime);

    // True while the playback component's events reach this manager.
    bool IsSubscribed() const;

private:
    // The view of a ball id; null when the scene has none.
    BallVoru::Mechanics::Ball* ViewOf(int ballId) const;
    void SetViewState(int ballId, BallVoru::Mechanics::BallState state) const;
    void ResetViewsForShot();
    void SubscribePhysicsEvents();
    void UnsubscribePhysicsEvents();

    // The playback component subscribed to, and one token per event in subscription order.
    Engine::Ref<BallVoru::Mechanics::PhysicsManager> subscribedTo_; // null once it is destroyed
    std::array<std::uint64_t, PhysicsEventCount> tokens_{};
};
