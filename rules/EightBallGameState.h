#pragma once

#include <vector>

#include "platform/engine/LiveToken.h"

namespace Voru::Core::Rule {

// The per-shot and per-rack state of one game; every rule set uses it.
// Ball ids are 0..15, −1 means none.
struct EightBallGameState {
    bool tableIsOpened = true;       // the current shot is the break; cleared at the end of every shot
    bool playersHasBallType = false; // groups decided (eight-ball)
    int ballsHitBoardCount = 0;      // distinct balls that touched a cushion during the break
    int ballsHitBoardMask = 0;       // bit (id + 1) per such ball
    bool cueBallHasHitRightBall = false;
    bool cueBallHasHitSomeBall = false;
    bool hasRightBallInPocket = false;
    bool cueBallInHand = true;
    bool cueBallInPocket = false;
    bool ResetBlackBall = false; // the black (nine-ball: the 9) must be put back
    bool blackBallInPocketFoul = false;
    bool gameIsComplete = false;
    bool needToChangeTurn = false;
    bool isWeakOpen = false;
    bool cleanShot = false;
    bool multipot = false;
    int objectBall = -1; // first ball the cue ball touched this shot
    bool anyHitCushion = false;
    bool anyOtherBallHitBall = false; // verdict of the latest ball-ball contact
    int totalInHoleCount = 0;         // balls pocketed this shot, cue ball included
    bool isBreak = true;              // no cue-ball contact yet in this rack
    bool isBreakOnBegin = true;       // isBreak at the start of the shot just judged
    int foulReason = 0;               // sum of distinct foul codes (powers of ten), 0 = no foul
    bool otherBallInHole = false;
    int firstInPocketId = -1;                         // first non-barrier ball pocketed this shot
    int CurrentHoleIndex = 0;                         // object balls pocketed since the rack began
    std::vector<bool> CurrentInHoleBallIsRightPocket; // pocket-calling mode 2, one per own ball pocketed

    // New rack: every field to its initial value; CurrentInHoleBallIsRightPocket is kept.
    void ReOpenTable();
    // Before every shot: the per-shot fields; tableIsOpened, playersHasBallType,
    // isBreak, isBreakOnBegin and CurrentHoleIndex stay.
    void ResetState();
    void ToLog() const {}

    bool operator==(const EightBallGameState&) const = default;

    // Scripts keep the state of rule objects that may be replaced: they watch this.
    Engine::LiveToken liveToken;
};

} // namespace Voru::Core::Rule
