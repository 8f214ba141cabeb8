#pragma once

#include <vector>

#include "physics/BallBase.h"
#include "rules/BallStateEvent.h"

namespace Voru::Core::Rule {

// The rule-side record of one ball: how it fell, by which kind of shot, and its
// contacts of the current shot in the order they happened.
class BallStateData : public Physics::BallBase {
public:
    // Pocketed this shot by that kind, in a shot free of fouls (challenge modes: whether fouled or not).
    bool KickShot = false;
    bool BankShot = false;
    bool ComboShot = false;
    bool CaromShot = false;
    bool KissShot = false;
    // The same kinds, seen whether the shot fouled or not.
    bool KickShotIgFoul = false;
    bool BankShotIgFoul = false;
    bool ComboShotIgFoul = false;
    bool CaromShotIgFoul = false;
    bool KissShotIgFoul = false;

    int InPocket = -1;         // pocket the ball fell into, −1 on the table
    int HoleRound = -1;        // RoundId of the shot it fell in
    int HoleIndex = -1;        // order of the fall within the rack, from 1
    bool IsObjectBall = false; // first ball the cue ball touched this shot
    int HolePlayer = -2;       // PlayerId of the shooter when it fell, −2 none
    std::vector<BallStateEvent> EventList;

    // Per shot: IsObjectBall and the contacts; pocket fields and flags stay.
    void Reset();
    // Back in play: Reset, every flag cleared, pocket fields to their initial values.
    void ReOpen();
    // The five plain (foul-free) flags cleared.
    void ClearShotFlags();

    // Every field, the ball's id, number and type included.
    bool operator==(const BallStateData& o) const;
};

} // namespace Voru::Core::Rule
