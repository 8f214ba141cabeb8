#pragma once

// A stand-in for the two-computer test match: a match manager that hands every report of
// the match simulator (IPredictionTestMatch) to Report, and keeps the match manager's own
// event handlers as they are.

#include "match/BaseVoruGameManager.h"
#include "physics/BallListener.h"
#include "physics/table/PocketListener.h"
#include "simulation/IPredictionTestMatch.h"

class TestMatchDouble : public BaseVoruGameManager, public PhysicsPrediction::IPredictionTestMatch {
public:
    using BallListener = Voru::Core::Physics::BallListener;
    using PocketListener = Voru::Core::Physics::PocketListener;
    using BaseVoruGameManager::OnPhyBallHitBall;
    using BaseVoruGameManager::OnPhyBallHitBoundary;
    using BaseVoruGameManager::OnPhyBallHitCorner;
    using BaseVoruGameManager::OnPhyBallHitInBoundary;
    using BaseVoruGameManager::OnPhyBallInPocket;

    // kind: "ball", "boundary", "corner", "jaw" or "pocket"; hit: the other ball of a ball
    // contact; target: its id, or the cushion run, corner, jaw edge or pocket id (-1 for an
    // unknown pocket).
    virtual void Report(const char* kind, const BallListener& ball, const BallListener* hit, int target,
                        bool inMove) = 0;

    void OnPhyBallHitBall(const BallListener& b, const BallListener& hit, bool inMove) final {
        Report("ball", b, &hit, hit.ID, inMove);
    }
    void OnPhyBallHitBoundary(const BallListener& b, int id, bool inMove) final {
        Report("boundary", b, nullptr, id, inMove);
    }
    void OnPhyBallHitCorner(const BallListener& b, int id, bool inMove) final {
        Report("corner", b, nullptr, id, inMove);
    }
    void OnPhyBallHitInBoundary(const BallListener& b, int id, bool inMove) final {
        Report("jaw", b, nullptr, id, inMove);
    }
    void OnPhyBallInPocket(const BallListener& b, const PocketListener* pocket, bool inMove) final {
        Report("pocket", b, nullptr, pocket != nullptr ? pocket->id : -1, inMove);
    }
};
