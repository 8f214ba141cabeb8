/*
 * Simulates candidate shots on its own copies of the balls and rule state, and reports which balls
 * fall or where the cue ball travels. An evaluation starts in Prepare, which copies from the match
 * simulator, then shoots the cue ball, steps frames until the balls sleep or an answer is reached,
 * and closes with OnEndShot. Three kinds of run share this path: the full table, the cue ball with
 * one target, and the cue ball alone inside a simplified four-sided table. Balls, list, hooks and
 * counters are members reused from run to run, so evaluations on one object must not overlap.
 */
#include "simulation/PhysicsPredictionAI.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/BoardListener.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "rules/BaseGameLogic.h"
#include "rules/PlayModeController.h"
#include "simulation/IPredictionMatchManager.h"
#include "simulation/IPredictionMatchSimulator.h"
#include "simulation/IPredictionPlayback.h"
#include "simulation/detail/BallList.h"

namespace PhysicsPrediction {

using Voru::Core::Physics::Physics;
using Voru::Core::Rule::PlayModeController;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

// Counts the set bits from from to to, both included, where bit n stands for ball n. With bits 1,
// 3 and 9 set, the range 1 to 7 gives 2. A range whose start lies above its end gives 0. The shift
// needs ids between 0 and 31.
int CountBits(int d, int from, int to) {
    int n = 0;
    for (int id = from; id <= to; ++id) {
        n += (d >> id) & 1;
    }
    return n;
}

// The result is twice the signed area of the triangle spanned by a and b, and zero when they are
// parallel. InitSquadTable divides its size by a side's length to get the distance of a point from
// a line.
float Cross2(Engine::float2 a, Engine::float2 b) {
    return a.x * b.y - a.y * b.x;
}

} // namespace

// The cast goes sideways, from the match manager interface to a second one the same object may
// implement. It gives null for a null manager or one without that interface, and
// _currentTableManager then keeps the value it had. While that pointer is null, Prepare refuses
// every evaluation.
void PhysicsPredictionAI::Init() {
    PhysicsPredictionBase::Init();
    // Set after the base call, so nothing in that call can switch it back on.
    NeedRecordResult = false;
    if (auto* source = dynamic_cast<IPredictionMatchSimulator*>(_gameManager)) {
        _currentTableManager = source->GetPhysicsPredictionManager();
    }
}

void PhysicsPredictionAI::ResetBeforePredic() {
    PhysicsPredictionBase::ResetBeforePredic();
}

// Only the flags are reset, and the other fields keep their old values, so a reader has to test
// the flags first. The two records start with opposite HasFixed values.
void PhysicsPredictionAI::ResetBeforePredicFix() {
    FirstCollideRecord.HasCollide = false;
    FirstCollideRecord.HasFixed = false;
    FirstCollideFix.HasCollide = false;
    FirstCollideFix.HasFixed = true;
}

// Copies ball by ball by position in the two lists, not by ID, and does nothing without a match
// simulator. NotInHoleBallsList is not rebuilt here, so it can disagree with the copied ballIsOut
// flags until a table list is built again.
void PhysicsPredictionAI::CopyBallDataFromShotData() {
    if (_currentTableManager == nullptr) {
        return;
    }
    const auto& src = _currentTableManager->ballsListener;
    // The shorter list sets the count, so surplus balls on either side are left alone.
    const size_t n = std::min(src.size(), ballsListener.size());
    for (size_t i = 0; i < n; ++i) {
        const BallListener& s = *src[i];
        BallListener& d = *ballsListener[i];
        // position and PhysicsPosition are separate values of a ball, so both have to be copied;
        // the bounce step below works on PhysicsPosition.
        d.position(s.position());
        d.localRotation = s.localRotation;
        d.pengball = s.pengball;
        d.ballIsOut = s.ballIsOut;
        d.ID = s.ID;
        d.w = s.w;
        d.v = s.v;
        d.pengb = s.pengb;
        d.pengj = s.pengj;
        d.PhysicsPosition = s.PhysicsPosition;
    }
}

// Takes a ball id, while RemoveBallByIndex takes a place in the list. The two differ as soon as a
// ball is missing: with balls 0, 2 and 5 listed, ball 5 is at index 2.
void PhysicsPredictionAI::RemoveBall(int id) {
    Voru::Core::Physics::detail::RemoveBallById(NotInHoleBallsList, id);
}

void PhysicsPredictionAI::RemoveBallByIndex(int i) {
    Voru::Core::Physics::detail::RemoveBallAt(NotInHoleBallsList, i);
}

// ---- Preparation -----------------------------------------------------------------------------

void PhysicsPredictionAI::GetTableBallsForAI() {
    // Only ids and order are taken from the source list. The pointers stored are this simulator's
    // own balls, so a run does not move the balls it was copied from. The ball data must be copied
    // before this, because the flags are read below.
    NotInHoleBallsList.clear();
    // The live table's order; without a playback component the match simulator's list,
    // which the match manager keeps equal to the table.
    std::span<BallListener* const> live;
    if (_physicsManager != nullptr) {
        live = _physicsManager->GetNotInHoleBallsList();
    } else if (_currentTableManager != nullptr) {
        live = _currentTableManager->NotInHoleBallsList;
    }
    for (const BallListener* b : live) {
        // An id outside the range would index past ballPtrs_, so such a ball is left out.
        if (b->ID < 0 || b->ID >= MaxBallCount) {
            continue;
        }
        BallListener* own = ballPtrs_[static_cast<size_t>(b->ID)];
        // The copied flag decides, not the source list alone: a ball that is still listed but
        // already out in the copied data is not simulated.
        if (!own->ballIsOut) {
            NotInHoleBallsList.push_back(own);
        }
    }
}

// Lists the cue ball first and then the target, and puts both back in play even if the match has
// them potted. ballId 5 gives the list 0, 5; with 0, a negative id or one from MaxBallCount up,
// the cue ball is alone.
void PhysicsPredictionAI::GetTableBallsForTwoBall(int ballId) {
    NotInHoleBallsList.clear();
    BallListener* cue = ballPtrs_[0];
    cue->ballIsOut = false;
    cue->IsInHoleing = false;
    NotInHoleBallsList.push_back(cue);
    if (ballId > 0 && ballId < MaxBallCount) {
        BallListener* target = ballPtrs_[static_cast<size_t>(ballId)];
        target->ballIsOut = false;
        target->IsInHoleing = false;
        NotInHoleBallsList.push_back(target);
    }
}

// Gives this simulator's rule object the state the shot starts from, so that the rules can react
// to simulated events without changing the match. Both rule objects must exist, since they are
// dereferenced directly.
void PhysicsPredictionAI::ResetGameStateForAI(bool needGetCurrentTableManagerChoosePocketMode) {
    const BaseGameLogic& match = *_currentTableManager->gameLogic;
    BaseGameLogic& own = *gameLogic;
    // The reset has to come first, or it would wipe out what is copied below.
    own.ResetGameAndBallState();
    own.ChoosePocketMode = needGetCurrentTableManagerChoosePocketMode ? match.ChoosePocketMode : 0;
    own.GameState.tableIsOpened = match.GameState.tableIsOpened;
    own.GameState.playersHasBallType = match.GameState.playersHasBallType;
    own.PlayerData.CopyFrom(match.PlayerData);
    // Comes after the player data is in place and uses currentTurnId, which Prepare may just have
    // replaced with the caller's turn, instead of the match's turn.
    own.SetTurn(currentTurnId);
    own.GameState.gameIsComplete = match.GameState.gameIsComplete;
    own.GameState.needToChangeTurn = match.GameState.needToChangeTurn;
    own.GameState.CurrentHoleIndex = match.GameState.CurrentHoleIndex;
    own.RoundId = match.RoundId;
    const size_t n = std::min(own.BallsState.size(), match.BallsState.size());
    for (size_t i = 0; i < n; ++i) {
        auto& d = own.BallsState[i];
        const auto& s = match.BallsState[i];
        d.HoleRound = s.HoleRound;
        d.HoleIndex = s.HoleIndex;
        d.KickShot = s.KickShot;
        d.BankShot = s.BankShot;
        d.ComboShot = s.ComboShot;
        d.CaromShot = s.CaromShot;
        d.KissShot = s.KissShot;
    }
}

// Brings balls, list and rule state to the start of a shot. It returns false, having only logged,
// when there is no match simulator. A null turnId keeps the turn last set, and a null whiteballpos
// keeps the copied cue ball position. The order counts: the balls are copied before the list is
// built from their flags, and the caller's cue position is written after the copy, which would
// otherwise overwrite it.
bool PhysicsPredictionAI::Prepare(Kind kind, const int* turnId, const float3* whiteballpos, int ballId,
                                  bool needCurChoosePocketMode, bool fromServer, std::int64_t randSeed) {
    if (_currentTableManager == nullptr) {
        Engine::Debug::LogError("[PhysicsPredictionAI] no match simulator to evaluate from; call Init in a match");
        return false;
    }
    // The minimum sub-step follows the physics version of each shot, as for every shot.
    MinFrameTime = P::PhysicsVersion > 0 ? 0.0f : 1e-4f;
    // Drops a removal that is still pending, so it cannot take a ball off the list this evaluation
    // is about to build.
    FlushRemovedBalls();

    ResetBeforePredic();
    if (turnId != nullptr) {
        currentTurnId = *turnId;
    }
    // The copy takes raw pointers, so the owning pointers are first unpacked into a member vector
    // that is refilled for each evaluation. Ownership stays with the match simulator.
    sourceBalls_.clear();
    for (const auto& b : _currentTableManager->ballsListener) {
        sourceBalls_.push_back(b.get());
    }
    GetCurrentBallsData(sourceBalls_);

    switch (kind) {
    case Kind::Full:
        GetTableBallsForAI();
        break;
    case Kind::TwoBall:
        GetTableBallsForTwoBall(ballId);
        break;
    case Kind::Bounce: {
        BallListener* cue = ballPtrs_[0];
        // The copied state may have the cue ball potted, and the bounce step tests no cushions for
        // a ball that is out.
        cue->ballIsOut = false;
        cue->IsInHoleing = false;
        NotInHoleBallsList.clear();
        NotInHoleBallsList.push_back(cue);
        break;
    }
    }

    // The match's pocket choice mode is passed on for a full shot only; the other two kinds run
    // with 0.
    ResetGameStateForAI(kind == Kind::Full && needCurChoosePocketMode);
    // The match's flag decides here. With the table not open, match round 4 is simulated as round
    // 5; with it open, the number stays 4.
    if (!_currentTableManager->gameLogic->GameState.tableIsOpened) {
        gameLogic->RoundId += 1;
    }
    if (kind == Kind::Full) {
        ballPtrs_[0]->ballIsOut = false;
        ballPtrs_[0]->IsInHoleing = false;
    }
    // randNow belongs to the shared Physics instance, so the seed is seen by whoever uses it next.
    // Without fromServer the run goes on from the value left there.
    if (fromServer) {
        Physics::Instance().randNow = randSeed;
    }
    if (whiteballpos != nullptr) {
        ballPtrs_[0]->PhysicsPosition = *whiteballpos;
    }
    return true;
}

// ---- Full shot -------------------------------------------------------------------------------

void PhysicsPredictionAI::SetFullShotHooks() {
    // Unused slots are set to null on purpose: the two-ball evaluation leaves its own hooks
    // behind, and they would run here with its old counters.
    _reachStopCondition = nullptr;
    _beforeCollideEvent = nullptr;
    _checkBallCollideBallCondition = nullptr;
    _checkBallCollidePocketCondition = nullptr;
    _beforeUpdateBallEvent = nullptr;
    _updateBallEvent = nullptr;
    // The rules read the balls as const and the events are copies: this hook is neutral,
    // and it does nothing without a contact.
    _collideEvent = NeutralCollideEvent{[](void* self, int frameIndex, float dt) {
                                            static_cast<PhysicsPredictionAI*>(self)->OnCollide(frameIndex, dt);
                                        },
                                        this, true};
    // The closure keeps a bare this, so the hook is valid only while this object lives at the same
    // address.
    _ballInHoleEvent = [this](int idx, int pocketId, int frameIndex) { OnBallInHole(idx, pocketId, frameIndex); };
}

// Expects the caller to have made the shot, installed the hooks and set frameCount to 1; the text
// argument only names the caller in the log. With a limit of N, frames 1 to N - 1 can run.
// Stopping at the limit is not reported to the caller, which goes on with the balls as they are
// then.
void PhysicsPredictionAI::RunFramesUntilAsleep(const char* evaluation) {
    // The frames carry what they know of resting balls from one to the next unless the list
    // changed in between.
    bool carry = false;
    // The comma puts the carry flag in place before the sleep test runs. It is false on the first
    // pass, because the balls have just been copied and nothing learned in an earlier evaluation
    // applies to them.
    while ((sleepCarry_ = carry, !CheckAllIsSleeping(*prediction))) {
        if (frameCount >= MaxFrameCount) {
            Engine::Debug::LogError(std::string("[PhysicsPredictionAI] ") + evaluation + ": balls still moving after " +
                                    std::to_string(MaxFrameCount) +
                                    " frames (MaxFrameCount); evaluation stopped there");
            break;
        }
        const int frame = frameCount++;
        restCarry_ = carry;
        PhysicsFrameSimulation(*prediction, frame, P::PhyInterval);
        // Without a pending removal the flag stays true. With one, FlushRemovedBalls returns true
        // and the flag turns false, because list positions may have shifted.
        carry = pendingRemoval_ == nullptr || !FlushRemovedBalls();
    }
}

std::vector<PhysicsPredictionBase::BallListener*>
PhysicsPredictionAI::RunFull(float I, float x, float z, float phi, float2 cue, float deviation, int& myBallInholeCount,
                             int& eneBallInholeCount, bool fromServer, bool anyMode) {
    // Taken before the shot, to be compared with a second mask afterwards. With balls 0, 1, 3 and
    // 9 in play before and 0 and 1 after, the exclusive or leaves bits 3 and 9: the balls that
    // fell.
    const int mask1 = GetNotInHoleMask();
    ballsListener[0]->Shot(I, x, z, phi, cue, deviation, fromServer);
    AllIsSleeping = false;
    HasReachStopCondition = false;
    SetFullShotHooks();
    // Read before any frame runs, as the rules may assign ball types during the simulated shot.
    // The count follows the state the shot was played from.
    const bool hasType = gameState().playersHasBallType;
    frameCount = 1;
    RunFramesUntilAsleep("EvaluateAI");
    OnEndShot();

    const int mask2 = GetNotInHoleMask();
    const int d = mask1 ^ mask2;
    // In a mode that is neither eight-ball nor nine-ball, and without anyMode, both counts keep
    // what the caller passed in, so the caller should set them beforehand.
    if (anyMode || PlayModeController::isEightBall()) {
        if (hasType) {
            int solids = 0;
            int stripes = 0;
            GetShotInHoleBallCount(mask1, mask2, solids, stripes);
            // My balls are those of OtherPlayer. If two solids and one stripe fall while that
            // player has stripes, the counts are 1 and 2. A null player is treated like one with
            // stripes.
            const auto* computer = playerData().OtherPlayer();
            if (computer != nullptr && computer->IsSolids()) {
                myBallInholeCount = solids;
                eneBallInholeCount = stripes;
            } else {
                myBallInholeCount = stripes;
                eneBallInholeCount = solids;
            }
        } else {
            // Before types are assigned, each object ball except the 8 counts as mine. If 3, 8 and
            // 11 fall, the ranges pick up 3 and 11 and the count is 2.
            myBallInholeCount = CountBits(d, 1, 7) + CountBits(d, 9, 15);
            eneBallInholeCount = 0;
        }
    } else if (PlayModeController::isNineBall()) {
        myBallInholeCount = CountBits(d, 1, 9);
        eneBallInholeCount = 0;
    }
    // The list is copied but the balls are not: the pointers lead to this simulator's own balls,
    // whose values change with the next evaluation. Read them before starting another.
    return std::vector<BallListener*>(NotInHoleBallsList.begin(), NotInHoleBallsList.end());
}

// Evaluates the table as it stands, with the cue ball where the match has it and the turn last
// set. If Prepare refuses, the list is empty and neither count is written.
std::vector<PhysicsPredictionBase::BallListener*>
PhysicsPredictionAI::EvaluateAI(float I, float x, float z, float phi, float2 cue, float deviation,
                                int& myBallInholeCount, int& eneBallInholeCount, bool fromServer, std::int64_t randSeed,
                                bool needCurChoosePocketMode) {
    if (!Prepare(Kind::Full, nullptr, nullptr, 0, needCurChoosePocketMode, fromServer, randSeed)) {
        return {};
    }
    return RunFull(I, x, z, phi, cue, deviation, myBallInholeCount, eneBallInholeCount, fromServer, false);
}

// Evaluates a position the caller chooses, such as a cue ball about to be placed by hand. It
// passes anyMode as true, so the split into solids and stripes applies whatever the play mode is.
std::vector<PhysicsPredictionBase::BallListener*>
PhysicsPredictionAI::EvaluateAI(int turnId, float3 whiteballpos, float I, float x, float z, float phi, float2 cue,
                                float deviation, int& myBallInholeCount, int& eneBallInholeCount, bool fromServer,
                                std::int64_t randSeed, bool needCurChoosePocketMode) {
    if (!Prepare(Kind::Full, &turnId, &whiteballpos, 0, needCurChoosePocketMode, fromServer, randSeed)) {
        return {};
    }
    return RunFull(I, x, z, phi, cue, deviation, myBallInholeCount, eneBallInholeCount, fromServer, true);
}

// Turns the contact flags of a step into calls to the rules and recorded events. A ball contact
// comes first, then boundary, corner and inner boundary, and just one of them is handled per call.
// The stored indices are places in NotInHoleBallsList, so this must run before the list changes.
void PhysicsPredictionAI::OnCollide(int /*frameIndex*/, float dt) {
    if (HasCollideBall) {
        BallListener& ball1 = *NotInHoleBallsList[static_cast<size_t>(StartCollideBallIndex)];
        BallListener& ball2 = *NotInHoleBallsList[static_cast<size_t>(CollideBallIndex)];
        OnBallHitBall(ball1, ball2);
        // Events name the balls by ID, because a place in the list is good only until the next
        // removal.
        AddPredictionEvent(ball1.ID, BallEventType::BallHitBall, ball2.ID, dt, &ball1, &ball2);
        return;
    }
    if (!HasCollideBoundary && !HasCollideCorner && !HasCollideInBoundary) {
        return;
    }
    BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(StartCollideBallIndex)];
    const auto cushion = [&](int run) {
        AddPredictionEvent(ball.ID, BallEventType::BallHitBoundary, run, dt, &ball, nullptr);
        OnBallHitBoundary(ball, run);
    };
    if (HasCollideBoundary) {
        // Boundary ids hold the run number plus one in their hundreds. 100 to 199 decode to run 0,
        // and 304 gives 304 / 100 - 1 = 2.
        cushion(CollideBoundaryIndex / 100 - 1);
    } else if (HasCollideCorner) {
        const int id = CollideCornerIndex;
        // Ids below 100 are real corners. From 100 up the contact belongs to a cushion run and
        // decodes like a boundary, so 205 is reported as a hit on run 1.
        if (id < 100) {
            AddPredictionEvent(ball.ID, BallEventType::BallHitCorner, id, dt, &ball, nullptr);
            OnBallHitCorner(ball, id);
        } else {
            cushion(id / 100 - 1);
        }
    } else {
        const int id = CollideInBoundaryIndex;
        AddPredictionEvent(ball.ID, BallEventType::BallHitInBoundary, id, dt, &ball, nullptr);
        OnBallHitInBoundary(ball, id);
    }
}

void PhysicsPredictionAI::OnBallInHole(int ballIdx, int pocketId, int /*frameIndex*/) {
    BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(ballIdx)];
    OnBallInPocket(ball, pocketId);
    // The rules above receive the pocket's index, while the event carries the id stored in the
    // pocket itself. An index outside the list is recorded as it is.
    const bool known = pocketId >= 0 && static_cast<size_t>(pocketId) < pocketListeners.size();
    const int id = known ? pocketListeners[static_cast<size_t>(pocketId)].id : pocketId;
    AddPredictionEvent(ball.ID, BallEventType::BallHitPocket, id, ball.InHoleFrameTime, &ball, nullptr);
}

// ---- Two-ball shot ---------------------------------------------------------------------------

bool PhysicsPredictionAI::EvaluateTwoBall(int turnId, float3 whiteballpos, int ballId, float I, float x, float z,
                                          float phi, float2 cue, float deviation, bool fromServer,
                                          std::int64_t randSeed) {
    // False therefore means either that the evaluation could not start or that the target ball did
    // not fall.
    if (!Prepare(Kind::TwoBall, &turnId, &whiteballpos, ballId, false, fromServer, randSeed)) {
        return false;
    }
    // These are members because the hooks below write them during the frames. They are cleared
    // before the shot so that nothing from an earlier run is counted.
    tbmBallId = ballId;
    tbmWhiteHitCount = 0;
    tbmOtherHitCount = 0;
    tbmInHole = false;
    ballsListener[0]->Shot(I, x, z, phi, cue, deviation, fromServer);
    AllIsSleeping = false;
    HasReachStopCondition = false;
    // Installed for whoever reads the slot; this evaluation's own loop runs until every
    // ball sleeps, so a target that falls after the other ball's second cushion counts.
    _reachStopCondition = [this] { return OnCheckReachStopForTwoBall(); };
    _beforeCollideEvent = nullptr;
    _checkBallCollideBallCondition = nullptr;
    _checkBallCollidePocketCondition = nullptr;
    _beforeUpdateBallEvent = nullptr;
    _updateBallEvent = nullptr;
    // Beyond the full shot's hook, it writes only the contact's first ball: neutral too,
    // and nothing without a contact either.
    _collideEvent =
        NeutralCollideEvent{[](void* self, int frameIndex, float dt) {
                                static_cast<PhysicsPredictionAI*>(self)->OnCollideForTwoBall(frameIndex, dt);
                            },
                            this, true};
    _ballInHoleEvent = [this](int idx, int pocketId, int frameIndex) {
        OnBallInHoleForTwoBall(idx, pocketId, frameIndex);
    };
    frameCount = 1;
    RunFramesUntilAsleep("EvaluateTwoBall");
    OnEndShot();
    return tbmInHole;
}

// True once the target has fallen or balls other than the cue ball have made two cushion contacts
// between them; a count of 1 is not enough.
bool PhysicsPredictionAI::OnCheckReachStopForTwoBall() const {
    return tbmInHole || tbmOtherHitCount > 1;
}

// The full shot's handling runs first, so the rules see the contact before the cue ball may be
// taken out. Only HasCollideBoundary counts towards the totals: corner contacts leave them alone,
// including those that OnCollide reports as a cushion.
void PhysicsPredictionAI::OnCollideForTwoBall(int frameIndex, float dt) {
    if (!HasCollideBall && !HasCollideBoundary && !HasCollideCorner && !HasCollideInBoundary) {
        return; // no contact in this step: OnCollide does nothing either
    }
    OnCollide(frameIndex, dt);
    if (!HasCollideBoundary) {
        return;
    }
    BallListener& ball = *NotInHoleBallsList[static_cast<size_t>(StartCollideBallIndex)];
    if (ball.ID != 0) {
        tbmOtherHitCount += 1;
        return;
    }
    tbmWhiteHitCount += 1;
    if (tbmWhiteHitCount > 1) {
        // Off the table for the rest of the evaluation. An out ball takes part in
        // nothing, so it leaves the list once the frame is done: the frame step walks
        // the list by index after this hook.
        ball.ballIsOut = true;
        // Speed and spin go to zero too, so the rest of the frame has no motion left to apply to
        // this ball.
        ball.v = float3{};
        ball.w = float3{};
        pendingRemoval_ = &ball;
    }
}

void PhysicsPredictionAI::OnBallInHoleForTwoBall(int ballIdx, int pocketId, int frameIndex) {
    // Read before the capture is handled, since the index holds only as long as the list is
    // unchanged.
    const int id = NotInHoleBallsList[static_cast<size_t>(ballIdx)]->ID;
    OnBallInHole(ballIdx, pocketId, frameIndex);
    if (id == tbmBallId) {
        tbmInHole = true;
    }
}

// Returns true if a removal was pending, even when the ball was no longer listed; the frame loop
// uses this to drop what it carries between frames. Call it only between frames. Just the pointer
// leaves the list, and the ball object stays.
bool PhysicsPredictionAI::FlushRemovedBalls() {
    if (pendingRemoval_ == nullptr) {
        return false;
    }
    auto it = std::find(NotInHoleBallsList.begin(), NotInHoleBallsList.end(), pendingRemoval_);
    // The ball may already have left the list, and erasing the end iterator is undefined.
    if (it != NotInHoleBallsList.end()) {
        NotInHoleBallsList.erase(it);
    }
    pendingRemoval_ = nullptr;
    return true;
}

// ---- Cue-ball bounce -------------------------------------------------------------------------

void PhysicsPredictionAI::InitSquadTable() {
    // The corners are worked out once and kept. They hold as long as boardListeners does, so if
    // the cushions change, the flag must be cleared before the next bounce.
    if (wbbHasInitTableBoardList) {
        return;
    }
    // A run is a chain from its pocket to the next one; a run that starts or ends at a
    // side pocket carries the short jaw piece there, so "the line of a run" is its
    // longest segment. A contact with an outline side is reported under that segment
    // of the run (id 100·(run + 1) + 2·segment), so the response reflects the ball off
    // the cushion line and the run still decodes as id / 100 − 1.
    for (size_t L = 0; L < wbbRunLineSegment.size(); ++L) {
        const auto& boards = boardListeners[L].Boards;
        int longest = 0;
        // Starting below zero lets even a segment of length zero be chosen. Squared lengths rank
        // the same as lengths and save a square root, and on a tie the first segment stays.
        float best = -1.0f;
        for (size_t j = 0; j < boards.size(); ++j) {
            const float2 d = boards[j].P2 - boards[j].P1;
            const float len2 = d.x * d.x + d.y * d.y;
            if (len2 > best) {
                best = len2;
                longest = static_cast<int>(j);
            }
        }
        wbbRunLineSegment[L] = longest;
    }
    // Corner i: where run B's segment at its starting pocket, extended beyond that
    // pocket, meets the line of run A (which ends at the same pocket).
    static constexpr int pairs[4][2] = {{5, 0}, {1, 2}, {2, 3}, {4, 5}};
    for (int i = 0; i < 4; ++i) {
        const int A = pairs[i][0];
        const auto& b = boardListeners[static_cast<size_t>(pairs[i][1])].Boards.front();
        const auto& c = boardListeners[static_cast<size_t>(A)]
                            .Boards[static_cast<size_t>(wbbRunLineSegment[static_cast<size_t>(A)])];
        const float2 cLine = c.P2 - c.P1;
        const float cLen = std::sqrt(cLine.x * cLine.x + cLine.y * cLine.y);
        // Twice the triangle's area divided by its base is the height of b.P2 above the line of c.
        // With c from (0, 0) to (4, 0) and b.P2 at (1, 3), the cross product is 12 and the
        // distance is 3. Moving that far along b's direction lands on the line when the two sides
        // are at right angles.
        const float dist = std::fabs(Cross2(b.P2 - c.P1, b.P2 - c.P2)) / cLen;
        wbbSquadTableBoardList[static_cast<size_t>(i)] = b.P2 + Engine::normalizesafe(b.P2 - b.P1) * dist;
    }
    wbbHasInitTableBoardList = true;
}

// Tests the cue ball against the simplified sides instead of the real cushions. The sides share
// MinCollideTime and CollideBoundaryIndex, so a later side works on what an earlier one left
// there. On a hit the other contact flags are cleared, and the response then sees a boundary
// contact only.
bool PhysicsPredictionAI::CheckCollisionQuadBoundary(BallListener& ball, const std::array<int, 2>& boardList,
                                                     float dt) {
    Physics& phy = Physics::Instance();
    bool found = false;
    const auto side = [&](int run) {
        const int k = wbbSquadBoardMap[static_cast<size_t>(run)];
        // Side k runs from corner k + 1 to corner k and wraps around: side 3 goes from corner 0 to
        // corner 3.
        const float2 from = wbbSquadTableBoardList[static_cast<size_t>((k + 1) % 4)];
        const float2 to = wbbSquadTableBoardList[static_cast<size_t>(k)];
        // Run 2 with segment 1 as its longest gives 100 * 3 + 2 * 1 = 302, which decodes back to
        // 302 / 100 - 1 = 2.
        const int id = 100 * (run + 1) + 2 * wbbRunLineSegment[static_cast<size_t>(run)];
        if (phy.CheckBoundary(from, to, id, ball.PhysicsPosition, ball.v, MinCollideTime, CollideBoundaryIndex, dt)) {
            found = true;
        }
    };
    const auto isRun = [&](int L) {
        return L >= 0 && static_cast<size_t>(L) < wbbSquadBoardMap.size() &&
               static_cast<size_t>(L) < boardListeners.size();
    };
    // One usable entry is enough: the pair 4, -1 tests only the side of run 4.
    if (boardList[0] >= 0 || boardList[1] >= 0) {
        for (int L : boardList) {
            if (isRun(L)) {
                side(L);
            }
        }
    } else {
        // No nearby run: all four sides, each under the first run of that side, so the
        // contact id decodes to a run the side table maps back to the same side.
        static constexpr int firstRunOfSide[4] = {0, 2, 3, 5};
        for (int run : firstRunOfSide) {
            if (isRun(run)) {
                side(run);
            }
        }
    }
    if (!found) {
        return false;
    }
    HasCollideBoundary = true;
    HasCollideBall = HasCollideCorner = HasCollideInBoundary = false;
    ball.pengb = true;
    ball.pengball = false;
    ball.pengj = false;
    return true;
}

// Plays one frame for the cue ball alone and splits it at each cushion contact. A pass uses up
// part of dt, and the loop goes on while more than MinFrameTime is left. The body runs at least
// once, so the stop conditions are looked at in every frame.
void PhysicsPredictionAI::PhysicsSimulationForWhiteBallBounce(PredictionResult& /*prediction*/, int frameIndex,
                                                              float dt) {
    BallListener& ball = *ballPtrs_[0];
    do {
        // Inside EvaluateWhiteBallBounce's loop nothing but these steps runs, and none of
        // them writes the pair table: once cleared by the evaluation's first step it stays
        // clear, so the later steps leave it as clearing it again would.
        if (bounceRunning_ && bounceVisitedClear_) {
            ResetStepFields(frameIndex, false);
            ResetBallStepFlags();
        } else {
            ResetDataForFrameSimulation(frameIndex);
            bounceVisitedClear_ = bounceRunning_;
        }
        // The three ends of a bounce: the wrong pair of sides, the line crossed, or a second
        // cushion. They are tested at the top of a pass, so the pass that brings one about still
        // completes its bookkeeping.
        if (wbbHasCollideWrongSide || wbbHasCross || wbbHitCount > 1) {
            HasReachStopCondition = true;
        }
        bool contact = false;
        if (!AllIsSleeping && !HasReachStopCondition && !ball.ballIsOut) {
            if (table_ != nullptr) {
                auto& area = table_->PhysicsSafeArea;
                if (!ReferenceStepping && area.AnswersIntoMemos()) {
                    // The test's answer and last-test fields as IsPointInSafeArea leaves
                    // them (Answer and RestoreLastTest give its bits), from the quicker
                    // search of the memo's (inner box, first edges at once).
                    const auto& memo = area.Answer(ball.PhysicsPosition, safeAreaMemos_[0]);
                    if (bounceRunning_) {
                        // Nothing in the evaluation's loop reads the last-test fields:
                        // they are set once, after it, from this memo's last answer.
                        bounceAnswered_ = true;
                    } else {
                        area.RestoreLastTest(memo);
                    }
                    ball.IsInSafeArea = memo.inside;
                    ball.NearestPocketIndex = memo.pocketId;
                    ball.NearestBoardIndex = memo.boarderList;
                } else {
                    ball.IsInSafeArea =
                        area.IsPointInSafeArea(ball.PhysicsPosition, ball.NearestPocketIndex, ball.NearestBoardIndex);
                }
            } else {
                // Without a table there is no area to ask. The ball counts as outside with no run
                // nearby, which makes the cushion check go through all four sides.
                ball.IsInSafeArea = false;
                ball.NearestPocketIndex = -1;
                ball.NearestBoardIndex = {-1, -1};
            }
            if (!ball.IsInSafeArea && CheckCollisionQuadBoundary(ball, ball.NearestBoardIndex, dt)) {
                // Place 0 in the list is the cue ball, the only ball Prepare lists for a bounce.
                StartCollideBallIndex = 0;
                wbbHitCount += 1;
                contact = true;
            }
        }

        float step = 0.0f;
        if (contact) {
            Respond(dt);
            const int k = wbbSquadBoardMap[static_cast<size_t>(CollideBoundaryIndex / 100 - 1)];
            // A contact uses up only the time until it happens, and the remainder goes to the next
            // pass: with dt 0.02 and a contact at 0.005, 0.015 is left.
            step = std::max(MinFrameTime, MinCollideTime);
            const bool wrongSide = wbbTypeZ ? (k == 1 || k == 3) : (k == 0 || k == 2);
            // Hitting the other pair of sides also ends the run with an answer, placed 10 beyond
            // the cushion that was hit. Comparing its coordinate with the opposite corner's tells
            // which way is outward: 4 against -4 gives 14, and -4 against 4 gives -14. It is
            // marked as a crossing, so the evaluation returns true.
            if (wrongSide) {
                wbbHasCollideWrongSide = true;
                wbbHasCross = true;
                const float2 ck = wbbSquadTableBoardList[static_cast<size_t>(k)];
                const float2 co = wbbSquadTableBoardList[static_cast<size_t>((k + 2) % 4)];
                const float c = wbbTypeZ ? ck.x : ck.y;
                const float cOther = wbbTypeZ ? co.x : co.y;
                wbbResult = c > cOther ? c + 10.0f : c - 10.0f;
            }
        } else {
            step = std::max(dt, MinFrameTime);
        }

        HasCollideBall = HasCollideBoundary = HasCollideCorner = HasCollideInBoundary = false;
        // After a contact the ball has already been through Respond, so it is not updated again in
        // the same pass.
        if (!contact && !wbbHasCollideWrongSide) {
            ball.PhysicsUpdate(step, NeedPhyGetRotInfo);
        }

        // The line counts only after the first cushion, so crossing it on the way there gives no
        // answer. The pass with that first contact is included, because the hit count is already 1
        // at this point.
        if (!wbbHasCollideWrongSide && wbbHitCount == 1) {
            // z-line: tested along z, answered in x; x-line the other way round.
            const float alongFrom = wbbTypeZ ? wbbLastPos.z : wbbLastPos.x;
            const float alongTo = wbbTypeZ ? ball.PhysicsPosition.z : ball.PhysicsPosition.x;
            const float otherFrom = wbbTypeZ ? wbbLastPos.x : wbbLastPos.z;
            if (wbbKeepPath != nullptr && !wbbHasCross) {
                // Not yet stopped by its line: a sub-step of the path every line shares.
                wbbKeepPath->steps.push_back({alongFrom, alongTo, otherFrom, contact, Physics::Instance().randNow});
            }
            if (WhiteBallBouncePath::Crosses(wbbCrossValue, alongFrom, alongTo)) {
                wbbHasCross = true;
                wbbResult = WhiteBallBouncePath::CrossingAt(wbbCrossValue, alongFrom, otherFrom,
                                                            wbbTypeZ ? wbbLastV.z : wbbLastV.x,
                                                            wbbTypeZ ? wbbLastV.x : wbbLastV.z);
            }
        }
        // Updated on every pass, also before the first cushion, so each tested piece of path
        // starts where the previous pass ended.
        wbbLastPos = ball.PhysicsPosition;
        dt -= step;
    } while (dt > MinFrameTime);
}

// Finds where the cue ball meets a line after one cushion. With isLeftOrRight true and crossLine
// 2, a step from z 1.5 to z 2.5 crosses, and result is the x there; otherwise the axes swap roles.
// It returns false with NoBounceResult if the line is not reached. If wbbKeepPath is set, the run
// also records its steps there.
bool PhysicsPredictionAI::EvaluateWhiteBallBounce(int turnId, float3 whiteballpos, bool isLeftOrRight, float crossLine,
                                                  float& result, float I, float x, float z, float phi, float2 cue,
                                                  float deviation, bool fromServer, std::int64_t randSeed) {
    result = NoBounceResult;
    // Cleared ahead of the checks that can refuse, so a refused call does not leave an earlier
    // run's steps to be read as its own.
    if (wbbKeepPath != nullptr) {
        wbbKeepPath->Clear();
    }
    if (!Prepare(Kind::Bounce, &turnId, &whiteballpos, 0, false, fromServer, randSeed)) {
        return false;
    }
    // InitSquadTable reads runs 0 to 5 and the first segment of several of them, so all six must
    // exist and have segments. The size test comes first, which keeps begin() + 6 within the list.
    if (boardListeners.size() < 6 || std::any_of(boardListeners.begin(), boardListeners.begin() + 6,
                                                 [](const auto& run) { return run.Boards.empty(); })) {
        Engine::Debug::LogError("[PhysicsPredictionAI] EvaluateWhiteBallBounce needs a table of six cushion runs");
        return false;
    }
    InitSquadTable();
    wbbTypeZ = isLeftOrRight;
    wbbCrossValue = crossLine;
    wbbHasCollideWrongSide = false;
    wbbHasCross = false;
    wbbResult = NoBounceResult;
    wbbHitCount = 0;
    BallListener& ball = *ballPtrs_[0];
    ball.PhysicsPosition = whiteballpos;
    ball.Shot(I, x, z, phi, cue, deviation, fromServer);
    // Taken after Shot, so the stored speed is the one the shot gives the ball.
    wbbLastPos = ball.PhysicsPosition;
    wbbLastV = ball.v;

    AllIsSleeping = false;
    HasReachStopCondition = false;
    // This evaluation ends on its own answer only: a condition left in the slot by an
    // earlier evaluation (the two-ball one installs one) would be read with that
    // evaluation's stale values.
    _reachStopCondition = nullptr;
    frameCount = 1;
    // While this is true, the steps skip clearing the pair table and leave the area's last-test
    // fields behind. It must therefore be lowered again on each way out of the loop; all of them
    // are breaks that lead to the lines below.
    bounceRunning_ = true;
    bounceVisitedClear_ = false;
    bounceAnswered_ = false;
    bool atFrameLimit = false;
    while (true) {
        if (!HasReachStopCondition && _reachStopCondition) {
            HasReachStopCondition = _reachStopCondition();
        }
        if (AllIsSleeping) {
            break;
        }
        // The sleep test runs before the stop flag is acted on, so AllIsSleeping is up to date
        // when an answer ends the loop.
        AllIsSleeping = CheckAllIsSleeping(*prediction);
        if (AllIsSleeping || HasReachStopCondition) {
            break;
        }
        // The limit does not change the return value: the state reached so far is still reported,
        // and a kept path is marked as not complete.
        if (frameCount >= MaxFrameCount) {
            atFrameLimit = true;
            Engine::Debug::LogError("[PhysicsPredictionAI] EvaluateWhiteBallBounce: cue ball still moving after " +
                                    std::to_string(MaxFrameCount) + " frames (MaxFrameCount); evaluation stopped");
            break;
        }
        const int frame = frameCount++;
        PhysicsSimulationForWhiteBallBounce(*prediction, frame, P::PhyInterval);
    }
    bounceRunning_ = false;
    if (bounceAnswered_ && table_ != nullptr) {
        // The last test's fields, as the area's own test of the last point leaves them.
        table_->PhysicsSafeArea.RestoreLastTest(safeAreaMemos_[0]);
    }
    OnEndShot();
    if (wbbKeepPath != nullptr) {
        WhiteBallBouncePath& path = *wbbKeepPath;
        // Along and other follow the kind of line, as in the recorded steps: for a z-line, along
        // is z and other is x.
        path.vAlong = wbbTypeZ ? wbbLastV.z : wbbLastV.x;
        path.vOther = wbbTypeZ ? wbbLastV.x : wbbLastV.z;
        path.kept = true;
        // Stopped by its own line (a crossing that is not the other pair's cushion) or
        // by the frame limit (which logs): later lines need a run of their own.
        path.complete = (!wbbHasCross || wbbHasCollideWrongSide) && !atFrameLimit;
        path.endCrossed = wbbHasCross;
        path.endResult = wbbResult;
        path.endRand = Physics::Instance().randNow;
    }
    result = wbbResult;
    return wbbHasCross;
}

// ---- Target balls ----------------------------------------------------------------------------

std::vector<PhysicsPredictionBase::BallListener*> PhysicsPredictionAI::GetTargetBalls(int playerId) {
    // Reads NotInHoleBallsList, so the answer reflects the table as the last evaluation left it.
    // The pointers are this simulator's own balls, and outside eight-ball and nine-ball the list
    // stays empty.
    std::vector<BallListener*> list;
    if (PlayModeController::isEightBall()) {
        const auto& state = gameState();
        // Id 0 means the main player, and any other id the other player.
        const auto* player = playerId == 0 ? playerData().MainPlayer() : playerData().OtherPlayer();
        if (!state.tableIsOpened && state.playersHasBallType && player != nullptr) {
            // The same width fits both groups: 1 + 6 = 7 ends the solids and 9 + 6 = 15 ends the
            // stripes.
            const int from = player->IsSolids() ? 1 : 9;
            for (BallListener* b : NotInHoleBallsList) {
                if (b->ID >= from && b->ID <= from + 6) {
                    list.push_back(b);
                }
            }
        } else {
            for (BallListener* b : NotInHoleBallsList) {
                if (b->ID != 0 && b->ID != 8) {
                    list.push_back(b);
                }
            }
        }
        // The 8 becomes a target only when no other ball qualifies: a player on solids with 0, 8
        // and 12 left gets just the 8. The count is tested first so that index 8 exists.
        if (list.empty() && MaxBallCount > 8 && !ballPtrs_[8]->ballIsOut) {
            list.push_back(ballPtrs_[8]);
        }
    } else if (PlayModeController::isNineBall()) {
        for (BallListener* b : NotInHoleBallsList) {
            if (b->ID != 0) {
                list.push_back(b);
            }
        }
        // Nine-ball is played on the lowest ball, so that one has to come first: balls listed as
        // 0, 7, 3 give 3, 7.
        std::stable_sort(list.begin(), list.end(),
                         [](const BallListener* a, const BallListener* b) { return a->ID < b->ID; });
    }
    return list;
}

} // namespace PhysicsPrediction
