#pragma once

#include <array>

#include "simulation/PhysicsPredictionBase.h"
#include "simulation/WhiteBallBouncePath.h"

namespace PhysicsPrediction {

// The opponent's evaluation simulator. It records nothing: each evaluation copies the
// authoritative table and rule state from the match simulator, plays one shot to the
// end and reports a summary. Three kinds:
//   EvaluateAI               a full shot: the balls left and how many of each player's fell;
//   EvaluateTwoBall          only the cue ball and one target: does the target fall;
//   EvaluateWhiteBallBounce  the cue ball alone against a four-sided outline of the
//                            cushions: where it crosses a line after its first cushion.
// Every evaluation sets or clears the stop condition it relies on, so no evaluation
// sees a condition that another one left installed.
class PhysicsPredictionAI : public PhysicsPredictionBase {
public:
    // The answer of a bounce evaluation until it finds one.
    static constexpr float NoBounceResult = -10086.0f;

    // Source of every evaluation's starting state: the match simulator of the current
    // match manager (the test-match manager's in the two-computer test mode). Observed.
    PhysicsPredictionBase* _currentTableManager = nullptr;

    // Two-ball evaluation.
    int tbmBallId = 0;
    int tbmWhiteHitCount = 0; // cushion-segment contacts of the cue ball
    int tbmOtherHitCount = 0; // ... of the other ball
    bool tbmInHole = false;

    // Bounce evaluation. The line to cross is z = wbbCrossValue when wbbTypeZ, else
    // x = wbbCrossValue.
    bool wbbTypeZ = false;
    float wbbCrossValue = 0.0f;
    float3 wbbLastPos; // cue-ball position at the end of the previous sub-step
    float3 wbbLastV;   // cue-ball velocity right after the cue impulse
    bool wbbHasCross = false;
    float wbbResult = NoBounceResult; // the other coordinate of the crossing point
    int wbbHitCount = 0;
    bool wbbHasCollideWrongSide = false; // struck a cushion of the other pair first
    bool wbbHasInitTableBoardList = false;
    // Corners of the table outline, built on the first bounce evaluation and kept.
    std::array<float2, 4> wbbSquadTableBoardList{};
    // Outline side of each cushion run.
    std::array<int, 6> wbbSquadBoardMap{0, 0, 1, 2, 2, 3};
    // The segment of each run that lies on the outline (its longest); built with it.
    std::array<int, 6> wbbRunLineSegment{};
    // When set, each bounce evaluation fills it with what it kept of its path (observed;
    // the caller keeps it per shot to answer other lines of the same shot).
    WhiteBallBouncePath* wbbKeepPath = nullptr;

    void Init() override;
    void ResetBeforePredic() override;
    void ResetBeforePredicFix() override;
    // The base's frame and sleep check, final here so that the evaluations' frame loop
    // calls them directly.
    void PhysicsFrameSimulation(PredictionResult& prediction, int frameIndex, float dt) final {
        PhysicsPredictionBase::PhysicsFrameSimulation(prediction, frameIndex, dt);
    }
    bool CheckAllIsSleeping(PredictionResult& prediction) final {
        return PhysicsPredictionBase::CheckAllIsSleeping(prediction);
    }

    // Copies the match simulator's balls in (the opponent, before its searches).
    void CopyBallDataFromShotData() override;

    // A full shot from the match table. myBallInholeCount and eneBallInholeCount count
    // the balls of the computer's group and of the other group that fell (see the
    // source for the rule per mode). Returns the balls left in play.
    std::vector<BallListener*> EvaluateAI(float I, float x, float z, float phi, float2 cue, float deviation,
                                          int& myBallInholeCount, int& eneBallInholeCount, bool fromServer,
                                          std::int64_t randSeed, bool needCurChoosePocketMode);
    // The same with the turn and the cue-ball position given.
    std::vector<BallListener*> EvaluateAI(int turnId, float3 whiteballpos, float I, float x, float z, float phi,
                                          float2 cue, float deviation, int& myBallInholeCount, int& eneBallInholeCount,
                                          bool fromServer, std::int64_t randSeed,
                                          bool needCurChoosePocketMode) override;
    // True when the cue ball crossed the line after exactly one cushion (result: the
    // other coordinate of the crossing) or struck a cushion of the other pair first
    // (result: 10 units beyond that cushion's outline corner). result is NoBounceResult
    // when false.
    bool EvaluateWhiteBallBounce(int turnId, float3 whiteballpos, bool isLeftOrRight, float crossLine, float& result,
                                 float I, float x, float z, float phi, float2 cue, float deviation, bool fromServer,
                                 std::int64_t randSeed) override;
    // True when ball ballId fell, with only it and the cue ball on the table.
    bool EvaluateTwoBall(int turnId, float3 whiteballpos, int ballId, float I, float x, float z, float phi, float2 cue,
                         float deviation, bool fromServer, std::int64_t randSeed) override;
    // The balls the player may aim at, from the list left by the last evaluation.
    std::vector<BallListener*> GetTargetBalls(int playerId) override;

    // Removes the listed ball with that id; nothing when absent.
    void RemoveBall(int id);
    // Removes list entry i; nothing when out of range.
    void RemoveBallByIndex(int i);

    // Steps of the evaluations.
    void GetTableBallsForAI();
    void GetTableBallsForTwoBall(int ballId);
    void ResetGameStateForAI(bool needGetCurrentTableManagerChoosePocketMode);
    void InitSquadTable();
    bool CheckCollisionQuadBoundary(BallListener& ball, const std::array<int, 2>& boardList, float dt);
    void PhysicsSimulationForWhiteBallBounce(PredictionResult& prediction, int frameIndex, float dt);

    // Hooks.
    void OnCollide(int frameIndex, float dt);
    void OnBallInHole(int ballIdx, int pocketId, int frameIndex);
    void OnCollideForTwoBall(int frameIndex, float dt);
    void OnBallInHoleForTwoBall(int ballIdx, int pocketId, int frameIndex);
    bool OnCheckReachStopForTwoBall() const;

private:
    enum class Kind { Full, TwoBall, Bounce };
    // The common preparation of every evaluation; false when there is no match table.
    bool Prepare(Kind kind, const int* turnId, const float3* whiteballpos, int ballId, bool needCurChoosePocketMode,
                 bool fromServer, std::int64_t randSeed);
    std::vector<BallListener*> RunFull(float I, float x, float z, float phi, float2 cue, float deviation,
                                       int& myBallInholeCount, int& eneBallInholeCount, bool fromServer, bool anyMode);
    // Frames until every ball sleeps (bounded by MaxFrameCount).
    void RunFramesUntilAsleep(const char* evaluation);
    void SetFullShotHooks();
    // True when it took a ball off the list.
    bool FlushRemovedBalls();

    std::vector<BallListener*> sourceBalls_; // the match simulator's balls as pointers
    BallListener* pendingRemoval_ = nullptr; // cue ball taken off in a two-ball evaluation
    // Inside EvaluateWhiteBallBounce's frame loop (see PhysicsSimulationForWhiteBallBounce):
    // the pair table already cleared by its first step, a safe-area answer not yet set
    // into the area's last-test fields.
    bool bounceRunning_ = false;
    bool bounceVisitedClear_ = false;
    bool bounceAnswered_ = false;
};

} // namespace PhysicsPrediction
