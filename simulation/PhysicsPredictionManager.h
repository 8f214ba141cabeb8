#pragma once

#include "simulation/PhysicsPredictionBase.h"

namespace PhysicsPrediction {

class IPredictionTestMatch;

// The match simulator: computes the real shot that playback shows. Its own balls are
// the authoritative table: a shot starts from them and its not-in-hole list as the
// previous shot (and the match manager, between shots) left them, never from a copy
// of the live table. Its rule shadow makes the contact and pocket calls of the shot,
// and the opponent's evaluation simulator copies its state before every evaluation.
class PhysicsPredictionManager : public PhysicsPredictionBase {
public:
    void Init() override;
    void ResetBeforePredic() override;
    void ResetBeforePredicFix() override;

    // Removes the first listed ball with that id; nothing when absent.
    void RemoveBall(int id);
    // Removes list entry i; nothing when out of range.
    void RemoveBallByIndex(int i);

    // Hooks: the contact of the step and a captured ball, into the event record, the
    // rule shadow and, in the two-computer test match, the test-match manager.
    void OnCollide(int frameIndex, float dt);
    // A step's contact into sim's events and rule copy, and to test when given: what the
    // match simulator and the golden-shot simulator record of a contact.
    static void RecordContact(PhysicsPredictionBase& sim, float dt, IPredictionTestMatch* test);
    void OnBallInHole(int ballIdx, int pocketId, int frameIndex);

private:
    IPredictionTestMatch* TestMatch() const;
};

} // namespace PhysicsPrediction
