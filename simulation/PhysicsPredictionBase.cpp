#include "simulation/PhysicsPredictionBase.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <typeinfo>

#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/SimpleHeap.h"
#include "physics/jobs/PhyCheckJobs.h"
#include "physics/jobs/PhyJobHelper.h"
#include "physics/jobs/PhyMoveJobs.h"
#include "physics/table/BoardListener.h"
#include "physics/table/CornerListener.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/LogBuffers.h"
#include "rules/BaseGameLogic.h"
#include "rules/EightBallGameLogic.h"
#include "rules/LuckyBoomChallengeGameLogic.h"
#include "rules/NineBallGameLogic.h"
#include "rules/PlayModeController.h"
#include "rules/StarChallengeGameLogic.h"
#include "simulation/IPredictionMatchManager.h"
#include "simulation/IPredictionPlayback.h"
#include "simulation/IPredictionSceneRoot.h"

namespace PhysicsPrediction {

using Voru::Core::Physics::BallType;
using Voru::Core::Physics::MathHelper;
using Voru::Core::Physics::PhyCheckCollideType;
using Voru::Core::Physics::PhyJobHelper;
using Voru::Core::Physics::Physics;
using Voru::Core::Rule::PlayModeController;
using P = Voru::Core::Physics::PhysicsStaticParams;
using Engine::float2;
using Engine::float3;

namespace {

bool LogOn() {
    return PhysicsPredictionBase::EnableLog || Physics::EnableLog;
}

std::string F9(Engine::float3 v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.9f, %.9f, %.9f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

// The first input that is not finite, or null.
const char* FirstNonFinite(float I, float x, float z, float phi, Engine::float2 cue, float deviation) {
    if (!std::isfinite(I))
        return "impulse I";
    if (!std::isfinite(x))
        return "cue-tip offset x";
    if (!std::isfinite(z))
        return "cue-tip offset z";
    if (!std::isfinite(phi))
        return "elevation phi";
    if (!std::isfinite(cue.x) || !std::isfinite(cue.y))
        return "cue direction";
    if (!std::isfinite(deviation))
        return "deviation";
    return nullptr;
}

// Finite and not -0, as the rest step asks of a position and an orientation.
bool Clean(float f) {
    const auto b = std::bit_cast<std::uint32_t>(f);
    return (b & 0x7f800000u) != 0x7f800000u && b != 0x80000000u;
}

// Whether a filled slot holds a neutral hook, by the address of its target's type: one
// indirect call, where target<>() compares the types' names when the addresses differ. A
// neutral hook whose type were described twice (across shared libraries) would count as
// not neutral: the step then skips less, never wrongly.
template <class Neutral, class Slot>
bool HoldsNeutral(const Slot& slot) {
    return &slot.target_type() == &typeid(Neutral);
}

// The list indices below count, as bits.
std::uint64_t Below(int count) {
    return count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// f(i) for each list index in bits, in order.
template <class F>
[[gnu::always_inline]] inline void ForEachBit(std::uint64_t bits, F f) {
    for (; bits != 0; bits &= bits - 1) {
        f(std::countr_zero(bits));
    }
}

// f(i) for each list index below count in order, but those in rest (none without Rest).
template <bool Rest, class F>
[[gnu::always_inline]] inline void ForEachOther(int count, std::uint64_t rest, F f) {
    if constexpr (Rest) {
        ForEachBit(Below(count) & ~rest, f);
    } else {
        for (int i = 0; i < count; ++i) {
            f(i);
        }
    }
}

// Cushion and corner candidates as batch records (the reference path).
struct RecordSink {
    static constexpr bool kFormedSegments = false;
    static void Cushion(bool isOut, float3 pos, float3 v, float dt, float2 dian1, float2 dian2, int idx, int id,
                        int bid) {
        PhyJobHelper::AddCheckBoundaryCollideData(isOut, pos, v, dt, dian1, dian2, idx, id, bid);
    }
    static void Corner(float3 pos, float3 v, float2 corner, float2 edge1, float2 edge2, int idx, int id, int cid,
                       float dt) {
        PhyJobHelper::AddCheckCornerCollideData(pos, v, corner, edge1, edge2, idx, id, cid, dt);
    }
};

// The earliest contact of one kind. A candidate is taken when strictly earlier than the
// best so far (initially the bound), so of equal times the first offered stays: the
// order in which the batch module scans the records of that kind. The contact's fields
// are set by Take and read only once found (a search sets up three of these a step).
struct EarliestOfKind {
    float time;
    bool found = false;
    int idx1, idx2, id, target;
    PhyCheckCollideType type;

    explicit EarliestOfKind(float bound) : time(bound) {}
    bool Earlier(float t) const { return t < time; }
    void Take(float t, PhyCheckCollideType kind, int i1, int i2, int ballId, int targetId) {
        time = t;
        found = true;
        type = kind;
        idx1 = i1;
        idx2 = i2;
        id = ballId;
        target = targetId;
    }
};

// Cushion and corner candidates tested at once on the ball's values, with the tests the
// jobs run (the fast path). Every candidate of a ball carries that ball's position,
// velocity and step, so its move, squared move and end point are formed once, by Ball,
// from those values with the tests' own operations; Ball is asked only for a ball whose
// squared move is at least the tests' 1e-8 (the caller's check, the same expression).
//
// The cushion segments come formed once per table (PhyCushionSegmentOf, FastStepFits), and
// the test's first rejection, k = CrossV22(V, s) > 0, is asked here on the same values. A
// jaw edge is gathered only when k < 0: the reference gathering asks that in a form of
// its own, whose value is k's exactly (the same two products, one with a factor negated,
// which rounds to the negated product, added instead of subtracted).
struct TestSink {
    static constexpr bool kFormedSegments = true;
    EarliestOfKind cushion;
    EarliestOfKind corner;
    float radius, r_2, d_2;
    int version;
    // The formed segments (runSegments_, jawSegments_), indexed as the table's runs and pockets.
    const Voru::Core::Physics::PhyCushionSegment* runSegments = nullptr;
    const Voru::Core::Physics::PhyCushionSegment* jawSegments = nullptr;
    Voru::Core::Physics::detail::FTBand r2Band;
    std::int64_t tests = 0;
    float2 P{}, V{}, M{}, E{};
    float f = 0.0f;
    // The path's box and the margin RunApart keeps from a run (2 sqrt(r_2)).
    float pathX0 = 0.0f, pathX1 = 0.0f, pathZ0 = 0.0f, pathZ1 = 0.0f;
    float margin;
    bool ballApartKnown = false;

    [[gnu::always_inline]] void Ball(float3 pos, float3 v, float dt) {
        P = float2{pos.x, pos.z};
        V = float2{v.x, v.z};
        M = V * dt;
        f = Engine::lengthsq(M);
        E = P + M;
        pathX0 = std::min(P.x, E.x);
        pathX1 = std::max(P.x, E.x);
        pathZ0 = std::min(P.y, E.y);
        pathZ1 = std::max(P.y, E.y);
        // Finite values only (a NaN fails the comparison).
        ballApartKnown = std::abs(P.x) < 1e30f && std::abs(P.y) < 1e30f && std::abs(E.x) < 1e30f &&
                         std::abs(E.y) < 1e30f && margin < 1e30f;
    }
    // True when the ball's path over the step stays clear of a whole run of segments, and then
    // every test of the run (its segments and the corners between them) is counted as run: each
    // of them rejects such a path. A segment's test finds a contact only for a path that comes
    // within R = sqrt(r_2) of the segment (the path crosses the line widened by R toward the
    // ball between the widened ends, or it starts within R of a point of the segment); a
    // corner's only for a path that comes within R of the corner (it starts or ends within R, or
    // the corner's foot lies on the path, which the line passes within R). Every point of the
    // segments and corners lies in the run's box, so a path box (P to E) apart from it by more
    // than 2R on one axis meets none of them: the slack of R is far above the tests' rounding
    // (a relative 1e-4 of the five-digit truncation, float rounding of table-sized values). A
    // NaN or infinite value (P, E or R) fails every comparison and leaves the run tested.
    template <class Run>
    [[gnu::always_inline]] bool RunApart(const Run& run) {
        if (!ballApartKnown) {
            return false;
        }
        if (pathX0 > run.x1 + margin || pathX1 < run.x0 - margin || pathZ0 > run.z1 + margin ||
            pathZ1 < run.z0 - margin) {
            tests += run.count > 0 ? 2 * run.count - 1 : 0;
            return true;
        }
        return false;
    }
    [[gnu::always_inline]] void Segment(const Voru::Core::Physics::PhyCushionSegment& g, int idx, int id, int bid) {
        ++tests;
        const float k = Voru::Core::Physics::MathHelper::CrossV22(V, g.s);
        if (!(k > 0.0f)) {
            AfterK(g, k, PhyCheckCollideType::Boundary, idx, id, bid);
        }
    }
    // Jaw edge j of the formed ones (see jawSegments_), gathered only when the ball moves
    // toward it: k < 0.
    [[gnu::always_inline]] void JawEdge(int j, int idx, int id, int bid) {
        const auto& g = jawSegments[j];
        const float k = Voru::Core::Physics::MathHelper::CrossV22(V, g.s);
        if (k < 0.0f) {
            ++tests;
            AfterK(g, k, PhyCheckCollideType::InBoundary, idx, id, bid);
        }
    }
    [[gnu::always_inline]] void AfterK(const Voru::Core::Physics::PhyCushionSegment& g, float k,
                                       PhyCheckCollideType kind, int idx, int id, int bid) {
        float t = 0.0f;
        if (Voru::Core::Physics::PhyCushionContactMovingAfterK(P, V, E, g, k, radius, r2Band, version, t) &&
            cushion.Earlier(t)) {
            cushion.Take(t, kind, idx, 0, id, bid);
        }
    }
    [[gnu::always_inline]] void Corner(float3, float3, float2 point, float2, float2, int idx, int id, int cid, float) {
        ++tests;
        float t = 0.0f;
        if (Voru::Core::Physics::PhyCornerContactMoving(P, V, M, f, point, r_2, d_2, version, t) && corner.Earlier(t)) {
            corner.Take(t, PhyCheckCollideType::Corner, idx, 0, id, cid);
        }
    }
};

// The pair test for FindContactOne, whose steps rarely reach it, out of line: the general
// search keeps it inline.
[[gnu::noinline]] bool PairContactOutOfLine(const float3& pos1, const float3& pos2, const float3& v1, const float3& v2,
                                            float dt, float d_2, float radius, int version, float& time) {
    return Voru::Core::Physics::PhyBallPairContact(pos1, pos2, v1, v2, dt, d_2, radius, version, time);
}

// A pair of the step's search (a and b, the copies at list indices ia and ib) as the gathering
// and the jobs take it. The test's own first rejections (reach, speed), then the closest-approach
// bound, on the same float operations as the test: all of them when scalar, else only the speed
// rejection (the lanes asked the others; the bound's answer does not depend on the speed's).
// Then the pair test and, only for a pair that would be the earliest, the gathering's filters
// (the last contact's pair, the break condition), which are pure conditions.
template <bool OutOfLine, class StepBall>
[[gnu::always_inline]] inline void TestPair(PhysicsPredictionBase& self, bool scalar, const StepBall& a,
                                            const StepBall& b, float3 aPos, float3 bPos, int ia, int ib, float dt,
                                            float reach, int version, EarliestOfKind& pair, std::int64_t& pairTests) {
    float dist2 = 0.0f;
    if (scalar) {
        const float dx = aPos.x - bPos.x;
        const float dz = aPos.z - bPos.z;
        dist2 = dx * dx + dz * dz;
        if (dist2 > reach) {
            return;
        }
    }
    const float ux = a.v.x - b.v.x;
    const float uz = a.v.z - b.v.z;
    if (ux * ux + uz * uz < 1e-8f) {
        return;
    }
    if (scalar) {
        const float mx = ux * dt;
        const float mz = uz * dt;
        if (Voru::Core::Physics::PhyBallPairSurelyApart(dist2, mx * mx + mz * mz, P::d_2, version)) {
            return;
        }
    }
    ++pairTests;
    float t = 0.0f;
    bool contact = false;
    if constexpr (OutOfLine) {
        contact = PairContactOutOfLine(aPos, bPos, a.v, b.v, dt, P::d_2, P::BallRadius, version, t);
    } else {
        contact = Voru::Core::Physics::PhyBallPairContact(aPos, bPos, a.v, b.v, dt, P::d_2, P::BallRadius, version, t);
    }
    if (!contact || !pair.Earlier(t)) {
        return;
    }
    const int id1 = self.lastCollideBallID1;
    const int id2 = self.lastCollideBallID2;
    const bool lastPair = version != 0 ? (id1 == a.id && id2 == b.id) || (id1 == b.id && id2 == a.id)
                                       : (id1 == ia && id2 == b.id) || (id2 == ia && id1 == b.id);
    if (lastPair ||
        self.OnBreakBallCollide(a.sleeping == b.sleeping, *self.NotInHoleBallsList[static_cast<size_t>(ib)])) {
        return;
    }
    pair.Take(t, PhyCheckCollideType::Ball, ia, ib, a.id, b.id);
}

// The step's contact as the batch module picks it: pairs, then cushions, then corners, each
// kind's earliest taken when strictly earlier than the best so far (the bound at first).
struct ContactChoice {
    const EarliestOfKind* best;
    float time;

    ContactChoice(const EarliestOfKind& pair, float bound)
        : best(pair.found ? &pair : nullptr), time(pair.found ? pair.time : bound) {}
    void Offer(const EarliestOfKind& kind) {
        if (kind.found && kind.time < time) {
            best = &kind;
            time = kind.time;
        }
    }
    // The chosen contact into the step's fields; false when there is none.
    [[gnu::always_inline]] bool Take(float& minTime, PhyCheckCollideType& type, int& idx1, int& idx2, int& id,
                                     int& target) const {
        if (best == nullptr) {
            return false;
        }
        minTime = time;
        type = best->type;
        idx1 = best->idx1;
        id = best->id;
        target = best->target;
        if (best->type == PhyCheckCollideType::Ball) {
            idx2 = best->idx2;
        }
        return true;
    }
};

} // namespace

PhysicsPredictionBase::PhysicsPredictionBase() {
    IPredictionSceneRoot* root = IPredictionSceneRoot::Current();
    MaxBallCount = root != nullptr ? root->GetBallCount() : 16;
    assert(MaxBallCount >= 1 && "a simulator needs at least the cue ball");
    const size_t n = static_cast<size_t>(MaxBallCount);
    ballsListener.reserve(n);
    ballPtrs_.reserve(n);
    for (int i = 0; i < MaxBallCount; ++i) {
        auto ball = std::make_unique<BallListener>();
        ball->ID = i;
        ball->Type = root != nullptr ? root->GetBallType(i) : (i == 0 ? BallType::Cue : BallType::Common);
        ball->Number = i < BaseGameLogic::CommonBallCount ? i : -1;
        ballPtrs_.push_back(ball.get());
        ballsListener.push_back(std::move(ball));
    }
    NotInHoleBallsList = ballPtrs_;
    NotInHoleBallsList.reserve(n);
    hasBallCollideVisited.assign(n * n, 0);
    stepBalls_.resize(n);
    stepMoves_.resize(n);
    safeAreaMemos_.resize(n);
    ownList_.reserve(n);
    ownListIds_.reserve(n);
    gameLogic = std::make_unique<BaseGameLogic>();
    prediction = std::make_unique<PredictionResult>(this);
    inHoleCallback_ = [this](int idx, int id) { CaptureBall(idx, id, inHoleFrame_, inHoleSetState_); };
}

PhysicsPredictionBase::~PhysicsPredictionBase() = default;

Voru::Core::Rule::EightBallGameState& PhysicsPredictionBase::gameState() {
    return gameLogic->GameState;
}

Voru::Core::Rule::PlayerController& PhysicsPredictionBase::playerData() {
    return gameLogic->PlayerData;
}

IPredictionMatchManager* PhysicsPredictionBase::FindMatchManager() const {
    return IPredictionSceneRoot::CurrentModeGame();
}

void PhysicsPredictionBase::LinkScene(bool atShot) {
    // At a shot the match of Init stays while the scene root still holds it (the play
    // mode may have changed since); one that went is replaced by the current one.
    IPredictionSceneRoot* root = IPredictionSceneRoot::Current();
    const bool held = root != nullptr && _gameManager != nullptr &&
                      (_gameManager == root->GetGame() || _gameManager == root->GetGameAiBattle());
    if (!atShot || !held) {
        _gameManager = FindMatchManager();
    }
    _physicsManager = _gameManager != nullptr ? _gameManager->GetPhysicsManager() : nullptr;
    table_ = _gameManager != nullptr ? _gameManager->GetTableDataController() : nullptr;
    if (table_ != nullptr) {
        boardListeners = table_->BoardListeners;
        cornerList = table_->CornerListeners;
        pocketListeners = table_->PocketListeners;
    } else {
        boardListeners = {};
        cornerList = {};
        pocketListeners = {};
    }
    gameLogic->InitPockets(pocketListeners);
    gameLogic->InitCorners(cornerList);
}

void PhysicsPredictionBase::Init() {
    // The rule shadow of the current mode; in any other mode the existing one stays.
    if (PlayModeController::isEightBall()) {
        gameLogic = std::make_unique<Voru::Core::Rule::EightBallGameLogic>();
    } else if (PlayModeController::isStarChallenge()) {
        gameLogic = std::make_unique<Voru::Core::Rule::StarChallengeGameLogic>();
    } else if (PlayModeController::isNineBall()) {
        gameLogic = std::make_unique<Voru::Core::Rule::NineBallGameLogic>();
    } else if (PlayModeController::isLuckyBoomChallenge()) {
        gameLogic = std::make_unique<Voru::Core::Rule::LuckyBoomChallengeGameLogic>();
    }
    gameLogic->ReOpenTable(false);
    gameLogic->NeedAddScore = needAddScore;

    LinkScene(false);
    needCalculateArea = table_ != nullptr && table_->needCalculateArea;

    NotInHoleBallsList = ballPtrs_;
    events.clear();
    predictComplete = true;
    // Emptied in place, never replaced: playback observes the record by address, and a
    // rewind its steps, which go back to the spares instead of being freed.
    for (auto& step : prediction->allResults) {
        list_predictionResultPerT.push_back(std::move(step));
    }
    prediction->allResults.clear();
    prediction->randomSeed = 0;
    prediction->needToChangeTurn = false;
    prediction->aborted = false;

    if (_physicsManager != nullptr) {
        GetCurrentBallsData(_physicsManager->GetBallsListener());
    }
    ReOpenTableState();
}

Engine::Routine PhysicsPredictionBase::Predict(float I, float x, float z, float phi, float2 cue, float deviation,
                                               bool fromServer, std::int64_t randSeed) {
    if (!RunShot(I, x, z, phi, cue, deviation, fromServer, randSeed)) {
        co_return;
    }
    co_await Engine::NextFrame{};
}

bool PhysicsPredictionBase::RunShot(float I, float x, float z, float phi, float2 cue, float deviation, bool fromServer,
                                    std::int64_t randSeed) {
    try {
        return RunShotUnguarded(I, x, z, phi, cue, deviation, fromServer, randSeed);
    } catch (const std::exception& e) {
        predictComplete = true;
        shotAborted_ = true;
        if (prediction) {
            prediction->aborted = true;
        }
        Engine::Debug::LogError(std::string("[Physics] Predict: the shot failed (") + e.what() +
                                "); it is marked aborted and the simulator is ready for the next one");
        return false;
    }
}

bool PhysicsPredictionBase::RunShotUnguarded(float I, float x, float z, float phi, float2 cue, float deviation,
                                             bool fromServer, std::int64_t randSeed) {
    if (!predictComplete) {
        return false;
    }
    if (const char* bad = FirstNonFinite(I, x, z, phi, cue, deviation)) {
        Engine::Debug::LogError(std::string("[Physics] Predict: refused a shot whose ") + bad +
                                " is not a finite number; nothing was simulated");
        return false;
    }
    if (_gameManager != nullptr) {
        LinkScene(true); // only a linked simulator: one that Init found no match for stays alone
    }
    // A version-0 shot after a later-version one keeps its minimum sub-step: the value
    // follows the version of each shot, not the history of the simulator.
    MinFrameTime = P::PhysicsVersion > 0 ? 0.0f : 1e-4f;
    predictComplete = false;
    shotAborted_ = false;
    prediction->aborted = false;
    maxSubSteps_ = 0;
    frameCapHit_ = false;

    ResetBeforePredic();
    const bool testMatch = PlayModeController::playMode == Voru::Core::Rule::PlayMode::TwoAiBattle;
    if (NeedResetNotInHoleBalls) {
        GetTableBalls();
        if (!testMatch && _physicsManager != nullptr) {
            GetCurrentBallsData(_physicsManager->GetBallsListener());
        }
    }

    gameLogic->ResetGameAndBallState();
    if (_gameManager != nullptr) {
        if (const BaseGameLogic* live = _gameManager->GetGameLogic()) {
            gameLogic->SetTurn(live->TurnId);
            gameLogic->RoundId = live->RoundId;
            gameLogic->TurnCount = live->TurnCount;
            gameLogic->PlayerData.CopyFrom(live->PlayerData);
        }
    }
    ResetBeforePredicFix();

    Physics& phy = Physics::Instance();
    if (fromServer) {
        phy.randNow = randSeed;
    }
    prediction->randomSeed = phy.randNow;
    if (LogOn()) {
        if (!NeedResetNotInHoleBalls) {
            // The authoritative shot's trace starts a fresh channel with the constants it ran on.
            Engine::LogBuffers::Clear("Percision");
            Engine::LogBuffers::AppendLog("Percision", {"[Physics] PhyStaticParams ", P::ParamsToString()});
            phy.NeedLog = true;
        }
        if (!NeedRecordResult) {
            phy.NeedLog = false;
        }
        TraceBefore();
    }

    ballsListener[0]->Shot(I, x, z, phi, cue, deviation, fromServer);

    frameCount = 0;
    AllIsSleeping = false;
    HasReachStopCondition = false;
    prediction->AddResults(0, NotInHoleBallsList, events);
    frameCount = 1;

    // The frames carry what they know of resting balls from one to the next unless the stop
    // condition ran in between.
    bool carry = false;
    while (true) {
        bool opaque = false;
        if (!HasReachStopCondition && _reachStopCondition) {
            opaque = true;
            HasReachStopCondition = _reachStopCondition();
        }
        if (AllIsSleeping) {
            break;
        }
        sleepCarry_ = carry && !opaque;
        AllIsSleeping = CheckAllIsSleeping(*prediction);
        if (AllIsSleeping || HasReachStopCondition) {
            break;
        }
        if (frameCount >= MaxFrameCount) {
            shotAborted_ = true;
            Engine::Debug::LogError("[Physics] shot stopped: balls still moving after " +
                                    std::to_string(MaxFrameCount) + " frames (MaxFrameCount); result marked aborted");
            break;
        }
        const int frame = frameCount++;
        if (LogOn() && NeedRecordResult) {
            Engine::LogBuffers::AppendLog(NeedResetNotInHoleBalls ? "Trajectory" : "Percision",
                                          {"FrameCount:", std::to_string(frame)});
        }
        restCarry_ = carry && !opaque;
        PhysicsFrameSimulation(*prediction, frame, P::PhyInterval);
        carry = true;
        if (frameCapHit_) {
            shotAborted_ = true;
            Engine::Debug::LogError("[Physics] shot stopped: frame " + std::to_string(frame) + " split into " +
                                    std::to_string(MaxSubStepsPerFrame) +
                                    " sub-steps without ending (MaxSubStepsPerFrame); result marked aborted");
            break;
        }
    }
    prediction->aborted = shotAborted_;

    for (BallListener* ball : ballPtrs_) {
        ball->localPosition = ball->PhysicsPosition;
    }
    const bool ended = OnEndShot();
    prediction->needToChangeTurn = !ended && gameState().needToChangeTurn;
    if (LogOn()) {
        TraceAfter();
    }
    OnPredictComplete(*prediction);
    return true;
}

bool PhysicsPredictionBase::MyTurnNext() const {
    if (BaseGameLogic::AlwaysMyTurn) {
        return true;
    }
    const int t = gameLogic->TurnId;
    const bool c = prediction->needToChangeTurn;
    return (t == 0 && !c) || (t != 0 && c);
}

void PhysicsPredictionBase::AddPredictionEvent(int ballId, BallEventType eventType, int targetId, float deltaTime,
                                               const BallListener* ball1, const BallListener* ball2) {
    const size_t slot = static_cast<size_t>(predictionEventIndex + predictionEventCountPerT);
    if (slot < events.size()) {
        events[slot]->Update(ballId, eventType, targetId, deltaTime, ball1, ball2);
    } else if (!list_predictionEvent.empty()) {
        std::unique_ptr<PredictionEvent> e = std::move(list_predictionEvent.front());
        list_predictionEvent.erase(list_predictionEvent.begin());
        e->Update(ballId, eventType, targetId, deltaTime, ball1, ball2);
        events.push_back(std::move(e));
    } else {
        events.push_back(std::make_unique<PredictionEvent>(ballId, eventType, targetId, deltaTime, ball1, ball2));
    }
    predictionEventCountPerT += 1;
}

// ---- Rule forwards -------------------------------------------------------------------------

void PhysicsPredictionBase::OnBallHitBall(const BallListener& ball1, const BallListener& ball2) {
    gameLogic->OnBallHitBall(ball1, ball2);
}

void PhysicsPredictionBase::OnBallHitBoundary(const BallListener& ball, int boundaryId) {
    gameLogic->OnBallHitBoundary(ball, boundaryId);
}

void PhysicsPredictionBase::OnBallHitCorner(const BallListener& ball, int cornerId) {
    gameLogic->OnBallHitCorner(ball, cornerId);
}

void PhysicsPredictionBase::OnBallHitInBoundary(const BallListener& ball, int inboundaryId) {
    gameLogic->OnBallHitInBoundary(ball, inboundaryId);
}

void PhysicsPredictionBase::OnBallInPocket(const BallListener& ball, int pocketId) {
    bool cueBallInPocket = false;
    gameLogic->OnBallInPocket(ball, pocketId, cueBallInPocket);
    const bool hasType = gameState().playersHasBallType;
    if (auto* main = playerData().MainPlayer()) {
        main->SetActiveBalls(std::span<BallListener* const>(ballPtrs_), hasType);
    }
    if (auto* other = playerData().OtherPlayer()) {
        other->SetActiveBalls(std::span<BallListener* const>(ballPtrs_), hasType);
    }
}

bool PhysicsPredictionBase::OnEndShot() {
    const bool e = gameLogic->OnAllBallStop();
    gameState().gameIsComplete = e;
    return e;
}

// ---- Table state ---------------------------------------------------------------------------

void PhysicsPredictionBase::GetCurrentBallsData(std::span<BallListener* const> tableBalls) {
    const size_t n = std::min(tableBalls.size(), ballsListener.size());
    for (size_t i = 0; i < n; ++i) {
        const BallListener& src = *tableBalls[i];
        BallListener& dst = *ballsListener[i];
        dst.position(src.position());
        dst.localRotation = src.localRotation;
        dst.pengball = src.pengball;
        dst.ballIsOut = src.ballIsOut;
        dst.ID = src.ID;
        dst.w = src.w;
        dst.v = src.v;
        dst.pengb = src.pengb;
        dst.pengj = src.pengj;
        dst.PhysicsPosition = src.PhysicsPosition;
        dst.rot = src.rot;
        dst.pocket = src.pocket;
        dst.pocketId = src.pocketId;
        dst.hitShapeId = src.hitShapeId;
        if (i < gameLogic->BallsState.size()) {
            gameLogic->BallsState[i].InPocket = dst.ballIsOut ? dst.pocketId : -1;
        }
    }
}

void PhysicsPredictionBase::GetTableBalls() {
    if (_physicsManager == nullptr) {
        return;
    }
    NotInHoleBallsList.clear();
    for (const BallListener* live : _physicsManager->GetNotInHoleBallsList()) {
        assert(live->ID >= 0 && live->ID < MaxBallCount && "live ball id outside the simulator's balls");
        NotInHoleBallsList.push_back(ballPtrs_[static_cast<size_t>(live->ID)]);
    }
}

void PhysicsPredictionBase::ReOpenTableState() {
    gameLogic->ReOpenTable(false);
}

void PhysicsPredictionBase::ResetStateBeforeShot() {
    gameLogic->ResetGameAndBallState();
}

int PhysicsPredictionBase::GetNotInHoleMask() const {
    int mask = 0;
    for (const BallListener* ball : NotInHoleBallsList) {
        if (ball->ID != 0 && !ball->ballIsOut) {
            mask |= 1 << ball->ID;
        }
    }
    return mask;
}

void PhysicsPredictionBase::GetShotInHoleBallCount(int mask1, int mask2, int& countSolid, int& countStrip) {
    const int d = mask1 ^ mask2;
    countSolid = 0;
    countStrip = 0;
    for (int id = 1; id <= 7; ++id) {
        countSolid += (d >> id) & 1;
    }
    for (int id = 9; id <= 15; ++id) {
        countStrip += (d >> id) & 1;
    }
}

void PhysicsPredictionBase::GetShotInHoleBallCountWithoutType(int maxCount, int mask1, int mask2, int& countSolid,
                                                              int& countStrip) {
    const int d = mask1 ^ mask2;
    countSolid = 0;
    countStrip = 0;
    for (int id = 1; id <= maxCount && id < 31; ++id) {
        countSolid += (d >> id) & 1;
    }
}

void PhysicsPredictionBase::CheckInBall() {
    using Voru::Core::Physics::SimpleHeap;
    const float R = P::BallRadius;
    SimpleHeap<BallListener*> heap([](BallListener* const& a, BallListener* const& b) {
        if (a->PhysicsPosition.x != b->PhysicsPosition.x) {
            return a->PhysicsPosition.x < b->PhysicsPosition.x;
        }
        return a->PhysicsPosition.z < b->PhysicsPosition.z;
    });
    for (BallListener* ball : NotInHoleBallsList) {
        heap.Push(ball);
    }
    std::vector<BallListener*> placed;
    // Each push-back moves a ball forward in x, so the sweep ends; the bound only
    // guards against a degenerate geometry.
    int budget = 64 * MaxBallCount * MaxBallCount + 64;
    while (!heap.Empty() && budget-- > 0) {
        BallListener* ball = heap.Pop();
        std::erase_if(placed,
                      [&](const BallListener* p) { return ball->PhysicsPosition.x - p->PhysicsPosition.x > 2.0f * R; });
        BallListener* hit = nullptr;
        for (BallListener* p : placed) {
            const float3 d = ball->PhysicsPosition - p->PhysicsPosition;
            if (d.x * d.x + d.z * d.z < P::d_2) {
                hit = p;
                break;
            }
        }
        if (hit == nullptr) {
            placed.push_back(ball);
            continue;
        }
        float3 dir = ball->PhysicsPosition - hit->PhysicsPosition;
        dir.y = 0.0f;
        const float len = std::sqrt(dir.x * dir.x + dir.z * dir.z);
        dir = len < MathHelper::eps ? float3{1.0f, 0.0f, 0.0f} : dir / len;
        ball->PhysicsPosition = hit->PhysicsPosition + dir * (2.0f * R + 0.1f);
        heap.Push(ball);
    }
}

void PhysicsPredictionBase::DespawnPrediction() {
    auto& all = prediction->allResults;
    const size_t keep = static_cast<size_t>(std::max(frameCount, 0));
    for (size_t i = keep; i < all.size(); ++i) {
        list_predictionResultPerT.push_back(std::move(all[i]));
    }
    if (all.size() > keep) {
        all.resize(keep);
    }
}

void PhysicsPredictionBase::ResetVisited() {
    std::fill(hasBallCollideVisited.begin(), hasBallCollideVisited.end(), std::uint8_t{0});
}

void PhysicsPredictionBase::ResetDataForFrameSimulation(int frameIndex) {
    ResetStepFields(frameIndex);
    ResetBallStepFlags();
}

void PhysicsPredictionBase::ResetBallStepFlags() {
    for (BallListener* ball : NotInHoleBallsList) {
        ball->pengball = ball->pengj = ball->pengb = false;
        ball->frameMoveDistance = 0.0f;
    }
}

int PhysicsPredictionBase::JawCornerContactId(int pocket, bool atP3, int cornerCount) {
    if (!atP3) {
        return cornerCount + 2 * pocket;
    }
    return pocket == 0 ? 2 * cornerCount - 1 : cornerCount + 2 * pocket - 1;
}

std::pair<int, bool> PhysicsPredictionBase::JawCornerOfContactId(int id, int cornerCount, int pocketCount) {
    int k = (id - cornerCount + 1) / 2;
    if (k > pocketCount - 1) {
        k = 0;
    }
    return {k, id % 2 != 0};
}

// ---- First contact -------------------------------------------------------------------------

void PhysicsPredictionBase::CheckFirstCollideRecord(PhyCheckCollideType type, int ballId, int targetId) {
    if (FirstCollideRecord.HasCollide) {
        return;
    }
    const BallListener& ball = *ballsListener[static_cast<size_t>(ballId)];
    FirstCollideRecord.HasCollide = true;
    FirstCollideRecord.Type = type;
    FirstCollideRecord.BallId = ballId;
    FirstCollideRecord.TargetId = targetId;
    FirstCollideRecord.BallPos = ball.PhysicsPosition + ball.v * MinCollideTime;
    FirstCollideRecord.RoundId = gameLogic->RoundId;
    FirstCollideRecord.TurnId = gameLogic->TurnId;
    FirstCollideRecord.CollideR = 0.0f;
    if (type == PhyCheckCollideType::Ball && targetId >= 0 && targetId < MaxBallCount) {
        const BallListener& target = *ballsListener[static_cast<size_t>(targetId)];
        FirstCollideRecord.TargetPos = target.PhysicsPosition + target.v * MinCollideTime;
        const float3 dp = FirstCollideRecord.BallPos - FirstCollideRecord.TargetPos;
        const float3 dv = ball.v - target.v;
        const float2 u = Engine::normalizesafe(float2{dv.x, dv.z});
        FirstCollideRecord.CollideR = std::fabs(dp.x * u.x + dp.z * u.y);
    }
}

bool PhysicsPredictionBase::CheckFirstCollideFix(bool hasCollide, float dt) {
    if (!FirstCollideFix.HasCollide || FirstCollideFix.Type != PhyCheckCollideType::Ball ||
        FirstCollideFix.CollideR >= 0.15f || FirstCollideRecord.HasFixed) {
        return false;
    }
    if (hasCollide && HasCollideBall && StartCollideBallId == FirstCollideFix.BallId &&
        CollideBallId == FirstCollideFix.TargetId) {
        return false;
    }
    const int a = FirstCollideFix.BallId;
    const int b = FirstCollideFix.TargetId;
    if (a < 0 || b < 0 || a >= MaxBallCount || b >= MaxBallCount) {
        return false;
    }
    const BallListener& ba = *ballsListener[static_cast<size_t>(a)];
    const BallListener& bb = *ballsListener[static_cast<size_t>(b)];
    const float dvx = ba.v.x - bb.v.x;
    const float dvz = ba.v.z - bb.v.z;
    const float dpx = bb.PhysicsPosition.x - ba.PhysicsPosition.x;
    const float dpz = bb.PhysicsPosition.z - ba.PhysicsPosition.z;
    const float vv = dvx * dvx + dvz * dvz;
    if (vv <= 0.0f) {
        return false;
    }
    const float t = std::fabs(dvx * dpx + dvz * dpz) / vv;
    if (t > dt) {
        return false;
    }
    int ia = -1;
    int ib = -1;
    for (size_t i = 0; i < NotInHoleBallsList.size(); ++i) {
        if (NotInHoleBallsList[i]->ID == a)
            ia = static_cast<int>(i);
        if (NotInHoleBallsList[i]->ID == b)
            ib = static_cast<int>(i);
    }
    if (ia < 0 || ib < 0) {
        return false;
    }
    MinCollideTime = t;
    HasCollideBall = true;
    HasCollideBoundary = HasCollideCorner = HasCollideInBoundary = false;
    StartCollideBallIndex = ia;
    CollideBallIndex = ib;
    StartCollideBallId = a;
    CollideBallId = b;
    FirstCollideRecord.HasFixed = true;
    return true;
}

// ---- Virtual operations of the specialisations -----------------------------------------------

std::vector<PhysicsPredictionBase::BallListener*> PhysicsPredictionBase::EvaluateAI(int, float3, float, float, float,
                                                                                    float, float2, float, int&, int&,
                                                                                    bool, std::int64_t, bool) {
    return {};
}

std::vector<PhysicsPredictionBase::BallListener*> PhysicsPredictionBase::GetTargetBalls(int) {
    return {};
}

bool PhysicsPredictionBase::EvaluateWhiteBallBounce(int, float3, bool, float, float&, float, float, float, float,
                                                    float2, float, bool, std::int64_t) {
    return false;
}

bool PhysicsPredictionBase::EvaluateTwoBall(int, float3, int, float, float, float, float, float2, float, bool,
                                            std::int64_t) {
    return false;
}

void PhysicsPredictionBase::ResetBeforePredic() {
    counters_ = StepCounters{};
    tableCounts_.known = false;
    std::fill(safeAreaMemos_.begin(), safeAreaMemos_.end(), Voru::Core::Physics::PhysicsSafeArea::Memo{});
    predictionEventIndex = 0;
    predictionEventCountPerT = 0;
    cueBallHitBallCount = 0;
    lastSymulationFrame = -1;
    // The previous shot's last ball pair must not mask a pair of this shot's first
    // step: a shot depends only on its start state and seed.
    lastCollideBallID1 = -1;
    lastCollideBallID2 = -1;
    if (_gameManager != nullptr) {
        if (const BaseGameLogic* live = _gameManager->GetGameLogic()) {
            currentTurnId = live->TurnId;
        }
    }
    NeedPhyGetRotInfo = false;
    for (BallListener* ball : ballPtrs_) {
        ball->IsSleepLastFrameEnd = true;
        ball->lastIsSleeping = true;
    }
}

void PhysicsPredictionBase::ResetBeforePredicFix() {
    FirstCollideRecord.HasCollide = false;
    FirstCollideRecord.HasFixed = false;
}

void PhysicsPredictionBase::NormalPhysics(BallListener& ball, float dt, bool needRotInfo) {
    if (ball.ballIsOut || ball.IsUnRealBall) {
        return;
    }
    const float3 before = ball.PhysicsPosition;
    PhyJobHelper::NormalPhysics(ball.PhysicsPosition, ball.v, ball.w, ball.rot, dt, needRotInfo, ball.ID);
    ball.frameMoveDistance = Engine::length(ball.PhysicsPosition - before);
}

void PhysicsPredictionBase::OnPredictComplete(PredictionResult&) {
    DespawnPrediction();
    predictComplete = true;
}

bool PhysicsPredictionBase::OnBreakBallCollide(bool, BallListener&) {
    return false;
}

bool PhysicsPredictionBase::CheckAllIsSleeping(PredictionResult&) {
    // A resting ball (in play, v and w +0) is asleep; one whose sleep fields are at the
    // fixed point (see sleepFixed_) would be written back unchanged. The rest set is the
    // last step's while nothing ran since that frame, and its indices those of the last
    // check while the frames chained.
    const bool carry = sleepCarry_ && frameChain_ && restKnown_ != 0 && NotInHoleBallsList.size() <= 64;
    sleepCarry_ = false;
    bool all = true;
    const auto check = [&](BallListener * ball) __attribute__((always_inline)) {
        if ((ball->ID == 0 || ball->ID == 8) && ball->ballIsOut) {
            return;
        }
        // Every ball is compared, so each one's end-of-frame state is fresh.
        if (!ball->IsSleeping(true)) {
            all = false;
        }
    };
    if (!carry) {
        sleepFixed_ = 0;
        sleepRest_ = 0;
        for (BallListener* ball : NotInHoleBallsList) {
            check(ball);
        }
        return all;
    }
    const std::uint64_t rest = restKnown_;
    const std::uint64_t skip = rest & sleepFixed_;
    ForEachOther<true>(
        static_cast<int>(NotInHoleBallsList.size()),
        skip, [&](int i) __attribute__((always_inline)) { check(NotInHoleBallsList[static_cast<size_t>(i)]); });
    sleepFixed_ = skip | (rest & sleepRest_);
    sleepRest_ = rest;
    return all;
}

// ---- One frame -------------------------------------------------------------------------------

void PhysicsPredictionBase::PhysicsFrameSimulation(PredictionResult& result, int frameIndex, float dt) {
    if (!restCarry_) {
        restKnown_ = 0;
        ownListKnown_ = false;
        constantsKnown_ = false;
        stepKnown_ = false;
    }
    frameChain_ = restCarry_;
    restCarry_ = false;
    subStepsOfFrame_ = 0;
    float left = dt;
    while (true) {
        const float step = SimulateSubStep(result, frameIndex, left);
        if (step < 0.0f) {
            return; // the shot had already ended
        }
        ++subStepsOfFrame_;
        maxSubSteps_ = std::max(maxSubSteps_, subStepsOfFrame_);
        if (!(left - step > MinFrameTime)) {
            return;
        }
        if (subStepsOfFrame_ >= MaxSubStepsPerFrame) {
            frameCapHit_ = true;
            return;
        }
        left = left - step;
    }
}

inline float PhysicsPredictionBase::SimulateSubStep(PredictionResult& result, int frameIndex, float dt) {
    // The balls' step flags are reset as ResetDataForFrameSimulation does, but once no hook
    // can run before the safe-area pass, in that pass: the reset writes four fields of each
    // listed ball that the pass neither reads nor writes, and nothing else runs in between,
    // so every field ends with the same value (a ball listed twice is reset twice either way).
    // After a fast, neutral step (carried as restKnown_ is, see below) the pair table is
    // still clear, every in-step slot still empty or neutral (a neutral hook writes no
    // slot), and what FastStepFits asks unchanged but the list's length.
    const bool known = stepKnown_;
    stepKnown_ = false;
    ResetStepFields(frameIndex, !known);
    if (AllIsSleeping || HasReachStopCondition) {
        ResetBallStepFlags();
        frameCount -= 1;
        return -1.0f;
    }
    bool flagsReset = false;
    const bool frameNeutral = known || !_frameBeginEvent || HoldsNeutral<NeutralFrameBeginEvent>(_frameBeginEvent);
    if (_frameBeginEvent) {
        ResetBallStepFlags();
        flagsReset = true;
        _frameBeginEvent(frameIndex);
    }

    const int listCount = static_cast<int>(NotInHoleBallsList.size());
    const std::uint64_t listBits = Below(listCount);
    // The fast path gives the bits of the records and jobs (the reference path): it runs
    // the same tests on the same values in the same order, without writing records, and
    // skips only work whose answer is known (see FindContactFast, MoveFast, CheckPockets).
    const bool fast = (known && listCount == stepKnownCount_) || FastStepFits(listCount);
    // Resting balls. A step that ends with a ball (not one of the contact, not captured) at
    // +0 velocity, spin and move, at the point of its safe-area answer and copy, finite and
    // without -0, flags clear, has found of it: the flags are already reset, the safe-area
    // fields are the answer at its point, its copy holds its values, the cushion pass sets
    // NeedCheckCollideBoundary to the true it holds and rejects it (no move), the move
    // leaves it unchanged whenever the parameters keep resting balls, and the pocket test
    // rejects it (it was not captured at this very point). Those answers hold in the next
    // step while nothing but the simulator's own code runs and writes neither that ball nor
    // the list: within a frame between its steps; across frames only in the own loops
    // (restCarry_), whose code in between writes only the sleep flags (true again for such
    // a ball) and the list (FlushRemovedBalls, which then does not carry); every hook
    // slot empty or neutral (StepHooksNeutral, the frame-begin slot tested before it runs).
    // A capture changes the list and the ball: nothing is carried past one. The reference
    // path knows nothing and skips nothing.
    const bool neutral = fast && frameNeutral && (known || StepHooksNeutral());
    if (neutral && !known) {
        const auto* hook = _collideEvent.target<NeutralCollideEvent>();
        collideQuiet_ = hook != nullptr && hook->contactsOnly;
    }
    std::uint64_t rest = neutral ? restKnown_ & listBits : 0;
    restKnown_ = 0;
    // Likewise that the list holds only own balls (no code writes a ball's id, and the list
    // is written only where nothing is carried), and that the physics constants are as
    // the move last found them (only the ball set-up writes them).
    bool ownList = neutral && ownListKnown_;
    bool constants = neutral && constantsKnown_;
    ownListKnown_ = false;
    constantsKnown_ = false;
    // A kept safe-area answer sets the area's last-test fields only where they can be
    // seen: before a ball-pair hook, and after the last ball.
    const Voru::Core::Physics::PhysicsSafeArea::Memo* lastKept = nullptr;
    bool passDone = false;
    // Whether the area answers into memos is a function of the table, which a carried step
    // leaves as the last one found it.
    const bool memoPass = known ? memoPassKnown_
                                : fast && !_checkBallCollideBallCondition && table_ != nullptr &&
                                      table_->PhysicsSafeArea.AnswersIntoMemos();
    memoPassKnown_ = memoPass;
    if (memoPass) {
        // The general pass below without a ball-pair hook: no code but this loop's runs
        // from one ball to the next, and it writes only the balls and their memos, so the
        // table, its area and whether the area answers into memos stay as tested here; every
        // ball takes the memo branch and NeedCheckCollideBall is true.
        const auto& area = table_->PhysicsSafeArea;
        int lastAsked = -1;
        const auto answer = [&](int i) __attribute__((always_inline)) {
            BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(i)];
            if (!flagsReset) {
                ball.pengball = ball.pengj = ball.pengb = false;
                ball.frameMoveDistance = 0.0f;
            }
            if (ball.ballIsOut) {
                return;
            }
            const auto& memo = area.Answer(ball.PhysicsPosition, safeAreaMemos_[static_cast<size_t>(i)]);
            ball.IsInSafeArea = memo.inside;
            ball.NearestPocketIndex = memo.pocketId;
            ball.NearestBoardIndex = memo.boarderList;
            ball.NeedCheckCollideBall = true;
            lastKept = &memo;
            lastAsked = i;
        };
        if (rest != 0) {
            // A resting ball's fields stand. Resting balls are in play: when the last of
            // them comes after the last ball asked, it is the last ball in play, whose
            // answer sets the last-test fields. Its memo holds that answer: the pass of the
            // step it came to rest in answered its point into it (rest is carried only from
            // a step with this pass), and no pass asked of it since.
            ForEachBit(listBits & ~rest, answer);
            const int lastRest = 63 - std::countl_zero(rest);
            if (lastRest > lastAsked) {
                lastKept = &safeAreaMemos_[static_cast<size_t>(lastRest)];
            }
        } else {
            ForEachOther<false>(listCount, 0, answer);
        }
        flagsReset = true;
        passDone = true;
    }
    if (!flagsReset) {
        ResetBallStepFlags();
    }
    for (int i = 0; !passDone && i < listCount; ++i) {
        BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(i)];
        if (ball.ballIsOut) {
            continue;
        }
        if (table_ != nullptr) {
            auto& area = table_->PhysicsSafeArea;
            if (fast && area.AnswersIntoMemos()) {
                // Every answer lands in its memo; the last-test fields are set where they
                // can be seen (before a ball-pair hook and after the last ball).
                const auto& memo = area.Answer(ball.PhysicsPosition, safeAreaMemos_[static_cast<size_t>(i)]);
                ball.IsInSafeArea = memo.inside;
                ball.NearestPocketIndex = memo.pocketId;
                ball.NearestBoardIndex = memo.boarderList;
                lastKept = &memo;
                if (_checkBallCollideBallCondition) {
                    area.RestoreLastTest(memo);
                    lastKept = nullptr;
                }
            } else if (fast) {
                auto& memo = safeAreaMemos_[static_cast<size_t>(i)];
                bool kept = false;
                ball.IsInSafeArea = area.IsPointInSafeAreaFast(ball.PhysicsPosition, ball.NearestPocketIndex,
                                                               ball.NearestBoardIndex, memo, kept);
                lastKept = kept ? &memo : nullptr;
                if (kept && _checkBallCollideBallCondition) {
                    area.RestoreLastTest(memo);
                    lastKept = nullptr;
                }
            } else {
                ball.IsInSafeArea =
                    area.IsPointInSafeArea(ball.PhysicsPosition, ball.NearestPocketIndex, ball.NearestBoardIndex);
            }
        } else {
            ball.IsInSafeArea = false;
            ball.NearestPocketIndex = -1;
            ball.NearestBoardIndex = {-1, -1};
        }
        ball.NeedCheckCollideBall = _checkBallCollideBallCondition ? _checkBallCollideBallCondition(i, ball) : true;
    }
    // Fields that still hold what the last step set there need no rewriting: the memo pass
    // writes none of them, and nothing else does while the step's state is carried.
    const bool lastTestStands = known && passDone && lastTestKnown_ && lastKept != nullptr &&
                                lastKept->outsideCount == lastTest_.outsideCount &&
                                lastKept->outside == lastTest_.outside;
    if (lastKept != nullptr && !lastTestStands) {
        table_->PhysicsSafeArea.RestoreLastTest(*lastKept);
    }
    lastTestKnown_ = lastKept != nullptr;
    if (lastKept != nullptr && !lastTestStands) { // standing, it holds these values
        lastTest_ = {lastKept->outsideCount, lastKept->outside};
    }

    counters_.subSteps += 1;
    HasCollideBallFix = false;
    PhyCheckCollideType type = PhyCheckCollideType::Ball;
    int idx1 = 0;
    int idx2 = 0;
    int id = 0;
    int target = 0;
    bool found = false;
    if (fast) {
        found = FindContactFast(listCount, dt, rest, type, idx1, idx2, id, target);
    } else {
        PhyJobHelper::ClearCheckBallCollideData();
        for (int i = 0; i < listCount; ++i) {
            const BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(i)];
            if (!ball.ballIsOut && ball.NeedCheckCollideBall) {
                GatherPairs(i, dt);
            }
        }
        RecordSink records;
        PhyJobHelper::ClearCheckBoundaryCollideData();
        PhyJobHelper::ClearCheckCornerCollideData();
        for (int i = 0; i < listCount; ++i) {
            BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(i)];
            ball.NeedCheckCollideBoundary =
                _checkBallCollideBoundaryCondition ? _checkBallCollideBoundaryCondition(ball) : true;
            if (!ball.ballIsOut && !ball.IsInSafeArea && ball.NeedCheckCollideBoundary) {
                GatherCushions(ball, i, dt, records);
                GatherJawEdges(ball, i, dt, records);
                GatherCorners(ball, i, dt, records);
            }
        }
        counters_.pairTests += PhyJobHelper::CheckBallCollideCount();
        counters_.cushionTests += PhyJobHelper::CheckBoundaryCount() + PhyJobHelper::CheckCornerCount();
        found = PhyJobHelper::CheckCollideParallel(MinCollideTime, type, idx1, idx2, id, target);
    }
    if (found) {
        StartCollideBallIndex = idx1;
        switch (type) {
        case PhyCheckCollideType::Ball:
            HasCollideBall = true;
            CollideBallIndex = idx2;
            StartCollideBallId = id;
            CollideBallId = target;
            break;
        case PhyCheckCollideType::Boundary:
            HasCollideBoundary = true;
            CollideBoundaryIndex = target;
            break;
        case PhyCheckCollideType::Corner:
            HasCollideCorner = true;
            CollideCornerIndex = target;
            break;
        case PhyCheckCollideType::InBoundary:
            HasCollideInBoundary = true;
            CollideInBoundaryIndex = target;
            break;
        }
        BallListener& first = *NotInHoleBallsList[static_cast<size_t>(idx1)];
        first.pengball = HasCollideBall;
        first.pengb = HasCollideBoundary || HasCollideInBoundary;
        first.pengj = HasCollideCorner;
    }

    // The contact flags were cleared at the step's start; in a neutral step only the contact
    // found sets one (no hook but neutral ones ran, and they write none).
    const bool hit = neutral ? found : HasCollideBall || HasCollideBoundary || HasCollideCorner || HasCollideInBoundary;
    // The contact's balls are written by the response.
    std::uint64_t contact = 0;
    if (neutral && hit) {
        for (const int i : {StartCollideBallIndex, CollideBallIndex}) {
            if (i >= 0 && i < listCount) {
                contact |= std::uint64_t{1} << i;
            }
        }
    }
    rest &= ~contact;
    if (HasCollideBall && StartCollideBallIndex == 0) {
        cueBallHitBallCount += 1;
    }
    if (HasCollideBall) {
        if (P::PhysicsVersion != 0) {
            lastCollideBallID1 = StartCollideBallId;
            lastCollideBallID2 = CollideBallId;
        } else {
            lastCollideBallID1 = StartCollideBallIndex;
            lastCollideBallID2 = CollideBallIndex;
        }
    } else {
        lastCollideBallID1 = -1;
        lastCollideBallID2 = -1;
    }

    float step = hit ? MinCollideTime : dt;
    step = std::max(step, MinFrameTime);

    bool flagged = hit;
    if (_beforeCollideEvent) {
        _beforeCollideEvent(frameIndex);
        flagged = HasCollideBall || HasCollideBoundary || HasCollideCorner || HasCollideInBoundary;
    }
    // Without a contact flag (a hook may have set one) the response does nothing, and so
    // does a collide hook marked contactsOnly (the response writes no flag).
    if (flagged) {
        Respond(dt);
    }
    if ((flagged || !(neutral && collideQuiet_)) && _collideEvent) {
        _collideEvent(frameIndex, step);
    }
    HasCollideBall = HasCollideBoundary = HasCollideCorner = HasCollideInBoundary = false;

    if (fast && !(hit && MinCollideTime <= 0.0f)) {
        if (rest != 0) {
            MoveFast<true>(listCount, hit, frameIndex, step, rest, ownList, constants);
        } else {
            MoveFast<false>(listCount, hit, frameIndex, step, rest, ownList, constants);
        }
    } else if (!(hit && MinCollideTime <= 0.0f)) {
        auto moves = [&](int i) { return !(hit && (i == StartCollideBallIndex || i == CollideBallIndex)); };
        PhyJobHelper::ClearBallMoveData();
        TakeMoveRecords(listCount, hit, frameIndex, [](const BallListener& ball, float3 v) {
            PhyJobHelper::AddBallMoveData(ball.PhysicsPosition, v, ball.w, ball.rot, ball.ID);
        });
        counters_.ballSteps += PhyJobHelper::MoveCount();
        PhyJobHelper::NormalPhysicsParallel(std::span<BallListener* const>(ballPtrs_), step, NeedPhyGetRotInfo);
        if (_updateBallEvent) {
            for (int i = 0; i < listCount; ++i) {
                if (moves(i)) {
                    _updateBallEvent(i, frameIndex, step);
                }
            }
        }
    }

    if (neutral) {
        // The balls skipped by every pass are unchanged; the others as found now.
        // A ball that moved in the plane when its copy was taken is not found resting (its
        // copy's v is not +0).
        const std::uint64_t candidates = listBits & ~rest & ~contact & ~stepMoving_;
        restKnown_ = rest | (candidates != 0 ? RestingBalls(listCount, candidates) : 0);
        ownListKnown_ = ownList;
        constantsKnown_ = constants;
        stepKnown_ = true;
        stepKnownCount_ = listCount;
    }
    CheckPockets(step, frameIndex, fast, neutral, rest, listBits);

    if (NeedRecordResult) {
        result.AddResults(frameIndex, NotInHoleBallsList, events);
    }
    return step;
}

void PhysicsPredictionBase::GatherPairs(int m, float dt) {
    const int listCount = static_cast<int>(NotInHoleBallsList.size());
    const size_t n = static_cast<size_t>(MaxBallCount);
    BallListener& a = *NotInHoleBallsList[static_cast<size_t>(m)];
    // Pair lines belong to the guide line's trace; evaluations, which record nothing, stay quiet.
    const bool trace = LogOn() && NeedRecordResult && NeedResetNotInHoleBalls;
    for (int i = 0; i < listCount; ++i) {
        if (i == m) {
            continue;
        }
        std::uint8_t& seen = hasBallCollideVisited[static_cast<size_t>(m) * n + static_cast<size_t>(i)];
        if (seen != 0) {
            continue;
        }
        seen = 1;
        hasBallCollideVisited[static_cast<size_t>(i) * n + static_cast<size_t>(m)] = 1;
        BallListener& b = *NotInHoleBallsList[static_cast<size_t>(i)];
        const bool sleepCond = a.IsSleepLastFrameEnd == b.IsSleepLastFrameEnd;
        if (trace) {
            Engine::LogBuffers::AppendLog("Trajectory",
                                          {"[OnBreakBallCollide] IsSleepLastFrameEnd ", std::to_string(a.ID), ":",
                                           a.IsSleepLastFrameEnd ? "True" : "False", " ", std::to_string(b.ID), ":",
                                           b.IsSleepLastFrameEnd ? "True" : "False"});
        }
        if (OnBreakBallCollide(sleepCond, b)) {
            if (trace) {
                Engine::LogBuffers::AppendLog("Trajectory", {"[OnBreakBallCollide] continue"});
            }
            continue;
        }
        if (P::PhysicsVersion != 0) {
            if ((lastCollideBallID1 == a.ID && lastCollideBallID2 == b.ID) ||
                (lastCollideBallID1 == b.ID && lastCollideBallID2 == a.ID)) {
                continue;
            }
        } else if ((lastCollideBallID1 == m && lastCollideBallID2 == b.ID) ||
                   (lastCollideBallID2 == m && lastCollideBallID1 == b.ID)) {
            continue;
        }
        if (b.ballIsOut) {
            continue;
        }
        PhyJobHelper::AddCheckBallCollideData(a.PhysicsPosition, b.PhysicsPosition, a.v, b.v, m, i, a.ID, b.ID, dt);
    }
}

template <class Sink>
void PhysicsPredictionBase::GatherCushions(BallListener& ball, int idx, float dt, Sink& sink) {
    GatherCushionRuns(ball, idx, dt, sink);
}

template <class Sink>
[[gnu::always_inline]] inline void PhysicsPredictionBase::GatherCushionRuns(BallListener& ball, int idx, float dt,
                                                                            Sink& sink) {
    auto addRun = [&](int L) __attribute__((always_inline)) {
        if (L < 0 || static_cast<size_t>(L) >= boardListeners.size()) {
            return;
        }
        if constexpr (Sink::kFormedSegments) {
            const SegmentRun run = segmentRuns_[static_cast<size_t>(L)];
            if (sink.RunApart(run)) {
                return;
            }
            const auto* segs = sink.runSegments + run.first;
            for (int j = 0; j < run.count; ++j) {
                sink.Segment(segs[j], idx, ball.ID, 100 * (L + 1) + 2 * j);
                if (j + 1 < run.count) {
                    sink.Corner(ball.PhysicsPosition, ball.v, segs[j].dian1, {}, {}, idx, ball.ID,
                                100 * (L + 1) + 2 * j + 1, dt);
                }
            }
        } else {
            const auto& boards = boardListeners[static_cast<size_t>(L)].Boards;
            const int count = static_cast<int>(boards.size());
            for (int j = 0; j < count; ++j) {
                const auto& seg = boards[static_cast<size_t>(j)];
                sink.Cushion(true, ball.PhysicsPosition, ball.v, dt, seg.P1, seg.P2, idx, ball.ID,
                             100 * (L + 1) + 2 * j);
                if (j + 1 < count) {
                    const auto& next = boards[static_cast<size_t>(j + 1)];
                    sink.Corner(ball.PhysicsPosition, ball.v, seg.P1, seg.P1 - seg.P2, next.P1 - next.P2, idx, ball.ID,
                                100 * (L + 1) + 2 * j + 1, dt);
                }
            }
        }
    };
    const bool named = ball.NearestBoardIndex[0] >= 0 || ball.NearestBoardIndex[1] >= 0;
    if (named) {
        for (int L : ball.NearestBoardIndex) {
            if (L >= 0) {
                addRun(L);
            }
        }
    } else {
        for (size_t L = 0; L < boardListeners.size(); ++L) {
            addRun(static_cast<int>(L));
        }
    }
}

template <class Sink>
[[gnu::always_inline]] inline void PhysicsPredictionBase::GatherJawEdges(BallListener& ball, int idx, float dt,
                                                                         Sink& sink) {
    const int C = static_cast<int>(cornerList.size());
    const float3 v = ball.v;
    auto edges = [&](int p) __attribute__((always_inline)) {
        if constexpr (Sink::kFormedSegments) {
            sink.JawEdge(2 * p, idx, ball.ID, 2 * p + 1);
            sink.JawEdge(2 * p + 1, idx, ball.ID, 2 * p);
        } else {
            const auto& pk = pocketListeners[static_cast<size_t>(p)];
            if ((pk.P2.y - pk.P1.y) * v.x + (pk.P1.x - pk.P2.x) * v.z < 0.0f) {
                sink.Cushion(false, ball.PhysicsPosition, v, dt, pk.P2, pk.P1, idx, ball.ID, 2 * p + 1);
            }
            if ((pk.P3.y - pk.P4.y) * v.x + (pk.P4.x - pk.P3.x) * v.z < 0.0f) {
                sink.Cushion(false, ball.PhysicsPosition, v, dt, pk.P3, pk.P4, idx, ball.ID, 2 * p);
            }
        }
    };
    const int p0 = ball.NearestPocketIndex;
    if (p0 >= 0 && static_cast<size_t>(p0) < pocketListeners.size()) {
        edges(p0);
        return;
    }
    const bool checkSafeArea = table_ != nullptr && table_->needCheckSafeArea;
    for (int p = 0; p < static_cast<int>(pocketListeners.size()); ++p) {
        edges(p);
        if (checkSafeArea) {
            continue;
        }
        const auto& pk = pocketListeners[static_cast<size_t>(p)];
        const float2 a = pk.P4 - pk.P3;
        const float2 b = pk.P2 - pk.P1;
        const float lengths = std::sqrt(a.x * a.x + a.y * a.y) * std::sqrt(b.x * b.x + b.y * b.y);
        float angle = 0.0f;
        if (!(lengths < 1e-15f)) {
            const float c = std::clamp((a.x * b.x + a.y * b.y) / lengths, -1.0f, 1.0f);
            angle = static_cast<float>(std::acos(static_cast<double>(c))) * 57.29578f;
        }
        if (angle > InboundaryAngleThreshold) {
            sink.Corner(ball.PhysicsPosition, v, pk.P3, pk.P3 - pk.P4, float2{pk.P4.y - pk.P3.y, pk.P3.x - pk.P4.x},
                        idx, ball.ID, JawCornerContactId(p, true, C), dt);
            sink.Corner(ball.PhysicsPosition, v, pk.P1, float2{pk.P2.y - pk.P1.y, pk.P1.x - pk.P2.x}, pk.P2 - pk.P1,
                        idx, ball.ID, JawCornerContactId(p, false, C), dt);
        }
    }
}

template <class Sink>
[[gnu::always_inline]] inline void PhysicsPredictionBase::GatherCorners(BallListener& ball, int idx, float dt,
                                                                        Sink& sink) {
    const int C = static_cast<int>(cornerList.size());
    if (C == 0) {
        return;
    }
    auto corner = [&](int k) __attribute__((always_inline)) {
        if (k < 0 || k >= C) {
            return;
        }
        const auto& c = cornerList[static_cast<size_t>(k)];
        if ((ball.PhysicsPosition.x - c.cornerposition.x) * ball.v.x +
                (ball.PhysicsPosition.z - c.cornerposition.y) * ball.v.z <
            0.0f) {
            sink.Corner(ball.PhysicsPosition, ball.v, c.cornerposition, c.cornervector1, c.cornervector2, idx, ball.ID,
                        k, dt);
        }
    };
    const int p = ball.NearestPocketIndex;
    if (p >= 0) {
        corner(p == 0 ? C - 1 : 2 * p - 1);
        corner(2 * p);
    } else {
        for (int k = 0; k < C; ++k) {
            corner(k);
        }
    }
}

// The terms stand while the three values have the bits they were formed from: each is a
// function of those bits alone (the initial zeros are the terms of three zeros).
[[gnu::always_inline]] inline const PhysicsPredictionBase::SinkTerms& PhysicsPredictionBase::SinkTermsNow() {
    using std::bit_cast;
    const SinkTerms& t = sinkTerms_;
    if (bit_cast<std::uint32_t>(t.radius) != bit_cast<std::uint32_t>(P::BallRadius) ||
        bit_cast<std::uint32_t>(t.r_2) != bit_cast<std::uint32_t>(P::r_2) ||
        bit_cast<std::uint32_t>(t.d_2) != bit_cast<std::uint32_t>(P::d_2)) {
        [this]() __attribute__((noinline)) {
            sinkTerms_ = {P::BallRadius, P::r_2, P::d_2, Voru::Core::Physics::detail::FTBandOf(P::r_2),
                          2.0f * std::sqrt(P::r_2)};
        }
        ();
    }
    return t;
}

bool PhysicsPredictionBase::FastStepFits(int listCount) {
    if (ReferenceStepping || LogOn() || !PhyJobHelper::HasAllocated()) {
        return false;
    }
    if (listCount > PhyJobHelper::MaxBallCount() || static_cast<size_t>(listCount) > stepBalls_.size() ||
        listCount > 64) {
        return false;
    }
    // The segments with the values the cushion test forms from them, out of the step's
    // path. A table is rechecked at every shot: a segment whose end points (bits) are those
    // it was formed from is kept, the rest are formed again (capacity kept: a warm shot on
    // the same table allocates nothing).
    const auto FormSegments = [this]() __attribute__((noinline)) {
        auto form = [&](std::vector<Voru::Core::Physics::PhyCushionSegment> & out, size_t k, float2 d1, float2 d2)
            __attribute__((always_inline)) {
            if (k == out.size()) {
                out.emplace_back();
            } else if (std::bit_cast<std::uint64_t>(out[k].dian1) == std::bit_cast<std::uint64_t>(d1) &&
                       std::bit_cast<std::uint64_t>(out[k].dian2) == std::bit_cast<std::uint64_t>(d2)) {
                return;
            }
            out[k] = Voru::Core::Physics::PhyCushionSegmentOf(d1, d2);
        };
        segmentRuns_.clear();
        size_t k = 0;
        for (const auto& run : boardListeners) {
            SegmentRun r{static_cast<int>(k), static_cast<int>(run.Boards.size())};
            r.x0 = r.z0 = std::numeric_limits<float>::infinity();
            r.x1 = r.z1 = -std::numeric_limits<float>::infinity();
            bool finite = true;
            for (const auto& seg : run.Boards) {
                form(runSegments_, k++, seg.P1, seg.P2);
                for (const float2 p : {seg.P1, seg.P2}) {
                    r.x0 = std::min(r.x0, p.x);
                    r.x1 = std::max(r.x1, p.x);
                    r.z0 = std::min(r.z0, p.y);
                    r.z1 = std::max(r.z1, p.y);
                    finite = finite && std::isfinite(p.x) && std::isfinite(p.y);
                }
            }
            if (!finite) {
                // Never apart from a path: such a run is always tested.
                r.x0 = r.z0 = -std::numeric_limits<float>::infinity();
                r.x1 = r.z1 = std::numeric_limits<float>::infinity();
            }
            segmentRuns_.push_back(r);
        }
        runSegments_.resize(k);
        k = 0;
        for (const auto& pk : pocketListeners) {
            form(jawSegments_, k++, pk.P2, pk.P1);
            form(jawSegments_, k++, pk.P3, pk.P4);
        }
        jawSegments_.resize(k);
    };
    // The fast path writes no records, so it must never meet a step whose records would
    // not fit the batch buffers (the reference path refuses that step): the most one ball
    // can add, for every listed ball, must fit. The most per ball is a function of the
    // table's cushion runs, pockets and corners, which are built with the table and never
    // edited (a rebuilt table leaves these spans dangling for either path): it is worked
    // out once per shot and whenever the spans change.
    TableCounts& t = tableCounts_;
    if (!t.known || t.boards != boardListeners.data() || t.boardRuns != boardListeners.size() ||
        t.pockets != pocketListeners.size() || t.corners != cornerList.size()) {
        int totalSegments = 0;
        int maxSegments = 0;
        int totalSegmentCorners = 0;
        int maxSegmentCorners = 0;
        for (const auto& run : boardListeners) {
            const int n = static_cast<int>(run.Boards.size());
            totalSegments += n;
            maxSegments = std::max(maxSegments, n);
            totalSegmentCorners += std::max(n - 1, 0);
            maxSegmentCorners = std::max(maxSegmentCorners, n - 1);
        }
        const std::int64_t pockets = static_cast<std::int64_t>(pocketListeners.size());
        const std::int64_t corners = static_cast<std::int64_t>(cornerList.size());
        t.cushionsPerBall = std::max(2 * maxSegments, totalSegments) + 2 * pockets;
        t.cornersPerBall =
            std::max(2 * maxSegmentCorners, totalSegmentCorners) + 2 * pockets + std::max<std::int64_t>(2, corners);
        t.pocketsPerBall = std::max<std::int64_t>(1, pockets);
        t.boards = boardListeners.data();
        t.boardRuns = boardListeners.size();
        t.pockets = pocketListeners.size();
        t.corners = cornerList.size();
        t.known = true;
        FormSegments();
    }
    const std::int64_t n = listCount;
    return n * t.cushionsPerBall <= PhyJobHelper::CheckBoundaryCapacity() &&
           n * t.cornersPerBall <= PhyJobHelper::CheckCornerCapacity() &&
           n * t.pocketsPerBall <= PhyJobHelper::InHoleCapacity();
}

[[gnu::always_inline]] inline bool PhysicsPredictionBase::FindContactFast(int listCount, float dt, std::uint64_t rest,
                                                                          PhyCheckCollideType& type, int& idx1,
                                                                          int& idx2, int& id, int& target) {
    if (rest != 0) {
        const std::uint64_t others = Below(listCount) & ~rest;
        if (others != 0 && (others & (others - 1)) == 0) {
            const int m = std::countr_zero(others);
            const std::uint64_t after = rest >> m >> 1;
            if ((after & (after - 1)) == 0) {
                return FindContactOne<false>(m, dt, rest, type, idx1, idx2, id, target);
            }
            return FindContactOne<true>(m, dt, rest, type, idx1, idx2, id, target);
        }
    }
    return FindContactMany(listCount, dt, rest, type, idx1, idx2, id, target);
}

[[gnu::noinline]] bool PhysicsPredictionBase::FindContactMany(int listCount, float dt, std::uint64_t rest,
                                                              PhyCheckCollideType& type, int& idx1, int& idx2, int& id,
                                                              int& target) {
    const float bound = MinCollideTime;
    const int version = P::PhysicsVersion;

    // Ball pairs, in the order of the records: each listed ball that gathers pairs with
    // every other listed ball not met yet (every later one, and every earlier one that
    // gathers none). The gathering's filters are pure conditions, so they are asked only
    // of a pair that would become the earliest.
    // Sets of list indices as bits (a step takes at most 64 balls on this path).
    // A resting ball's copy is already in place: it is in play, gathers pairs and does not
    // move.
    std::uint64_t inPlay = rest;
    std::uint64_t gathers = rest;
    std::uint64_t moving = 0;
    const auto copy = [&](int i) __attribute__((always_inline)) {
        const BallListener& b = *NotInHoleBallsList[static_cast<size_t>(i)];
        // The pair test reads only the x and z of the positions: those go to stepX_ and
        // stepZ_ alone, and the test is handed them with y = 0.
        StepBall& s = stepBalls_[static_cast<size_t>(i)];
        s.v = b.v;
        stepVX_[i] = s.v.x;
        stepVZ_[i] = s.v.z;
        s.id = b.ID;
        s.sleeping = b.IsSleepLastFrameEnd;
        stepX_[i] = b.PhysicsPosition.x;
        stepZ_[i] = b.PhysicsPosition.z;
        const std::uint64_t bit = std::uint64_t{1} << i;
        if (!b.ballIsOut) {
            inPlay |= bit;
            if (b.NeedCheckCollideBall) {
                gathers |= bit;
            }
            // Two balls at rest in the plane have no relative speed, which the test's
            // speed check rejects: a resting ball meets only the moving ones. (Both
            // components == 0, either zero, as one test of their bits without the signs.)
            if (((std::bit_cast<std::uint32_t>(s.v.x) | std::bit_cast<std::uint32_t>(s.v.z)) & 0x7fffffffu) != 0u) {
                moving |= bit;
            }
        }
    };
    if (rest != 0) {
        ForEachOther<true>(listCount, rest, copy);
    } else {
        ForEachOther<false>(listCount, 0, copy);
    }
    stepMoving_ = moving;
    EarliestOfKind pair(bound);
    std::int64_t pairTests = 0;
    const float reach = 25.0f * P::d_2;
    bool lanesFormed = false; // pairLanes_ for this step
    // A resting ball meets only moving partners, each later one or an earlier one that gathers
    // none: when every moving ball gathers, a resting ball after the last moving one has none
    // and is passed by (as the loop would pass it).
    std::uint64_t outer = gathers;
    if (moving == 0) {
        outer = 0;
    } else if ((moving & ~gathers) == 0) {
        outer &= ~std::uint64_t{0} >> std::countl_zero(moving); // up to the last moving one
    }
    for (std::uint64_t first = outer; first != 0; first &= first - 1) {
        const int m = std::countr_zero(first);
        // Every later ball in play, and every earlier one that gathers none (m gathers: its
        // own bit goes with those).
        std::uint64_t partners = inPlay & (~gathers | ~std::uint64_t{1} << m);
        const bool aMoving = (moving >> m & 1u) != 0;
        if (!aMoving) {
            partners &= moving;
        }
        if (partners == 0) {
            continue;
        }
        const StepBall& a = stepBalls_[static_cast<size_t>(m)];
        const float3 aPos{stepX_[m], 0.0f, stepZ_[m]};
        // A moving ball with one partner asks the scalar chain: the same bits as a group of
        // lanes, for less set-up.
        const bool scalar = !aMoving || (partners & (partners - 1)) == 0;
        if (!scalar) {
            // A moving ball: its partners' reach and closest-approach rejections four at a
            // time (the same bits), so that the loop meets only partners within the bound. Lanes
            // of other list indices (past the list: earlier values) are not partners: no bit of
            // theirs is read.
            if (!lanesFormed) {
                pairLanes_ = Voru::Core::Physics::PhyBallPairLanesOf(dt, reach, P::d_2, version);
                lanesFormed = true;
            }
            partners = Voru::Core::Physics::PhyBallPairsKept(pairLanes_, aPos.x, aPos.z, a.v.x, a.v.z, stepX_, stepZ_,
                                                             stepVX_, stepVZ_, partners);
        }
        for (; partners != 0; partners &= partners - 1) {
            const int i = std::countr_zero(partners);
            const StepBall& b = stepBalls_[static_cast<size_t>(i)];
            const float3 bPos{stepX_[i], 0.0f, stepZ_[i]};
            TestPair<false>(*this, scalar, a, b, aPos, bPos, m, i, dt, reach, version, pair, pairTests);
        }
    }
    counters_.pairTests += pairTests;

    // Cushions, jaw edges and corners. A ball whose move over the step is below the tests'
    // threshold is rejected by every one of them (the first tests of each): it gathers
    // nothing.
    TestSink desk{.cushion = EarliestOfKind(bound),
                  .corner = EarliestOfKind(bound),
                  .radius = P::BallRadius,
                  .r_2 = P::r_2,
                  .d_2 = P::d_2,
                  .version = version,
                  .r2Band = Voru::Core::Physics::detail::FTBandOf(P::r_2),
                  .margin = 2.0f * std::sqrt(P::r_2)};
    desk.runSegments = runSegments_.data();
    desk.jawSegments = jawSegments_.data();
    ForEachOther<true>(
        listCount, rest, [&](int i) __attribute__((always_inline)) {
            BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(i)];
            ball.NeedCheckCollideBoundary =
                _checkBallCollideBoundaryCondition ? _checkBallCollideBoundaryCondition(ball) : true;
            if (ball.ballIsOut || ball.IsInSafeArea || !ball.NeedCheckCollideBoundary) {
                return;
            }
            if (Engine::lengthsq(float2{ball.v.x, ball.v.z} * dt) < 1e-8f) {
                return;
            }
            desk.Ball(ball.PhysicsPosition, ball.v, dt);
            GatherCushions(ball, i, dt, desk);
            GatherJawEdges(ball, i, dt, desk);
            GatherCorners(ball, i, dt, desk);
        });
    counters_.cushionTests += desk.tests;

    ContactChoice choice(pair, bound);
    choice.Offer(desk.cushion);
    choice.Offer(desk.corner);
    return choice.Take(MinCollideTime, type, idx1, idx2, id, target);
}

// FindContactFast's tests of a step in which only ball m has no known rest, in its order,
// without its loops. Its copy of m is the only one it takes (the others stand); then, with m
// moving (in play, moving in the plane), its outer loop meets, by list index:
// - each resting ball j before m, which gathers and, not moving, pairs only with moving m:
//   (j, m), as a lone partner by the scalar chain;
// - m, which gathers: resting balls are carried only in a neutral step, where no pair
//   condition runs and every ball in play gathers. Its partners are the listed balls in play
//   but itself and the earlier ones that gather, which are the resting balls after it: (m, j)
//   for each, by the scalar chain for one (not Lanes: at most one), else through the lanes
//   (formed for the step, as the loop forms them for its first moving ball with two or more
//   partners, which m is);
// - nothing else (a resting ball after m has no partner left).
// With m not moving no pair is tested. The cushion pass visits m alone (the others are in
// rest), and it sets up its sink only when m gathers cushions: one that gathers none takes no
// candidate and counts no test. The final choice is the general one.
template <bool Lanes>
bool PhysicsPredictionBase::FindContactOne(int m, float dt, std::uint64_t rest, PhyCheckCollideType& type, int& idx1,
                                           int& idx2, int& id, int& target) {
    const float bound = MinCollideTime;
    const int version = P::PhysicsVersion;
    BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(m)];
    StepBall& s = stepBalls_[static_cast<size_t>(m)];
    const float3 v = ball.v;
    s.v = v;
    stepVX_[m] = v.x;
    stepVZ_[m] = v.z;
    s.id = ball.ID;
    s.sleeping = ball.IsSleepLastFrameEnd;
    const float mx = ball.PhysicsPosition.x;
    const float mz = ball.PhysicsPosition.z;
    stepX_[m] = mx;
    stepZ_[m] = mz;
    const bool moving = !ball.ballIsOut &&
                        ((std::bit_cast<std::uint32_t>(v.x) | std::bit_cast<std::uint32_t>(v.z)) & 0x7fffffffu) != 0u;
    stepMoving_ = moving ? std::uint64_t{1} << m : 0;

    EarliestOfKind pair(bound);
    if (moving) {
        std::int64_t pairTests = 0;
        const float reach = 25.0f * P::d_2;
        // The general loop's scalar chain for the pair (a, b) of list indices.
        const auto test = [&](int ia, int ib) __attribute__((always_inline)) {
            const StepBall& a = stepBalls_[static_cast<size_t>(ia)];
            const StepBall& b = stepBalls_[static_cast<size_t>(ib)];
            const float3 aPos{stepX_[ia], 0.0f, stepZ_[ia]};
            const float3 bPos{stepX_[ib], 0.0f, stepZ_[ib]};
            TestPair<true>(*this, true, a, b, aPos, bPos, ia, ib, dt, reach, version, pair, pairTests);
        };
        const std::uint64_t below = (std::uint64_t{1} << m) - 1;
        ForEachBit(
            rest & below, [&](int j) __attribute__((always_inline)) { test(j, m); });
        const std::uint64_t after = rest & ~below & ~(std::uint64_t{1} << m);
        if (after != 0) {
            if constexpr (!Lanes) {
                test(m, std::countr_zero(after));
            } else {
                pairLanes_ = Voru::Core::Physics::PhyBallPairLanesOf(dt, reach, P::d_2, version);
                const float3 aPos{mx, 0.0f, mz};
                ForEachBit(
                    Voru::Core::Physics::PhyBallPairsKept(pairLanes_, mx, mz, v.x, v.z, stepX_, stepZ_, stepVX_,
                                                          stepVZ_, after),
                    [&](int j) __attribute__((always_inline)) {
                        const float3 bPos{stepX_[j], 0.0f, stepZ_[j]};
                        TestPair<true>(*this, false, s, stepBalls_[static_cast<size_t>(j)], aPos, bPos, m, j, dt, reach,
                                       version, pair, pairTests);
                    });
            }
        }
        counters_.pairTests += pairTests;
    }

    ContactChoice choice(pair, bound);
    ball.NeedCheckCollideBoundary =
        _checkBallCollideBoundaryCondition ? _checkBallCollideBoundaryCondition(ball) : true;
    if (ball.ballIsOut || ball.IsInSafeArea || !ball.NeedCheckCollideBoundary ||
        Engine::lengthsq(float2{ball.v.x, ball.v.z} * dt) < 1e-8f) {
        return choice.Take(MinCollideTime, type, idx1, idx2, id, target);
    }
    const SinkTerms& terms = SinkTermsNow();
    TestSink desk{.cushion = EarliestOfKind(bound),
                  .corner = EarliestOfKind(bound),
                  .radius = terms.radius,
                  .r_2 = terms.r_2,
                  .d_2 = terms.d_2,
                  .version = version,
                  .r2Band = terms.r2Band,
                  .margin = terms.margin};
    desk.runSegments = runSegments_.data();
    desk.jawSegments = jawSegments_.data();
    desk.Ball(ball.PhysicsPosition, ball.v, dt);
    GatherCushionRuns(ball, m, dt, desk);
    GatherJawEdges(ball, m, dt, desk);
    GatherCorners(ball, m, dt, desk);
    counters_.cushionTests += desk.tests;
    choice.Offer(desk.cushion);
    choice.Offer(desk.corner);
    return choice.Take(MinCollideTime, type, idx1, idx2, id, target);
}

template <class Take>
void PhysicsPredictionBase::TakeMoveRecords(int listCount, bool hit, int frameIndex, Take take) {
    for (int i = 0; i < listCount; ++i) {
        if (hit && (i == StartCollideBallIndex || i == CollideBallIndex)) {
            continue;
        }
        if (_beforeUpdateBallEvent) {
            _beforeUpdateBallEvent(i, frameIndex);
        }
        const BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(i)];
        take(ball, ball.ballIsOut ? float3{} : ball.v);
    }
}

template <bool Rest>
void PhysicsPredictionBase::MoveFast(int listCount, bool hit, int frameIndex, float step, std::uint64_t& restBalls,
                                     bool& ownList, bool& constants) {
    using Voru::Core::Physics::PhyJobBallMoveData;
    using Voru::Core::Physics::PhyMoveParams;
    auto moves = [&](int i) { return !(hit && (i == StartCollideBallIndex || i == CollideBallIndex)); };
    // The parameters as they stand once every record is taken (a hook may change them).
    // The shortcut's conditions are a function of the parameters, which rarely change from
    // one step to the next: both are kept and rebuilt only when a value differs.
    const PhyMoveParams& params = restParams_;
    // With the constants known only the step and the orientation flag can differ: the
    // shortcut and the terms are formed anew for those alone.
    auto takeParams = [&]() __attribute__((always_inline)) {
        if (constants) {
            if (std::bit_cast<std::uint32_t>(restParams_.dt) != std::bit_cast<std::uint32_t>(step) ||
                restParams_.needRotInfo != NeedPhyGetRotInfo) {
                restParams_.dt = step;
                restParams_.needRotInfo = NeedPhyGetRotInfo;
                restStep_ = restStep_.WithStep(step, NeedPhyGetRotInfo);
                restTerms_.SetStep(step);
            }
        } else if (!restParams_.SameBitsAsStatics(step, NeedPhyGetRotInfo)) {
            restParams_ = PhyMoveParams::FromStatics(step, NeedPhyGetRotInfo);
            restStep_ = Voru::Core::Physics::PhyRestStep(restParams_);
            restTerms_ = Voru::Core::Physics::PhyMoveTerms::Of(restParams_);
        }
        constants = true;
    };
    const Voru::Core::Physics::PhyRestStep& rest = restStep_;
    std::int64_t integrated = 0;
    auto move = [&](PhyJobBallMoveData & d) __attribute__((always_inline)) {
        if (rest.Applies(d)) {
            rest.Move(d);
        } else {
            Voru::Core::Physics::PhyMoveBallInline(params, restTerms_, d);
            ++integrated;
        }
    };
    auto store = [&](BallListener & ball, const PhyJobBallMoveData& d) __attribute__((always_inline)) {
        ball.PhysicsPosition = d.Pos;
        ball.v = d.V;
        ball.w = d.W;
        ball.frameMoveDistance = d.MoveDis;
        if (params.needRotInfo) {
            ball.rot = d.Rot;
        }
    };

    // The reference path takes every record (each ball's state after the before-update
    // hooks up to its own) before any ball moves, then writes each result to the ball of
    // its id. A record reads only its own ball and a result writes only the ball of its
    // id, so without hooks, when every moving list entry is the ball of its id and no id
    // comes twice, moving each ball in place in list order gives the same states.
    if (!ownList) {
        ownList = ListIsOwnBalls();
    }
    bool inPlace = !_beforeUpdateBallEvent && (ownList || [&] {
        std::uint64_t ids = 0;
        for (int i = 0; i < listCount; ++i) {
            if (!moves(i)) {
                continue;
            }
            const BallListener* ball = NotInHoleBallsList[static_cast<size_t>(i)];
            const int id = ball->ID;
            if (!(id >= 0 && id < 64 && static_cast<size_t>(id) < ballPtrs_.size() &&
                  ballPtrs_[static_cast<size_t>(id)] == ball && (ids >> id & 1u) == 0)) {
                return false;
            }
            ids |= std::uint64_t{1} << id;
        }
        return true;
    }());
    if (inPlace) {
        takeParams();
        // Unchanged holds for a resting ball exactly when the parameters keep resting balls.
        if (!rest.KeepsRestingBalls()) {
            restBalls = 0;
        }
        // The list indices in order (at most 64 on this path), but the contact's two and
        // the resting balls.
        std::uint64_t todo = Below(listCount) & ~(Rest ? restBalls : 0);
        if (hit) {
            for (const int c : {StartCollideBallIndex, CollideBallIndex}) {
                if (c >= 0 && c < 64) {
                    todo &= ~(std::uint64_t{1} << c);
                }
            }
        }
        for (; todo != 0; todo &= todo - 1) {
            const int i = std::countr_zero(todo);
            BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(i)];
            // A ball in play moving in the plane is neither unchanged nor at rest: it is
            // integrated without asking (both shortcuts only skip work whose result they know).
            const bool inPlane =
                !ball.ballIsOut &&
                ((std::bit_cast<std::uint32_t>(ball.v.x) | std::bit_cast<std::uint32_t>(ball.v.z)) & 0x7fffffffu) != 0u;
            // A resting ball (its own velocity +0 too, so being out changes nothing) that
            // the step would write back unchanged.
            if (!inPlane && rest.Unchanged(ball.PhysicsPosition, ball.v, ball.w, ball.rot, ball.frameMoveDistance)) {
                continue;
            }
            // On the ball's own fields: what the record would carry in (the ball is in play,
            // so its velocity as it stands) and what store would write back. The flat form
            // where it gives the step's bits; otherwise the record's step, which is the same.
            struct {
                float3& Pos;
                float3& V;
                float3& W;
                Engine::quaternion& Rot;
                float& MoveDis;
            } view{ball.PhysicsPosition, ball.v, ball.w, ball.rot, ball.frameMoveDistance};
            if (inPlane && Voru::Core::Physics::PhyFlatStepApplies(restTerms_, view)) {
                Voru::Core::Physics::PhyMoveBallInline<true, true>(params, restTerms_, view);
                ++integrated;
                continue;
            }
            PhyJobBallMoveData d{ball.ID, ball.PhysicsPosition, ball.ballIsOut ? float3{} : ball.v, ball.w, ball.rot,
                                 0.0f};
            move(d);
            store(ball, d);
        }
    } else {
        restBalls = 0;
        int count = 0;
        TakeMoveRecords(listCount, hit, frameIndex, [&](const BallListener& ball, float3 v) {
            stepMoves_[static_cast<size_t>(count++)] =
                PhyJobBallMoveData{ball.ID, ball.PhysicsPosition, v, ball.w, ball.rot, 0.0f};
        });
        takeParams();
        for (int k = 0; k < count; ++k) {
            PhyJobBallMoveData& d = stepMoves_[static_cast<size_t>(k)];
            move(d);
            store(PhyJobHelper::BallAt(std::span<BallListener* const>(ballPtrs_), d.ID), d);
        }
    }
    counters_.ballSteps += integrated;
    if (_updateBallEvent) {
        for (int i = 0; i < listCount; ++i) {
            if (moves(i)) {
                _updateBallEvent(i, frameIndex, step);
            }
        }
    }
}

bool PhysicsPredictionBase::StepHooksNeutral() const {
    // The collide slot first: the simulators that are not neutral all fill it.
    return (!_collideEvent || HoldsNeutral<NeutralCollideEvent>(_collideEvent)) && !_checkBallCollideBallCondition &&
           !_checkBallCollidePocketCondition && !_checkBallCollideBoundaryCondition &&
           !_checkSetCollidePocketStateCondition && !_beforeCollideEvent && !_beforeUpdateBallEvent &&
           !_updateBallEvent && (!_frameBeginEvent || HoldsNeutral<NeutralFrameBeginEvent>(_frameBeginEvent));
}

std::uint64_t PhysicsPredictionBase::RestingBalls(int listCount, std::uint64_t candidates) const {
    // Called after the move, before the pocket test (which writes nothing until it captures,
    // and then nothing is carried): each candidate went through this step's safe-area pass
    // and copy, and nothing but the move wrote it since. Its point then is its copy's.
    std::uint64_t found = 0;
    for (std::uint64_t todo = candidates & Below(listCount); todo != 0; todo &= todo - 1) {
        const int i = std::countr_zero(todo);
        const BallListener& b = *NotInHoleBallsList[static_cast<size_t>(i)];
        const StepBall& s = stepBalls_[static_cast<size_t>(i)];
        using std::bit_cast;
        const std::uint32_t zeros = bit_cast<std::uint32_t>(b.v.x) | bit_cast<std::uint32_t>(b.v.y) |
                                    bit_cast<std::uint32_t>(b.v.z) | bit_cast<std::uint32_t>(b.w.x) |
                                    bit_cast<std::uint32_t>(b.w.y) | bit_cast<std::uint32_t>(b.w.z) |
                                    bit_cast<std::uint32_t>(b.frameMoveDistance) | bit_cast<std::uint32_t>(s.v.x) |
                                    bit_cast<std::uint32_t>(s.v.y) | bit_cast<std::uint32_t>(s.v.z);
        if (zeros != 0u) {
            continue;
        }
        // The sleep flag of the copy is the true the frame's end sets again for this ball.
        if (b.ballIsOut || b.pengball || b.pengj || b.pengb || !b.NeedCheckCollideBall || !b.NeedCheckCollideBoundary ||
            !s.sleeping || s.id != b.ID) {
            continue;
        }
        if (bit_cast<std::uint32_t>(b.PhysicsPosition.x) != bit_cast<std::uint32_t>(stepX_[i]) ||
            bit_cast<std::uint32_t>(b.PhysicsPosition.z) != bit_cast<std::uint32_t>(stepZ_[i])) {
            continue;
        }
        if (!(Clean(b.PhysicsPosition.x) && Clean(b.PhysicsPosition.y) && Clean(b.PhysicsPosition.z) &&
              Clean(b.rot.x) && Clean(b.rot.y) && Clean(b.rot.z) && Clean(b.rot.w))) {
            continue;
        }
        found |= std::uint64_t{1} << i;
    }
    return found;
}

bool PhysicsPredictionBase::ListIsOwnBalls() {
    // Every entry, not only the moving ones: a superset of MoveFast's condition. The list
    // last found so, entry by entry with each entry's id then, still is so while entries
    // and ids are the same (the own balls never change).
    const size_t n = NotInHoleBallsList.size();
    if (n == ownList_.size() &&
        std::memcmp(NotInHoleBallsList.data(), ownList_.data(), n * sizeof(BallListener*)) == 0) {
        unsigned diff = 0;
        for (size_t i = 0; i < n; ++i) {
            diff |= static_cast<unsigned>(NotInHoleBallsList[i]->ID ^ ownListIds_[i]);
        }
        if (diff == 0) {
            return true;
        }
    }
    std::uint64_t ids = 0;
    for (const BallListener* ball : NotInHoleBallsList) {
        const int id = ball->ID;
        if (!(id >= 0 && id < 64 && static_cast<size_t>(id) < ballPtrs_.size() &&
              ballPtrs_[static_cast<size_t>(id)] == ball && (ids >> id & 1u) == 0)) {
            ownList_.clear();
            ownListIds_.clear();
            return false;
        }
        ids |= std::uint64_t{1} << id;
    }
    // Distinct own balls, so at most MaxBallCount of them: within the reserved capacity.
    ownList_.assign(NotInHoleBallsList.begin(), NotInHoleBallsList.end());
    ownListIds_.clear();
    for (const BallListener* ball : NotInHoleBallsList) {
        ownListIds_.push_back(ball->ID);
    }
    return true;
}

void PhysicsPredictionBase::Respond(float dt) {
    const int C = static_cast<int>(cornerList.size());
    if (HasCollideBall && !HasCollideBallFix) {
        BallListener& a = *NotInHoleBallsList[static_cast<size_t>(StartCollideBallIndex)];
        BallListener& b = *NotInHoleBallsList[static_cast<size_t>(CollideBallIndex)];
        const bool isTargetBall = StartCollideBallIndex == 0 && cueBallHitBallCount == 1;
        PhyJobHelper::RealBallCollide(a.PhysicsPosition, b.PhysicsPosition, a.v, b.v, a.w, b.w, a.rot, b.rot,
                                      a.frameMoveDistance, b.frameMoveDistance, MinCollideTime,
                                      gameState().tableIsOpened, isTargetBall, NeedPhyGetRotInfo);
    } else if (HasCollideBoundary) {
        BallListener& a = *NotInHoleBallsList[static_cast<size_t>(StartCollideBallIndex)];
        const int id = CollideBoundaryIndex;
        const auto& seg = boardListeners[static_cast<size_t>(id / 100 - 1)].Boards[static_cast<size_t>((id % 100) / 2)];
        PhyJobHelper::RealBoundaryCollide(a.PhysicsPosition, a.v, a.w, a.rot, a.frameMoveDistance, seg.P1, seg.P2,
                                          MinCollideTime, true, NeedPhyGetRotInfo);
    } else if (HasCollideCorner) {
        BallListener& a = *NotInHoleBallsList[static_cast<size_t>(StartCollideBallIndex)];
        const int id = CollideCornerIndex;
        float2 point;
        if (id >= 100) {
            point =
                boardListeners[static_cast<size_t>(id / 100 - 1)].Boards[static_cast<size_t>(((id % 100) - 1) / 2)].P1;
        } else if (id < C) {
            point = cornerList[static_cast<size_t>(id)].cornerposition;
        } else {
            const auto [k, atP3] = JawCornerOfContactId(id, C, static_cast<int>(pocketListeners.size()));
            const auto& pk = pocketListeners[static_cast<size_t>(k)];
            point = atP3 ? pk.P3 : pk.P1;
        }
        PhyJobHelper::RealCornerCollide(a.PhysicsPosition, a.v, a.w, a.rot, a.frameMoveDistance, point, dt,
                                        MinCollideTime, NeedPhyGetRotInfo);
    } else if (HasCollideInBoundary) {
        BallListener& a = *NotInHoleBallsList[static_cast<size_t>(StartCollideBallIndex)];
        const int id = CollideInBoundaryIndex;
        const auto& pk = pocketListeners[static_cast<size_t>(id / 2)];
        const bool even = id % 2 == 0;
        PhyJobHelper::RealBoundaryCollide(a.PhysicsPosition, a.v, a.w, a.rot, a.frameMoveDistance, even ? pk.P3 : pk.P1,
                                          even ? pk.P4 : pk.P2, MinCollideTime, false, NeedPhyGetRotInfo);
    }
}

template <bool Rest, class Add>
[[gnu::always_inline]] inline void PhysicsPredictionBase::GatherPockets(std::uint64_t asked, Add add) {
    const auto gather = [&](int i) __attribute__((always_inline)) {
        const BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(i)];
        if (ball.ballIsOut || ball.IsInSafeArea) {
            return;
        }
        if (ball.NearestPocketIndex >= 0 && static_cast<size_t>(ball.NearestPocketIndex) < pocketListeners.size()) {
            add(ball, i, ball.NearestPocketIndex);
        } else {
            for (int p = 0; p < static_cast<int>(pocketListeners.size()); ++p) {
                add(ball, i, p);
            }
        }
    };
    if constexpr (Rest) {
        ForEachBit(asked, gather);
    } else {
        ForEachOther<false>(static_cast<int>(NotInHoleBallsList.size()), 0, gather);
    }
}

inline void PhysicsPredictionBase::CheckPockets(float step, int frameIndex, bool fast, bool neutral, std::uint64_t rest,
                                                std::uint64_t listBits) {
    const bool skip = !neutral && _checkBallCollidePocketCondition && !_checkBallCollidePocketCondition();
    const bool setState = neutral || !_checkSetCollidePocketStateCondition || _checkSetCollidePocketStateCondition();
    inHoleFrame_ = frameIndex;
    inHoleSetState_ = setState;
    if (fast) {
        // The pocket test on each ball's values; only captures are kept, in record order.
        // A ball at rest cannot have crossed into a hole during the step: it is captured
        // only when its centre lies over the hole, which the test's own inside check gives.
        stepCaptures_.clear();
        if (!skip) {
            const auto test = [&](const BallListener& ball, int i, int p) __attribute__((always_inline)) {
                const auto& pk = pocketListeners[static_cast<size_t>(p)];
                const float3 P = ball.PhysicsPosition;
                if (ball.v.x == 0.0f && ball.v.y == 0.0f && ball.v.z == 0.0f) {
                    const float hx = pk.HoleCenter.x - P.x;
                    const float hz = pk.HoleCenter.z - P.z;
                    if (!(hx * hx + hz * hz <= pk.HoleRadius * pk.HoleRadius)) {
                        return;
                    }
                } else if (Voru::Core::Physics::PhyPocketSurelyMissed(pk.HoleCenter, pk.HoleRadius, P, ball.v, step)) {
                    return;
                }
                Voru::Core::Physics::PhyInHoleResult r;
                r.BallId = ball.ID;
                r.BallIndex = i;
                r.PocketIndex = p;
                Voru::Core::Physics::PhyPocketCapture(pk.HoleCenter, pk.HoleRadius, P, ball.v, P::BallRadius, step, r);
                if (r.InHole) {
                    stepCaptures_.push_back(r);
                }
            };
            if (rest != 0) {
                // Resting balls are carried only in a neutral step, whose list is still the
                // one it began with: only a capture changes it, delivered after this test.
                GatherPockets<true>(listBits & ~rest, test);
            } else {
                GatherPockets<false>(0, test);
            }
        }
        if (!stepCaptures_.empty()) {
            restKnown_ = 0;
            ownListKnown_ = false;
            constantsKnown_ = false;
            stepKnown_ = false;
            frameChain_ = false;
            PhyJobHelper::DeliverCaptures(stepCaptures_, std::span<BallListener* const>(ballPtrs_), inHoleCallback_);
        }
        return;
    }
    PhyJobHelper::ClearInHoleData();
    if (!skip) {
        GatherPockets<false>(0, [&](const BallListener& ball, int i, int p) {
            const auto& pk = pocketListeners[static_cast<size_t>(p)];
            PhyJobHelper::AddInHoleData(pk.P1, pk.P3, ball.PhysicsPosition, ball.v, pk.HoleCenter, pk.HoleRadius,
                                        ball.ID, i, p);
        });
    }
    PhyJobHelper::CheckInHoleParallel(std::span<BallListener* const>(ballPtrs_), step, needCalculateArea,
                                      inHoleCallback_);
}

void PhysicsPredictionBase::CaptureBall(int idx, int ballId, int frameIndex, bool setState) {
    assert(ballId >= 0 && ballId < MaxBallCount && "captured ball id outside the simulator's balls");
    BallListener& ball = *ballPtrs_[static_cast<size_t>(ballId)];
    const int pocketIndex = ball.NearestPocketIndex;
    if (_ballInHoleEvent) {
        _ballInHoleEvent(idx, pocketIndex, frameIndex);
    }
    if (!setState) {
        return;
    }
    ball.ballIsOut = true;
    if (pocketIndex >= 0 && static_cast<size_t>(pocketIndex) < pocketListeners.size()) {
        ball.pocket = &pocketListeners[static_cast<size_t>(pocketIndex)];
        ball.pocketId = ball.pocket->id;
    }
    ball.v = float3{};
    ball.w = float3{};
    const int deciding = PlayModeController::isNineBall() ? 9 : 8;
    if (ball.ID != 0 && ball.ID != deciding) {
        // The hook may run a script that already changed the list (the guide line's
        // pocket callback): the ball leaves it wherever it now stands, if still there.
        auto it = NotInHoleBallsList.begin();
        if (static_cast<size_t>(idx) < NotInHoleBallsList.size() &&
            NotInHoleBallsList[static_cast<size_t>(idx)] == &ball) {
            it += idx;
        } else {
            it = std::find(NotInHoleBallsList.begin(), NotInHoleBallsList.end(), &ball);
        }
        if (it != NotInHoleBallsList.end()) {
            NotInHoleBallsList.erase(it);
        }
    }
}

// ---- Debug trace -----------------------------------------------------------------------------

void PhysicsPredictionBase::TraceBefore() {
    if (!NeedRecordResult) {
        return;
    }
    if (NeedResetNotInHoleBalls) {
        Engine::LogBuffers::AppendLog("Trajectory", {"  whiteBallPos:", F9(ballsListener[0]->PhysicsPosition)});
        Engine::LogBuffers::AppendLog("Trajectory", {"predictionBase prediction Before:"});
        Engine::LogBuffers::AppendLog("Trajectory", {"TrajectoryBase NotInHoleBalls:"});
        for (const BallListener* b : NotInHoleBallsList) {
            Engine::LogBuffers::AppendLog(
                "Trajectory", {"  IsSleepingEnd:", b->IsSleepLastFrameEnd ? "True" : "False", "  velocity:", F9(b->v),
                               "  w:", F9(b->w), " canCollideBoundary:", b->canCollideBoundary ? "True" : "False"});
        }
    } else {
        Engine::LogBuffers::AppendLog("Percision", {"[Physics] manager notinhole before "});
        for (const BallListener* b : NotInHoleBallsList) {
            Engine::LogBuffers::AppendLog("Percision", {std::to_string(b->ID), " ", F9(b->PhysicsPosition)});
        }
    }
}

void PhysicsPredictionBase::TraceAfter() {
    if (!NeedRecordResult) {
        return;
    }
    if (NeedResetNotInHoleBalls) {
        Engine::LogBuffers::AppendLog("Trajectory", {"FrameAfter:", std::to_string(frameCount)});
        Engine::LogBuffers::AppendLog("Trajectory", {"predictionBase prediction After:"});
        Engine::LogBuffers::AppendLog("Trajectory", {"TrajectoryBase NotInHoleBalls After:"});
        for (const BallListener* b : NotInHoleBallsList) {
            Engine::LogBuffers::AppendLog("Trajectory", {"  IsSleepingEnd:", b->IsSleepLastFrameEnd ? "True" : "False",
                                                         "  velocity:", F9(b->v), "  w:", F9(b->w)});
        }
    } else {
        Engine::LogBuffers::AppendLog("Percision", {"[Physics] manager notinhole after"});
        for (const BallListener* b : NotInHoleBallsList) {
            Engine::LogBuffers::AppendLog("Percision", {std::to_string(b->ID), " ", F9(b->PhysicsPosition)});
        }
    }
}

} // namespace PhysicsPrediction
