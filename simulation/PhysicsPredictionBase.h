#pragma once

// The shot simulator: runs one whole shot ahead, from the cue impulse until every ball
// sleeps, on its own balls and its own copy of the rule object, and records every step
// and every contact into a PredictionResult. The match, guide-line and opponent
// simulators specialise it through the virtual operations and the hook slots.
//
// A frame is one PhyInterval and is split at every contact: the rest of the frame is
// simulated again from the contact with the time left, and the frame's record is
// overwritten in place. All batch work goes through PhyJobHelper (shared, main thread
// only); every run finishes inside one call, so runs never interleave.
//
// Two guards stop a shot that would never end (the stepping itself has no limit): at
// most MaxFrameCount frames per shot and MaxSubStepsPerFrame re-runs of one frame. A
// shot stopped by either is marked aborted on its record and logged as an error; a shot
// that ends is not touched by them.

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

#include "physics/BallListener.h"
#include "physics/jobs/PhyCheckCollideRecord.h"
#include "physics/jobs/PhyCheckJobs.h"
#include "physics/jobs/PhyJobRecords.h"
#include "physics/jobs/PhyMoveJobs.h"
#include "physics/record/IPhysicsPrediction.h"
#include "physics/record/PredictionEvent.h"
#include "physics/record/PredictionResult.h"
#include "physics/table/PhysicsSafeArea.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/LiveToken.h"
#include "platform/math/Math.h"

namespace Voru::Core::Physics {
class TableDataController;
class BoardListener;
class CornerListener;
class PocketListener;
} // namespace Voru::Core::Physics

namespace Voru::Core::Rule {
class BaseGameLogic;
class PlayerController;
struct EightBallGameState;
} // namespace Voru::Core::Rule

namespace PhysicsPrediction {

class IPredictionMatchManager;
class IPredictionPlayback;

class PhysicsPredictionBase : public Voru::Core::Prediction::IPhysicsPrediction {
public:
    using BallListener = Voru::Core::Physics::BallListener;
    using PredictionResult = Voru::Core::Prediction::PredictionResult;
    using PredictionEvent = Voru::Core::Prediction::PredictionEvent;
    using PhyCheckCollideRecord = Voru::Core::Physics::PhyCheckCollideRecord;
    using BaseGameLogic = Voru::Core::Rule::BaseGameLogic;
    using float2 = Engine::float2;
    using float3 = Engine::float3;

    // Hook slots. An empty condition slot counts as true, an empty event slot does
    // nothing. A "ballId" argument receives the list index into NotInHoleBallsList.
    using FrameBeginEvent = std::function<void(int frameIndex)>;
    using CheckBallCollideBallCondition = std::function<bool(int ballId, BallListener& ball)>;
    using CheckBallCollideBoundaryCondition = std::function<bool(BallListener& ball)>;
    using CheckBallCollidePocketCondition = std::function<bool()>;
    using CheckSetCollidePocketStateCondition = std::function<bool()>;
    using BeforeCollideEvent = std::function<void(int frameIndex)>;
    using CollideEvent = std::function<void(int frameIndex, float deltaTime)>;
    using BeforeUpdateBallEvent = std::function<void(int ballId, int frameIndex)>;
    using UpdateBallEvent = std::function<void(int ballId, int frameIndex, float dt)>;
    using ReachStopCondition = std::function<bool()>;
    using BallInHoleEvent = std::function<void(int ballId, int pocketId, int frameIndex)>;
    // A hook that writes no ball (a collide hook: none but the two of the step's contact,
    // at StartCollideBallIndex and CollideBallIndex), no list entry, no hook slot, nothing
    // of the table, no constant of the physics, neither the pair table nor the switches
    // (ReferenceStepping, the log switches) nor the batch module's buffers (it may read
    // them and change its own state, the rule shadow and the events). Held in a slot as this type, it lets the
    // step keep what it knows of the resting balls across the call; any other callable in
    // that slot makes the step find everything again. The type of the slot's target is
    // the mark, so a slot that is assigned anything else loses it.
    // A collide hook marked contactsOnly does nothing at all while none of the step's four
    // contact flags (HasCollideBall, HasCollideBoundary, HasCollideCorner,
    // HasCollideInBoundary) is set: the step then need not call it.
    template <class... Args>
    struct NeutralHook {
        void (*call)(void* context, Args... args) = nullptr;
        void* context = nullptr;
        bool contactsOnly = false;
        void operator()(Args... args) const { call(context, args...); }
    };
    using NeutralFrameBeginEvent = NeutralHook<int>;
    using NeutralCollideEvent = NeutralHook<int, float>;
    // Declared for the specialisations; the step never consults them.
    using BreakBallCollideCondition = std::function<bool(int moveBallId, int ballId)>;
    using BeforeCheckCollideEvent = std::function<void(int ballId)>;

    // Guards against a shot that never comes to rest (see the file comment).
    // Frames: with the built-in set a moving ball keeps at most 1 - rolldrag = 0.993 of
    // its speed per frame and must fall below about 5.5e-4 units/s (rolling spin under
    // the sleep limit) to sleep; from the fastest strike (about 8 units/s) that takes at
    // most ~1400 frames, the side spin ~1100. A ball contact can give back at most 4 %
    // (restitution up to 1.04), about 6 frames of decay, so 60000 frames (20 minutes of
    // table time) only stop a shot that no longer loses energy. Real breaks take 370-470.
    // Sub-steps: a frame is re-run once per contact inside it. In version 0 every
    // sub-step lasts at least 1e-4 s, so a frame has at most 200; from version 1 a
    // sub-step may last 0, and the busiest frame of a break has about 30. 20000 only
    // stops a contact that repeats at time 0 without end.
    static constexpr int MaxFrameCount = 60000;
    static constexpr int MaxSubStepsPerFrame = 20000;

    // Reads the scene's balls from the scene root (16 plain balls when there is none).
    PhysicsPredictionBase();
    ~PhysicsPredictionBase() override;
    PhysicsPredictionBase(const PhysicsPredictionBase&) = delete;
    PhysicsPredictionBase& operator=(const PhysicsPredictionBase&) = delete;

    // ---- Fields -------------------------------------------------------------------------
    // Contact search of the current step.
    float MinCollideTime = 100.0f;
    bool HasCollideBall = false;
    bool HasCollideBoundary = false;
    bool HasCollideCorner = false;
    bool HasCollideInBoundary = false;
    bool HasCollideBallFix = false; // set by a hook to suppress this step's ball-ball response
    int StartCollideBallIndex = 230;
    int CollideBallIndex = 230;
    int StartCollideBallId = 230;
    int CollideBallId = 230;
    int CollideBoundaryIndex = 2300;
    int CollideCornerIndex = 2300;
    int CollideInBoundaryIndex = 230;
    float MinFrameTime = 1e-4f; // 0 from the first shot with a physics version above 0
    float InboundaryAngleThreshold = 90.0f;

    FrameBeginEvent _frameBeginEvent;
    CheckBallCollideBallCondition _checkBallCollideBallCondition;
    CheckBallCollidePocketCondition _checkBallCollidePocketCondition;
    CheckBallCollideBoundaryCondition _checkBallCollideBoundaryCondition;
    CheckSetCollidePocketStateCondition _checkSetCollidePocketStateCondition;
    BeforeCollideEvent _beforeCollideEvent;
    CollideEvent _collideEvent;
    BeforeUpdateBallEvent _beforeUpdateBallEvent;
    UpdateBallEvent _updateBallEvent;
    ReachStopCondition _reachStopCondition;
    BallInHoleEvent _ballInHoleEvent;

    bool NeedResetNotInHoleBalls = true; // copy the live table in before each shot
    bool NeedRecordResult = true;        // record every step (frame 0 always)
    bool NeedPhyGetRotInfo = false;      // integrate orientations; cleared at every shot start
    bool AllIsSleeping = false;
    bool HasReachStopCondition = false;
    bool predictComplete = true; // no shot is being simulated
    int frameCount = 0;          // index of the next frame
    int lastSymulationFrame = -1;
    int currentTurnId = 0;
    int cueBallHitBallCount = 0;
    int lastCollideBallID1 = -1;
    int lastCollideBallID2 = -1;
    std::vector<std::uint8_t> hasBallCollideVisited; // MaxBallCount x MaxBallCount

    std::unique_ptr<BaseGameLogic> gameLogic;
    bool needAddScore = false;

    std::vector<std::unique_ptr<BallListener>> ballsListener; // index = ball id
    std::vector<BallListener*> NotInHoleBallsList;            // in id order
    std::span<const Voru::Core::Physics::BoardListener> boardListeners;
    std::span<const Voru::Core::Physics::CornerListener> cornerList;
    std::span<Voru::Core::Physics::PocketListener> pocketListeners;
    bool needCalculateArea = false;
    std::vector<float3> lastBallsPosition; // for the scripts; no simulator code writes it

    std::unique_ptr<PredictionResult> prediction;
    std::vector<std::unique_ptr<PredictionEvent>> events;
    std::vector<std::unique_ptr<PredictionEvent>> list_predictionEvent; // spares
    PhyCheckCollideRecord FirstCollideRecord;
    PhyCheckCollideRecord FirstCollideFix;

    IPredictionPlayback* _physicsManager = nullptr;
    IPredictionMatchManager* _gameManager = nullptr;
    // Scripts keep simulators; the match replaces its own (CreatePhysicsPredictions).
    Engine::LiveToken liveToken;

    static inline bool EnableLog = false;
    // Runs every step through the batch module's candidate records and jobs, without
    // the fused contact search and the skips of resting balls. Both give the same bits;
    // kept for the test that proves it. Traces always take this path.
    static inline bool ReferenceStepping = false;

    // ---- Rule shadow --------------------------------------------------------------------
    Voru::Core::Rule::EightBallGameState& gameState();
    Voru::Core::Rule::PlayerController& playerData();

    // ---- Operations ---------------------------------------------------------------------
    // The rule shadow by the current mode and the table links; once per match.
    virtual void Init();

    // The shot as a resumable task: the first advance simulates the whole shot, the
    // second ends the task. Refused (the task ends at once, nothing is simulated) while
    // a shot runs and for an input that is not finite.
    Engine::Routine Predict(float I, float x, float z, float phi, float2 cue, float deviation, bool fromServer,
                            std::int64_t randSeed);
    // The first advance of Predict, for callers that run shots in a loop of their own
    // (the opponent's evaluations, benchmarks). False when refused as above. A shot
    // that throws (a full batch buffer, the batch module not set up) ends cleanly: the
    // simulator is idle again, the record is marked aborted, the error is logged, and
    // the call gives false.
    bool RunShot(float I, float x, float z, float phi, float2 cue, float deviation, bool fromServer,
                 std::int64_t randSeed);

    PredictionResult& GetPrediction() { return *prediction; }
    // Turn 0 is the local player.
    bool MyTurnNext() const;
    bool NeedToChangeTurn() const { return prediction->needToChangeTurn; }
    // The shot was stopped by a guard instead of coming to rest (see MaxFrameCount).
    bool ShotAborted() const { return shotAborted_; }
    // Sub-steps of the busiest frame of the last shot, for diagnostics and benchmarks.
    int MaxSubStepsOfShot() const { return maxSubSteps_; }

    // Work done by the steps of the last shot or evaluation, for benchmarks and
    // diagnostics; reset by ResetBeforePredic. The fast path counts a pair once it passes
    // the reach, speed and closest-approach rejections, a ball-step once it is integrated
    // (not a resting ball's); the reference path counts every record.
    struct StepCounters {
        std::int64_t subSteps = 0;
        std::int64_t pairTests = 0;    // ball pairs run through the pair test
        std::int64_t cushionTests = 0; // cushion, jaw-edge and corner candidates run through their tests
        std::int64_t ballSteps = 0;    // free-motion steps integrated
    };
    const StepCounters& Counters() const { return counters_; }

    void AddPredictionEvent(int ballId, BallEventType eventType, int targetId, float deltaTime,
                            const BallListener* ball1, const BallListener* ball2);

    // Rule forwards for the specialisations' hooks.
    void OnBallHitBall(const BallListener& ball1, const BallListener& ball2);
    void OnBallHitBoundary(const BallListener& ball, int boundaryId);
    void OnBallHitCorner(const BallListener& ball, int cornerId);
    void OnBallHitInBoundary(const BallListener& ball, int inboundaryId);
    void OnBallInPocket(const BallListener& ball, int pocketId);
    bool OnEndShot();

    void GetCurrentBallsData(std::span<BallListener* const> tableBalls);
    void GetTableBalls();
    void ReOpenTableState();
    void ResetStateBeforeShot();
    int GetNotInHoleMask() const;
    static void GetShotInHoleBallCount(int mask1, int mask2, int& countSolid, int& countStrip);
    static void GetShotInHoleBallCountWithoutType(int maxCount, int mask1, int mask2, int& countSolid, int& countStrip);
    void CheckInBall();
    void DespawnPrediction();
    void ResetVisited();
    void ResetDataForFrameSimulation(int frameIndex);

    // Jaw-corner contact ids, C being the number of cushion corners: the corner at P1 of
    // pocket p is C + 2p, the one at P3 is C + 2p - 1, or 2C - 1 for pocket 0.
    static int JawCornerContactId(int pocket, bool atP3, int cornerCount);
    // The pocket of a jaw-corner contact id (>= C) and whether the corner is its P3.
    static std::pair<int, bool> JawCornerOfContactId(int id, int cornerCount, int pocketCount);

    // First-contact bookkeeping for the specialisations.
    void CheckFirstCollideRecord(Voru::Core::Physics::PhyCheckCollideType type, int ballId, int targetId);
    bool CheckFirstCollideFix(bool hasCollide, float dt);

    // ---- Virtual operations of the specialisations ----------------------------------------
    virtual void CopyBallDataFromShotData() {}
    virtual std::vector<BallListener*> EvaluateAI(int turnId, float3 whiteballpos, float I, float x, float z, float phi,
                                                  float2 cue, float deviation, int& myBallInholeCount,
                                                  int& eneBallInholeCount, bool fromServer, std::int64_t randSeed,
                                                  bool needCurChoosePocketMode);
    virtual std::vector<BallListener*> GetTargetBalls(int playerId);
    virtual bool EvaluateWhiteBallBounce(int turnId, float3 whiteballpos, bool isLeftOrRight, float crossLine,
                                         float& result, float I, float x, float z, float phi, float2 cue,
                                         float deviation, bool fromServer, std::int64_t randSeed);
    virtual bool EvaluateTwoBall(int turnId, float3 whiteballpos, int ballId, float I, float x, float z, float phi,
                                 float2 cue, float deviation, bool fromServer, std::int64_t randSeed);

    // One frame (and its re-runs after contacts) of frameIndex over dt.
    virtual void PhysicsFrameSimulation(PredictionResult& prediction, int frameIndex, float dt);
    virtual bool CheckAllIsSleeping(PredictionResult& prediction);
    virtual void ResetBeforePredic();
    virtual void ResetBeforePredicFix();
    virtual void NormalPhysics(BallListener& ball, float dt, bool needRotInfo);
    virtual void OnPredictComplete(PredictionResult& prediction);
    // A condition of the pair search: it must write nothing (the step keeps what it knows of
    // resting balls across it).
    virtual bool OnBreakBallCollide(bool sleepCond, BallListener& ball);

protected:
    // One pass of the frame step over dt; returns the length simulated.
    [[gnu::always_inline]] inline float SimulateSubStep(PredictionResult& prediction, int frameIndex, float dt);
    void GatherPairs(int m, float dt);
    // The cushion, jaw-edge and corner candidates of one ball, handed to sink in the
    // order the batch module's contact search scans them.
    template <class Sink>
    void GatherCushions(BallListener& ball, int idx, float dt, Sink& sink);
    template <class Sink>
    void GatherCushionRuns(BallListener& ball, int idx, float dt, Sink& sink); // GatherCushions inline
    template <class Sink>
    void GatherJawEdges(BallListener& ball, int idx, float dt, Sink& sink);
    template <class Sink>
    void GatherCorners(BallListener& ball, int idx, float dt, Sink& sink);
    // The fast path of a step: same results as the records and jobs, see SimulateSubStep.
    bool FastStepFits(int listCount);
    // rest: list indices known to hold a resting ball (see RestingBalls), which the passes
    // skip (MoveFast compiled without the skip for Rest false, rest then 0).
    inline bool FindContactFast(int listCount, float dt, std::uint64_t rest,
                                Voru::Core::Physics::PhyCheckCollideType& type, int& idx1, int& idx2, int& id,
                                int& target);
    bool FindContactMany(int listCount, float dt, std::uint64_t rest, Voru::Core::Physics::PhyCheckCollideType& type,
                         int& idx1, int& idx2, int& id, int& target);
    // FindContactMany's step when every listed ball but m rests (in rest); without Lanes, at
    // most one of them comes after m.
    template <bool Lanes>
    bool FindContactOne(int m, float dt, std::uint64_t rest, Voru::Core::Physics::PhyCheckCollideType& type, int& idx1,
                        int& idx2, int& id, int& target);
    // Clears rest when it moves the resting balls too (parameters that do not keep them, a
    // list of other balls).
    // ownList: the list is known to hold only own balls, each once and at its id (then
    // ListIsOwnBalls is not asked); set when it is found so. constants: the physics
    // constants are known to be as restParams_ holds them (then only the step and the
    // orientation flag are compared); set once they are.
    template <bool Rest>
    void MoveFast(int listCount, bool hit, int frameIndex, float step, std::uint64_t& rest, bool& ownList,
                  bool& constants);
    // The motion records of a step as the batch module takes them: each ball that moves
    // (not the two of a contact), after its before-update hook, handed to take with the
    // velocity it moves with (zero when out).
    template <class Take>
    void TakeMoveRecords(int listCount, bool hit, int frameIndex, Take take);
    void Respond(float dt);
    // The pocket candidates (ball, list index, pocket index), in the order of the records:
    // of the list indices in asked with Rest, else of the whole list.
    template <bool Rest, class Add>
    void GatherPockets(std::uint64_t asked, Add add);
    // neutral: the step's slots are empty or neutral (then the pocket conditions are empty).
    // listBits: the list's indices when the step began.
    [[gnu::always_inline]] inline void CheckPockets(float step, int frameIndex, bool fast, bool neutral,
                                                    std::uint64_t rest, std::uint64_t listBits);
    // Every slot that runs inside a step empty or neutral: then no code but the simulator's
    // own writes a ball, the list, the table or a constant from one step to the next (the
    // stop condition runs between frames only, where the loops see to it).
    bool StepHooksNeutral() const;
    // Of the candidate list indices, those whose ball ended this step resting, as every pass
    // of the next step would find it again: see SimulateSubStep.
    std::uint64_t RestingBalls(int listCount, std::uint64_t candidates) const;
    void CaptureBall(int idx, int ballId, int frameIndex, bool setState);
    IPredictionMatchManager* FindMatchManager() const;
    void TraceBefore();
    void TraceAfter();

    // The built table of the match manager (safe area, flags), observed.
    Voru::Core::Physics::TableDataController* table_ = nullptr;
    // ballsListener as plain pointers, for the batch module (index = ball id).
    std::vector<BallListener*> ballPtrs_;
    // The list last found to hold only own balls, each once and at its id, and those ids.
    std::vector<BallListener*> ownList_;
    std::vector<int> ownListIds_;
    bool ListIsOwnBalls();
    // The two halves of ResetDataForFrameSimulation: the pair table (unless the caller
    // knows it clear), the step's contact fields and event slot; and the listed balls'
    // contact flags and move distance.
    void ResetStepFields(int frameIndex, bool clearVisited = true) {
        if (clearVisited) {
            ResetVisited();
        }
        MinCollideTime = 100.0f;
        HasCollideBall = HasCollideBoundary = HasCollideCorner = HasCollideInBoundary = false;
        CollideBallIndex = StartCollideBallIndex = CollideBallId = StartCollideBallId = 230;
        CollideBoundaryIndex = CollideCornerIndex = 2300;
        CollideInBoundaryIndex = 230;
        if (frameIndex != lastSymulationFrame) {
            predictionEventIndex += predictionEventCountPerT;
            predictionEventCountPerT = 0;
        }
        lastSymulationFrame = frameIndex;
    }
    void ResetBallStepFlags();
    // Scratch of the fast path, sized once at construction (one entry per list index).
    struct StepBall {
        float3 pos;
        float3 v;
        int id = 0;
        bool sleeping = false; // IsSleepLastFrameEnd
    };
    std::vector<StepBall> stepBalls_;
    // The step's position x and z and velocity x and z by list index, for the pair
    // rejections over whole groups of four.
    alignas(16) float stepX_[64] = {};
    alignas(16) float stepZ_[64] = {};
    alignas(16) float stepVX_[64] = {};
    alignas(16) float stepVZ_[64] = {};
    // The pair rejections' constants in lanes, formed by the first ball of a step that asks
    // them (most steps of a shot with few balls ask none).
    Voru::Core::Physics::PhyBallPairLanes pairLanes_{};
    // The safe area's answer at each list index's last point; a point is a point
    // whichever ball stands there.
    std::vector<Voru::Core::Physics::PhysicsSafeArea::Memo> safeAreaMemos_;
    std::vector<Voru::Core::Physics::PhyJobBallMoveData> stepMoves_;
    Voru::Core::Physics::PhyMoveParams restParams_{};
    Voru::Core::Physics::PhyRestStep restStep_{restParams_};
    Voru::Core::Physics::PhyMoveTerms restTerms_ = Voru::Core::Physics::PhyMoveTerms::Of(restParams_);
    std::vector<Voru::Core::Physics::PhyInHoleResult> stepCaptures_;
    // The list indices whose ball the last step left resting (see SimulateSubStep), and
    // whether the next frame continues the frames of one of the simulator's own loops,
    // with nothing but its own code run in between (set by the loop right before the frame,
    // taken by the frame).
    std::uint64_t restKnown_ = 0;
    bool ownListKnown_ = false;   // ListIsOwnBalls held for the list, which has not changed since
    bool constantsKnown_ = false; // restParams_ matched the constants, which have not changed since
    bool restCarry_ = false;

    StepCounters counters_;
    // The most batch records one ball can add in a step, for FastStepFits.
    struct TableCounts {
        bool known = false;
        const Voru::Core::Physics::BoardListener* boards = nullptr;
        size_t boardRuns = 0;
        size_t pockets = 0;
        size_t corners = 0;
        std::int64_t cushionsPerBall = 0;
        std::int64_t cornersPerBall = 0;
        std::int64_t pocketsPerBall = 0;
    };
    TableCounts tableCounts_;
    // The table's cushion segments formed for the fast path's tests, refreshed with
    // tableCounts_: the runs' segments run after run (run L from segmentRuns_[L]), and the
    // two jaw edges of each pocket p, (P2, P1) at 2p and (P3, P4) at 2p + 1.
    struct SegmentRun {
        int first = 0;
        int count = 0;
        // The box of the run's end points (x0 > x1 for a run without segments; the whole
        // plane for a run with a point that is not finite), for the fast path's tests.
        float x0 = 0.0f, z0 = 0.0f, x1 = 0.0f, z1 = 0.0f;
    };
    std::vector<Voru::Core::Physics::PhyCushionSegment> runSegments_;
    std::vector<SegmentRun> segmentRuns_;
    std::vector<Voru::Core::Physics::PhyCushionSegment> jawSegments_;
    // What the fast path's cushion and corner tests form from the ball radius and its squares,
    // with the values formed from (any code may set them: see SinkTermsNow).
    struct SinkTerms {
        float radius = 0.0f, r_2 = 0.0f, d_2 = 0.0f;
        Voru::Core::Physics::detail::FTBand r2Band{};
        float margin = 0.0f; // 2 sqrt(r_2)
    };
    SinkTerms sinkTerms_;
    const SinkTerms& SinkTermsNow();
    // What a step that was fast and neutral (see SimulateSubStep) leaves known to the next
    // one while the same carry rules as for restKnown_ hold: the pair table is still clear
    // (nothing on the fast path writes it), every in-step slot is still empty or neutral,
    // the fast path still fits a list of stepKnownCount_ balls, and the safe area's
    // last-test fields are still those of lastTest_.
    bool stepKnown_ = false;
    int stepKnownCount_ = 0;
    bool collideQuiet_ = false;  // the collide slot holds a neutral hook marked contactsOnly
    bool memoPassKnown_ = false; // the step's safe-area pass answered into memos
    struct LastTest {
        int outsideCount = 0;
        std::uint64_t outside = 0;
    };
    LastTest lastTest_;
    bool lastTestKnown_ = false;
    // The sleep check between frames (CheckAllIsSleeping). A ball resting (restKnown_) at two
    // checks in a row leaves the second with its sleep fields at the check's fixed point
    // (asleep, not just stopped); while it rests and the frames run on, the next checks leave
    // it so. sleepCarry_: set by an own loop right before a check that follows its own frame
    // with nothing run in between; frameChain_: the last frame continued the frames before
    // it (carried in, no capture). sleepRest_ and sleepFixed_ are list indices.
    bool sleepCarry_ = false;
    bool frameChain_ = false;
    std::uint64_t sleepRest_ = 0;
    std::uint64_t sleepFixed_ = 0;
    // The list indices whose copy moved in the plane at the fast path's last step.
    std::uint64_t stepMoving_ = 0;

private:
    // The match manager, its playback component and its table, read at Init and again at
    // every shot of a linked simulator: any of them may have been rebuilt or destroyed
    // since (a few pointers; nothing on the step's path).
    void LinkScene(bool atShot);
    bool RunShotUnguarded(float I, float x, float z, float phi, float2 cue, float deviation, bool fromServer,
                          std::int64_t randSeed);
    bool shotAborted_ = false;
    int maxSubSteps_ = 0;
    int subStepsOfFrame_ = 0;
    bool frameCapHit_ = false;
    // The pocket check's capture callback, built once so that a step allocates nothing.
    std::function<void(int, int)> inHoleCallback_;
    int inHoleFrame_ = 0;
    bool inHoleSetState_ = true;
};

} // namespace PhysicsPrediction
