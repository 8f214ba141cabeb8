#pragma once

// The match manager of every mode but the two-computer test match: it routes the
// playback component's events to its handlers. The subscriptions are removed when the
// manager is disabled or destroyed, so an event raised afterwards reaches nothing.

#include <array>
#include <cstdint>

#include "match/BaseVoruGameManager.h"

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

    virtual void OnResetBeforeShot() {}
    virtual void OnPlaybackStop() {}
    virtual void OnPlaybackBallExitPocket(BallListener& /*ball*/, PocketListener* /*pocket*/, bool /*inMove*/) {}
    virtual void OnPlaybackPredictComplete() {}

    // True while the playback component's events reach this manager.
    bool IsSubscribed() const { return subscribedTo_ != nullptr; }

private:
    void SubscribePhysicsEvents();
    void UnsubscribePhysicsEvents();

    // The playback component subscribed to, and one token per event in subscription order.
    BallVoru::Mechanics::PhysicsManager* subscribedTo_ = nullptr;
    std::array<std::uint64_t, PhysicsEventCount> tokens_{};
};
