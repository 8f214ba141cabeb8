/*
 * Plays a simulated shot on the live balls, forwards or in reverse, and copies table layouts into
 * the live balls and the simulators. A shot coroutine has the match simulator fill its record; one
 * of the animation starters then arms that record, and Update walks it while inMove and luaInMove
 * are both set. A frame picks the record steps around the clock, moves the balls and raises the
 * recorded events, whose haveShow flag keeps them from being raised twice. CreateBallListeners
 * must run before Init, which copies its pointers. The record belongs to the simulator and is
 * merely borrowed here.
 */
#include "playback/PhysicsManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>

#include "physics/MathHelper.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/SimpleHeap.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SphereCollider.h"
#include "platform/engine/Time.h"
#include "platform/engine/Transform.h"
#include "playback/Ball.h"
#include "playback/IPlaybackMatchManager.h"
#include "playback/IPlaybackSceneRoot.h"
#include "playback/PerformanceStaticParams.h"
#include "rules/BaseGameLogic.h"
#include "rules/PlayModeController.h"
#include "simulation/PhysicsPredictionBase.h"

namespace BallVoru::Mechanics {

namespace {

using ::BallEventType;
using Engine::float3;
using PhysicsPrediction::PhysicsPredictionBase;
using Voru::Core::Physics::MathHelper;
using Voru::Core::Physics::PhysicsStaticParams;
using Voru::Core::Physics::SimpleHeap;
using Voru::Core::Rule::BaseGameLogic;
using Voru::Core::Rule::PlayMode;
using Voru::Core::Rule::PlayModeController;

// Where the scripts' layouts park pocketed balls.
constexpr float3 kFarPosition{10000.0f, 10000.0f, 10000.0f};

// The overlap repair moves a ball and sweeps it again; a tight cluster could pass a ball
// back and forth without end, so the sweep stops after this many pops per listed ball.
constexpr int kMaxRepairPopsPerBall = 64;

bool IsTwoAiBattle() {
    return PlayModeController::playMode == PlayMode::TwoAiBattle;
}

float3 ToFloat3(Engine::float2 p) {
    return {p.x, 0.0f, p.y};
}

bool AllFinite(std::initializer_list<float> values) {
    for (float v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

// Stores a pocketing in a rule object's ball state; the predict sync passes -1 three times to put
// a ball back in play. A null rule object or an id outside BallsState is passed over quietly, so
// callers need not check for either.
void SetRule(Voru::Core::Rule::BaseGameLogic* logic, int ballId, int roundId, int holeIndex, int pocketId) {
    if (!logic || ballId < 0 || static_cast<size_t>(ballId) >= logic->BallsState.size())
        return;
    auto& s = logic->BallsState[static_cast<size_t>(ballId)];
    s.HoleRound = roundId;
    s.HoleIndex = holeIndex;
    s.InPocket = pocketId;
}

void ReOpenRule(Voru::Core::Rule::BaseGameLogic* logic, int ballId) {
    if (logic && ballId >= 0 && static_cast<size_t>(ballId) < logic->BallsState.size())
        logic->BallsState[static_cast<size_t>(ballId)].ReOpen();
}

// Looks a ball up by id, which is its index in the simulator. A null simulator or an id out of
// range gives null, and the sync code leans on that where a match has no guide simulator. The
// simulator keeps ownership of the ball.
BallListener* SimBall(PhysicsPredictionBase* sim, int id) {
    if (!sim || id < 0 || static_cast<size_t>(id) >= sim->ballsListener.size())
        return nullptr;
    return sim->ballsListener[static_cast<size_t>(id)].get();
}

void ResetListToCueBall(PhysicsPredictionBase* sim) {
    if (!sim)
        return;
    sim->NotInHoleBallsList.clear();
    if (BallListener* cue = SimBall(sim, 0))
        sim->NotInHoleBallsList.push_back(cue);
}

// Keeps the list in ID order however the layout orders its balls: adding 5 to {0, 3, 7} gives {0,
// 3, 5, 7}. It doesn't look for a ball already listed; the syncs refuse repeated ball numbers
// beforehand and don't add the cue ball, which ResetListToCueBall has listed.
void AppendSorted(PhysicsPredictionBase* sim, BallListener* ball) {
    if (!sim || !ball)
        return;
    sim->NotInHoleBallsList.push_back(ball);
    std::stable_sort(sim->NotInHoleBallsList.begin(), sim->NotInHoleBallsList.end(),
                     [](const BallListener* a, const BallListener* b) { return a->ID < b->ID; });
}

} // namespace

PhysicsManager::PhysicsManager() = default;
PhysicsManager::~PhysicsManager() = default;

void PhysicsManager::OnDestroy() {
    // Views hold plain pointers to the balls owned here, which die with this component. A link is
    // cleared when its address is one of these balls, so a view linked to a ball of some other
    // owner keeps its link.
    auto unlink = [this](std::span<Ball* const> views) {
        for (Ball* view : views) {
            if (!view || !view->listener)
                continue;
            for (const auto& ball : ballsListener) {
                if (ball.get() == view->listener) {
                    view->listener = nullptr;
                    break;
                }
            }
        }
    };
    if (IPlaybackSceneRoot* root = IPlaybackSceneRoot::Current()) {
        // The scene and the match managers can hold separate view lists, so each is walked.
        // Outside the two-computer mode both managers are the same object, and the second pass
        // finds nothing left to clear.
        unlink(root->GetSceneBalls());
        for (IPlaybackMatchManager* m : {CurrentMatchManager(), MatchManager()})
            if (m)
                unlink(m->GetBallViews());
        root->ForgetPlayback(*this);
    }
}

// ---- Links ------------------------------------------------------------------------------

IPlaybackMatchManager* PhysicsManager::CurrentMatchManager() const {
    return IPlaybackSceneRoot::CurrentGame();
}

IPlaybackMatchManager* PhysicsManager::MatchManager() const {
    return IPlaybackSceneRoot::CurrentModeGame();
}

PhysicsPredictionBase* PhysicsManager::MatchSimulator() const {
    IPlaybackMatchManager* m = MatchManager();
    return m ? m->GetPhysicsPredictionManager() : nullptr;
}

Voru::Core::Physics::TableDataController* PhysicsManager::Table() const {
    IPlaybackMatchManager* m = MatchManager();
    return m ? m->GetTableDataController() : nullptr;
}

// Searches the scene's own view list, while MatchBallView asks the current match manager for its
// list. Both give null for a missing owner or an id out of range, and the slot itself may be null,
// so callers test the result.
Ball* PhysicsManager::SceneBall(int id) const {
    IPlaybackSceneRoot* root = IPlaybackSceneRoot::Current();
    if (!root || id < 0)
        return nullptr;
    std::span<Ball* const> balls = root->GetSceneBalls();
    return static_cast<size_t>(id) < balls.size() ? balls[static_cast<size_t>(id)] : nullptr;
}

Ball* PhysicsManager::MatchBallView(int id) const {
    IPlaybackMatchManager* m = CurrentMatchManager();
    if (!m || id < 0)
        return nullptr;
    std::span<Ball* const> balls = m->GetBallViews();
    return static_cast<size_t>(id) < balls.size() ? balls[static_cast<size_t>(id)] : nullptr;
}

void PhysicsManager::ClearMovedFlags() const {
    if (IPlaybackMatchManager* m = CurrentMatchManager())
        for (Ball* view : m->GetBallViews())
            if (view)
                view->HasCurrentFrameMoved = false;
}

// A pocket id is an index into the table's pockets: with six pockets, 0 to 5 pass, while -1 or 6
// is logged and gives null. The returned pointer leads into the table's own storage and is not the
// caller's to free.
PocketListener* PhysicsManager::PocketById(int pocketId, const char* what) const {
    Voru::Core::Physics::TableDataController* table = Table();
    if (!table) {
        Engine::Debug::LogError(std::string("[Playback] ") + what + ": no table to find pocket " +
                                std::to_string(pocketId) + " in");
        return nullptr;
    }
    if (pocketId < 0 || static_cast<size_t>(pocketId) >= table->PocketListeners.size()) {
        Engine::Debug::LogError(std::string("[Playback] ") + what + ": pocket id " + std::to_string(pocketId) +
                                " is outside 0.." + std::to_string(table->PocketListeners.size()) + " - 1");
        return nullptr;
    }
    return &table->PocketListeners[static_cast<size_t>(pocketId)];
}

// ---- Set-up -------------------------------------------------------------------------------

void PhysicsManager::CreateBallListeners() {
    const int n = BaseGameLogic::BallCount;
    // ballsListener owns the balls and ballPtrs_ lists the same balls in the same order, so the
    // two are rebuilt together. A ball's ID equals its index in both, which the lookups by id in
    // this class depend on.
    ballsListener.clear();
    ballPtrs_.clear();
    for (int i = 0; i < n; ++i) {
        auto ball = std::make_unique<BallListener>();
        ball->ID = i;
        ball->Number = i < BaseGameLogic::CommonBallCount ? i : -1;
        ballPtrs_.push_back(ball.get());
        ballsListener.push_back(std::move(ball));
    }
}

void PhysicsManager::Init() {
    AllIsSleeping = true;
    const PlayMode mode = PlayModeController::playMode;
    Voru::Core::Physics::Physics::Instance().init1(true, true, false,
                                                   mode == PlayMode::PlayerAI || mode == PlayMode::AiOnline, 0, true);
    inMove = luaInMove = false;
    Engine::PhysicsWorld::SetGravity({0.0f, PhysicsStaticParams::physicsG, 0.0f});
    NotInHoleBallsList = ballPtrs_;
    const size_t n = ballsListener.size();
    deltaTs.assign(n, 0.0f);
    // Clearing first drops the copies left from an earlier run; resize alone would keep them. The
    // new slots are null until a frame falls between two steps and fills them.
    tempBallsInfoLeft.clear();
    tempBallsInfoLeft.resize(n);
    tempBallsInfoRight.clear();
    tempBallsInfoRight.resize(n);
    playBackResult.clear();
}

// ---- Shot entry points ----------------------------------------------------------------------

void PhysicsManager::StartPhyShotFromLua(float I, float x, float z, float phi, float cuex, float cuey, float deviation,
                                         std::int64_t randSeed) {
    StartPhyShot(I, x, z, phi, {cuex, cuey}, deviation, randSeed);
}

void PhysicsManager::StartPhyShot(float I, float x, float z, float phi, float2 cue, float deviation,
                                  std::int64_t randSeed) {
    if (!AllFinite({I, x, z, phi, cue.x, cue.y, deviation})) {
        Engine::Debug::LogError("[Playback] StartPhyShot: the shot values must be finite numbers; no shot started");
        return;
    }
    // x and z arrive in units of the ball radius: with a radius of 0.03 an x of 2 becomes 0.06.
    // The log and the simulator receive the same scaled values.
    const float R = PhysicsStaticParams::BallRadius;
    if (IsTwoAiBattle()) {
        IPlaybackMatchManager* m = MatchManager();
        PhysicsPredictionBase* sim = MatchSimulator();
        if (m && sim) {
            std::vector<BallListener*> balls;
            for (auto& b : sim->ballsListener)
                balls.push_back(b.get());
            // Logged ahead of StartCoroutine, because the simulation works on these same balls and
            // the log needs them as they stood before the shot.
            m->AppendShotLog(balls, I, R * x, R * z, phi, cue, deviation, randSeed);
        }
    }
    StartCoroutine(StartShot(I, R * x, R * z, phi, cue, deviation, randSeed));
}

void PhysicsManager::StartPhyPredictFromLua(float I, float x, float z, float phi, float cuex, float cuey,
                                            float deviation, std::int64_t randSeed) {
    StartPhyPredict(I, x, z, phi, {cuex, cuey}, deviation, randSeed);
}

void PhysicsManager::StartPhyPredict(float I, float x, float z, float phi, float2 cue, float deviation,
                                     std::int64_t randSeed) {
    if (!AllFinite({I, x, z, phi, cue.x, cue.y, deviation})) {
        Engine::Debug::LogError("[Playback] StartPhyPredict: the shot values must be finite numbers; nothing started");
        return;
    }
    const float R = PhysicsStaticParams::BallRadius;
    StartCoroutine(StartPredict(I, R * x, R * z, phi, cue, deviation, randSeed));
}

// Has the simulator work out the whole shot and then reports it; playback is not armed here.
// OnBeforeShot comes before the simulation, and OnStartShot once the awaited Predict has finished
// and its record can be played. A simulator that is missing or still busy refuses the shot, and
// neither event is raised.
Engine::Routine PhysicsManager::StartShot(float I, float x, float z, float phi, float2 cue, float deviation,
                                          std::int64_t randSeed) {
    PhysicsPredictionBase* sim = MatchSimulator();
    if (!sim) {
        Engine::Debug::LogError("[Playback] StartPhyShot: the match has no match simulator; no shot started");
        co_return;
    }
    if (!sim->predictComplete) {
        Engine::Debug::LogError("[Playback] StartPhyShot: the match simulator is still running a shot");
        co_return;
    }
    OnBeforeShot.Invoke();
    co_await sim->Predict(I, x, z, phi, cue, deviation, true, randSeed);
    if (PlayModeController::playMode != PlayMode::OnLine) {
        auto& physics = Voru::Core::Physics::Physics::Instance();
        physics.randSeedAfterShot = physics.randNow;
    }
    OnStartShot.Invoke();
}

// Differs from StartShot in three ways: it takes the current manager's simulator even in the
// two-computer mode, raises nothing beforehand, and reports the end through OnPredictEnd.
Engine::Routine PhysicsManager::StartPredict(float I, float x, float z, float phi, float2 cue, float deviation,
                                             std::int64_t randSeed) {
    IPlaybackMatchManager* m = CurrentMatchManager();
    PhysicsPredictionBase* sim = m ? m->GetPhysicsPredictionManager() : nullptr;
    if (!sim || !sim->predictComplete) {
        Engine::Debug::LogError("[Playback] StartPhyPredict: no idle match simulator; nothing started");
        co_return;
    }
    co_await sim->Predict(I, x, z, phi, cue, deviation, true, randSeed);
    if (PlayModeController::playMode != PlayMode::OnLine) {
        auto& physics = Voru::Core::Physics::Physics::Instance();
        physics.randSeedAfterShot = physics.randNow;
    }
    OnPredictEnd.Invoke();
}

// ---- Playback control -------------------------------------------------------------------------

void PhysicsManager::StartPhyBallAnimation() {
    IPlaybackMatchManager* m = CurrentMatchManager();
    PhysicsPredictionBase* sim = m ? m->GetPhysicsPredictionManager() : nullptr;
    // Borrowed from the simulator, so Update compares this pointer with the simulator's current
    // record before using it. Without a simulator it is null and Update has nothing to play.
    prediction = sim ? sim->prediction.get() : nullptr;
    AllIsSleeping = false;
    lastEventIndex = 0;
    time = 0.0f;
    playBack = false;
    inMove = true;
}

void PhysicsManager::StartPlaybackPhyBallAnimation(float totalTime) {
    IPlaybackMatchManager* m = CurrentMatchManager();
    PhysicsPredictionBase* sim = m ? m->GetPhysicsPredictionManager() : nullptr;
    prediction = sim ? sim->prediction.get() : nullptr;
    playBackResult.clear();
    if (prediction) {
        // Lists the record in reverse, so steps 0 to 4 become 4, 3, 2, 1, 0. Forward play has left
        // haveShow set on the events it raised, and the rewind skips such events, so the flags are
        // cleared here. The list borrows its entries from the record and must be dropped with it.
        for (auto it = prediction->allResults.rbegin(); it != prediction->allResults.rend(); ++it) {
            for (PredictionEvent* ev : (*it)->events)
                ev->haveShow = false;
            playBackResult.push_back(it->get());
        }
    }
    AllIsSleeping = false;
    lastEventIndex = 0;
    time = 0.0f;
    playBack = true;
    // Frames the rewind should take at the current frame time; a frame time of 0 (no
    // frame run yet) would divide by zero, so it counts as one frame.
    const float frameTime = Engine::Time::deltaTime();
    int F = 1;
    if (frameTime > 0.0f) {
        const float frames = std::ceil(totalTime / frameTime);
        F = frames >= 1.0f && frames < 1e9f ? static_cast<int>(frames) : 1;
    }
    const size_t steps = playBackResult.size();
    // Screen time given to one recorded step. With PhyInterval and the frame time both 0.02 and a
    // totalTime of 1, F is 50; a record of 200 steps then gets 0.02 * 50 / 200 = 0.005 a step, one
    // second in all. An empty record gives 0, and Update then doesn't call RewindStep, whose
    // divisions need a positive value.
    playBackInterval =
        steps > 0 ? PhysicsStaticParams::PhyInterval * static_cast<float>(F) / static_cast<float>(steps) : 0.0f;
    inMove = true;
}

void PhysicsManager::ResetParamsBeforeShowPrediction() {
    AllIsSleeping = false;
    lastEventIndex = 0;
    time = 0.0f;
}

void PhysicsManager::SetBallStopMoveFromNetwork() {
    // Ends the motion and reports each live ball's resting position without declaring the shot
    // over; StopMove adds OnEndShot for that. The flags fall first, so a handler that looks at
    // them sees playback already stopped.
    inMove = luaInMove = false;
    for (auto& ball : ballsListener)
        OnBallSleep.Invoke(ball->ID, ball->PhysicsPosition);
}

void PhysicsManager::StopMove() {
    SetBallStopMoveFromNetwork();
    OnEndShot.Invoke();
}

void PhysicsManager::WaitAndStopMoveFromNetwork(float /*time*/) {
    StopMove();
}

// ---- The frame ----------------------------------------------------------------------------------

void PhysicsManager::Update() {
    if (prediction) {
        // The armed record belongs to the match's simulator; when the match replaced that
        // simulator since, the record went with it and nothing is left to play.
        IPlaybackMatchManager* m = CurrentMatchManager();
        // Compares addresses and doesn't read through prediction, because the record it points to
        // may already be destroyed. The check therefore has to stay ahead of the test on
        // allResults below. playBackResult and tempBallsInfo were taken from the same record and
        // are dropped with it.
        PhysicsPredictionBase* sim = m ? m->GetPhysicsPredictionManager() : nullptr;
        if (!sim || sim->prediction.get() != prediction) {
            prediction = nullptr;
            playBackResult.clear();
            tempBallsInfo = {};
            inMove = false;
        }
    }
    if (!inMove || !luaInMove || !prediction || prediction->allResults.empty())
        return;
    if (playBack) {
        if (!playBackResult.empty() && playBackInterval > 0.0f)
            RewindStep();
    } else {
        ForwardStep();
    }
}

void PhysicsManager::LateUpdate() {
    if (!currentFrameIsManualSimulate)
        return;
    Engine::PhysicsWorld::Simulate(Engine::PhysicsWorld::fixedDeltaTime());
    Engine::PhysicsWorld::SetAutoSimulation(true);
    currentFrameIsManualSimulate = false;
}

// Collects pointers, not copies: haveShow set through this list is stored in the record itself and
// so still holds in later frames, when the same step may be collected again.
void PhysicsManager::AppendEvents(const PredictionResultPerT& step) {
    for (PredictionEvent* ev : step.events)
        e.push_back(ev);
}

// Places the live balls exactly on the states in tempBallsInfo, with no interpolation. The caller
// must have set tempBallsInfo and logIndex beforehand. An empty record slot leaves its ball alone.
// When a simulator is passed, its ball of the same id gets the same state, which is how a finished
// rewind resets the simulator.
void PhysicsManager::SnapBalls(float normalizedTime, PhysicsPredictionBase* alsoSimulator) {
    for (size_t j = 0; j < tempBallsInfo.size(); ++j) {
        const BallInfo* rec = tempBallsInfo[j].get();
        if (!rec || j >= ballsListener.size())
            continue;
        BallListener& live = *ballsListener[j];
        // RaiseForward sets this flag when a ball is pocketed; from then on the record doesn't
        // place the ball here, until RaiseRewind clears the flag.
        if (live.IsInHoleing)
            continue;
        live.PhysicsUpdate(rec->physicsPosition, rec->rot, rec->velocity, rec->w, logIndex, 0.0f);
        if (BallListener* sb = SimBall(alsoSimulator, static_cast<int>(j)))
            sb->PhysicsUpdate(rec->physicsPosition, rec->rot, rec->velocity, rec->w, logIndex, 0.0f);
        trailAlpha = TimeToAlpha(normalizedTime);
        TryCallBallMove(live);
        if (Ball* view = MatchBallView(static_cast<int>(j)))
            view->HasCurrentFrameMoved = true;
    }
}

// Advances forward playback by one frame. It either lands on a recorded step (time exactly on one,
// or at the end of the record) and copies it, or falls between two and works out positions from
// the left one. Events are raised after the balls have moved, and on the last frame StopMove
// follows them.
void PhysicsManager::ForwardStep() {
    auto& steps = prediction->allResults;
    const int N = static_cast<int>(steps.size());
    const float interval = PhysicsStaticParams::PhyInterval;
    dontShowLerp = isLastFrame = false;
    time += Engine::Time::deltaTime();
    // L and R are the steps on either side of the clock. With an interval of 0.02 and a time of
    // 0.05, the quotient 2.5 gives L = 2 and R = 3; a time exactly on a step makes the two equal.
    const int L = static_cast<int>(std::floor(time / interval));
    const int R = static_cast<int>(std::ceil(time / interval));
    ClearMovedFlags();
    e.clear();

    int target = -1;
    // The last step has no right-hand neighbour, and a slow frame can carry L past the end, so
    // both cases settle on N - 1. With N = 5 and a quotient of 6.3, L is 6 and the target is 4.
    if (N == 1 || L >= N - 1) {
        dontShowLerp = isLastFrame = true;
        target = N - 1;
    } else if (L == R) {
        dontShowLerp = true;
        target = L;
    }

    if (dontShowLerp) {
        // A frame that jumps over steps (a slow frame) still raises their events, in step
        // order, before those of the step it lands on: a skipped pocketing or contact
        // would otherwise never reach the views, the rules or the scripts.
        for (int k = std::max(lastEventIndex + 1, 1); k < target; ++k)
            AppendEvents(*steps[static_cast<size_t>(k)]);
        // With lastEventIndex 2 and target 6 the loop above has gathered steps 3, 4 and 5, and
        // step 6 follows here.
        AppendEvents(*steps[static_cast<size_t>(target)]);
        tempBallsInfo = steps[static_cast<size_t>(target)]->balls;
        logIndex = target;
        SnapBalls(static_cast<float>(L) / static_cast<float>(N), nullptr);
        // Handlers run inside this loop. The index with a fresh size check stays usable if one of
        // them changes e, and haveShow is set before the call so that a nested run doesn't raise
        // the event again.
        for (size_t i = 0; i < e.size(); ++i) {
            PredictionEvent* ev = e[i];
            if (!ev->haveShow) {
                ev->haveShow = true;
                RaiseForward(*ev);
            }
        }
        if (lastEventIndex < L)
            lastEventIndex = R;
        if (isLastFrame)
            StopMove();
        return;
    }

    moveIndexLeft = L;
    moveIndexRight = R;
    const PredictionResultPerT& left = *steps[static_cast<size_t>(L)];
    const PredictionResultPerT& right = *steps[static_cast<size_t>(R)];
    const size_t width = std::max(left.balls.size(), right.balls.size());
    if (tempBallsInfoLeft.size() < width)
        tempBallsInfoLeft.resize(width);
    if (tempBallsInfoRight.size() < width)
        tempBallsInfoRight.resize(width);
    if (deltaTs.size() < width)
        deltaTs.resize(width);
    // Works on copies because the event loop below overwrites left-hand states, and the record has
    // to stay intact for a rewind.
    left.CopyBallsInfoTo(tempBallsInfoLeft);
    right.CopyBallsInfoTo(tempBallsInfoRight);
    // Time since step L: 0.05 with an interval of 0.02 leaves 0.01. The balls all start with this
    // value, and the event loop shortens it for a ball that has had an event since.
    deltaT = std::fmod(time, interval);
    std::fill(deltaTs.begin(), deltaTs.end(), deltaT);
    // The events stored in step R happened between L and R, with deltaTime counted from L. With
    // lastEventIndex 3, L = 5 and R = 6, the loop takes steps 4, 5 and 6, so steps that were
    // jumped over are included; when lastEventIndex is already 6, step 6 alone is taken again.
    for (int k = std::min(L, lastEventIndex) + 1; k <= R; ++k)
        AppendEvents(*steps[static_cast<size_t>(k)]);

    auto inRange = [](const std::vector<std::unique_ptr<BallInfo>>& a, int id) {
        return id >= 0 && static_cast<size_t>(id) < a.size() && a[static_cast<size_t>(id)];
    };
    // Once the clock has passed an event, the state at step L no longer describes the path of ball
    // ev->ballId, so that ball restarts from the state recorded with the event and moves for the
    // remaining time. With deltaT 0.015 and the event at 0.006, it travels for 0.009 from the
    // recorded position.
    for (PredictionEvent* ev : e) {
        if (!inRange(tempBallsInfoRight, ev->ballId) || !(deltaT > ev->deltaTime))
            continue;
        if (inRange(tempBallsInfoLeft, ev->ballId))
            tempBallsInfoLeft[static_cast<size_t>(ev->ballId)]->Update(ev->ball1PhysicsPos, ev->ball1Rot,
                                                                       ev->ball1Velocity, ev->ball1W);
        if (ev->eventType == BallEventType::BallHitBall && inRange(tempBallsInfoRight, ev->targetId) &&
            inRange(tempBallsInfoLeft, ev->targetId))
            tempBallsInfoLeft[static_cast<size_t>(ev->targetId)]->Update(ev->ball2PhysicsPos, ev->ball2Rot,
                                                                         ev->ball2Velocity, ev->ball2W);
        deltaTs[static_cast<size_t>(ev->ballId)] = deltaT - ev->deltaTime;
    }

    for (size_t j = 0; j < tempBallsInfoLeft.size() && j < ballsListener.size(); ++j) {
        const BallInfo* rec = tempBallsInfoLeft[j].get();
        if (!rec)
            continue;
        tempBallInfo = NormalPhysics(*rec, deltaTs[j]);
        BallListener& live = *ballsListener[j];
        live.PhysicsUpdate(tempBallInfo.physicsPosition, tempBallInfo.rot, tempBallInfo.velocity, tempBallInfo.w, L,
                           deltaTs[j]);
        trailAlpha = TimeToAlpha(static_cast<float>(L) / static_cast<float>(N));
        TryCallBallMove(live);
        if (Ball* view = MatchBallView(static_cast<int>(j)))
            view->HasCurrentFrameMoved = true;
    }

    bool allDue = true;
    for (size_t i = 0; i < e.size(); ++i) {
        PredictionEvent* ev = e[i];
        if (R == lastEventIndex && deltaT < ev->deltaTime) {
            allDue = false;
            continue;
        }
        if (!ev->haveShow) {
            ev->haveShow = true;
            RaiseForward(*ev);
        }
    }
    if (allDue && lastEventIndex < R)
        lastEventIndex = R;
}

// Rewind is not ForwardStep with a sign, so the two stay apart: it walks the reversed
// record at playBackInterval, takes an event once deltaT passes the step's length less
// the event's time, raises the pocket exits of skipped entries before the snap, hands the
// match simulator the first step when it ends, and ends with sleep and playback-end events
// instead of StopMove. One body would need a direction test on each of these lines.
void PhysicsManager::RewindStep() {
    const int M = static_cast<int>(playBackResult.size());
    const float interval = PhysicsStaticParams::PhyInterval;
    dontShowLerp = isLastFrame = false;
    time += Engine::Time::deltaTime();
    // Indexes here count in the reversed list, where entry 0 is the end of the shot. With 200
    // entries and a playBackInterval of 0.005, a time of 0.0125 gives L = 2 and R = 3, which are
    // steps 197 and 196 of the record.
    const int L = static_cast<int>(std::floor(time / playBackInterval));
    const int R = static_cast<int>(std::ceil(time / playBackInterval));
    ClearMovedFlags();
    e.clear();

    int target = -1;
    if (M == 1 || L >= M - 1) {
        dontShowLerp = isLastFrame = true;
        target = M - 1;
    } else if (L == R) {
        dontShowLerp = true;
        target = L;
    }

    if (dontShowLerp) {
        // As forward: entries jumped over still give their balls back from the pockets.
        // Their exits come before the snap, which then also places those balls (no
        // longer in a pocket) on the entry shown, so a rewind ending in a slow frame
        // still leaves the table, and the simulator, on the shot's first step.
        for (int k = lastEventIndex; k < target; ++k)
            AppendEvents(*playBackResult[static_cast<size_t>(k)]);
        for (size_t i = 0; i < e.size(); ++i) {
            PredictionEvent* ev = e[i];
            if (!ev->haveShow) {
                ev->haveShow = true;
                RaiseRewind(*ev);
            }
        }
        // The target's own events join the list after that first pass; the second pass below meets
        // the earlier ones again and skips them by haveShow.
        AppendEvents(*playBackResult[static_cast<size_t>(target)]);
        tempBallsInfo = playBackResult[static_cast<size_t>(target)]->balls;
        logIndex = target;
        // On the last frame the simulator's balls are placed too, so they stand on the first step
        // of the record and not where the simulation left them.
        SnapBalls(static_cast<float>(L) / static_cast<float>(M), isLastFrame ? MatchSimulator() : nullptr);
        for (size_t i = 0; i < e.size(); ++i) {
            PredictionEvent* ev = e[i];
            if (!ev->haveShow) {
                ev->haveShow = true;
                RaiseRewind(*ev);
            }
        }
        if (lastEventIndex < L)
            lastEventIndex = R;
        if (isLastFrame) {
            inMove = luaInMove = false;
            for (auto& ball : ballsListener)
                OnBallSleep.Invoke(ball->ID, ball->PhysicsPosition);
            OnPlaybackEnd.Invoke();
        }
        return;
    }

    moveIndexLeft = L;
    moveIndexRight = R;
    const PredictionResultPerT& left = *playBackResult[static_cast<size_t>(L)];
    const PredictionResultPerT& right = *playBackResult[static_cast<size_t>(R)];
    const size_t width = std::max(left.balls.size(), right.balls.size());
    if (tempBallsInfoLeft.size() < width)
        tempBallsInfoLeft.resize(width);
    if (tempBallsInfoRight.size() < width)
        tempBallsInfoRight.resize(width);
    if (deltaTs.size() < width)
        deltaTs.resize(width);
    left.CopyBallsInfoTo(tempBallsInfoLeft);
    right.CopyBallsInfoTo(tempBallsInfoRight);
    deltaT = std::fmod(time, playBackInterval);
    std::fill(deltaTs.begin(), deltaTs.end(), deltaT);
    // Events of an entry lie between it and the next entry of the reversed list, so this takes
    // entry L and stops short of R. With lastEventIndex 3, L = 5 and R = 6, it gathers entries 3,
    // 4 and 5.
    for (int k = std::min(L, lastEventIndex); k <= R - 1; ++k)
        AppendEvents(*playBackResult[static_cast<size_t>(k)]);

    auto has = [](const std::vector<std::unique_ptr<BallInfo>>& a, int id) {
        return id >= 0 && static_cast<size_t>(id) < a.size() && a[static_cast<size_t>(id)];
    };
    for (PredictionEvent* ev : e) {
        if (!(deltaT > interval - ev->deltaTime))
            continue;
        if (has(tempBallsInfoLeft, ev->ballId)) {
            tempBallsInfoLeft[static_cast<size_t>(ev->ballId)]->Update(ev->ball1PhysicsPos, ev->ball1Rot,
                                                                       ev->ball1Velocity, ev->ball1W);
            deltaTs[static_cast<size_t>(ev->ballId)] = deltaT - (interval - ev->deltaTime);
        }
        if (ev->eventType == BallEventType::BallHitBall && has(tempBallsInfoLeft, ev->targetId))
            tempBallsInfoLeft[static_cast<size_t>(ev->targetId)]->Update(ev->ball2PhysicsPos, ev->ball2Rot,
                                                                         ev->ball2Velocity, ev->ball2W);
    }

    for (size_t j = 0; j < tempBallsInfoLeft.size() && j < ballsListener.size(); ++j) {
        const BallInfo* rec = tempBallsInfoLeft[j].get();
        if (!rec)
            continue;
        // Velocities belong to recorded time, while the clock counts screen time. For a ball
        // without an event, 0.0025 into an entry shown for 0.005 with an interval of 0.02 becomes
        // 0.0025 * 0.02 / 0.005 = 0.01, half a step in both measures.
        tempBallInfo = PlaybackNormalPhysics(*rec, deltaTs[j] * interval / playBackInterval);
        BallListener& live = *ballsListener[j];
        live.PhysicsUpdate(tempBallInfo.physicsPosition, tempBallInfo.rot, tempBallInfo.velocity, tempBallInfo.w, L,
                           deltaTs[j]);
        trailAlpha = TimeToAlpha(static_cast<float>(L) / static_cast<float>(M));
        TryCallBallMove(live);
        if (Ball* view = MatchBallView(static_cast<int>(j)))
            view->HasCurrentFrameMoved = true;
    }

    bool allDue = true;
    for (size_t i = 0; i < e.size(); ++i) {
        PredictionEvent* ev = e[i];
        if (R == lastEventIndex && deltaT < interval - ev->deltaTime) {
            allDue = false;
            continue;
        }
        if (!ev->haveShow) {
            ev->haveShow = true;
            RaiseRewind(*ev);
        }
    }
    if (allDue && lastEventIndex < R)
        lastEventIndex = R;
}

// Turns one recorded event into the matching live event. What targetId means depends on the kind:
// a ball id for a ball contact, a pocket id for a pocketing, and a number passed straight to the
// handlers for corners and boundaries. A ball or pocket id out of range is logged and the event
// dropped, before any list is indexed with it.
void PhysicsManager::RaiseForward(PredictionEvent& ev) {
    const int kind = static_cast<int>(ev.eventType);
    if (kind < 0 || kind > static_cast<int>(BallEventType::BallHitPocket) ||
        ev.eventType == BallEventType::BallHitCushion)
        return;
    if (!ValidBallId(ev.ballId)) {
        Engine::Debug::LogError("[Playback] recorded event: ball id " + std::to_string(ev.ballId) +
                                " is outside the table's balls; event skipped");
        return;
    }
    BallListener& ball = *ballsListener[static_cast<size_t>(ev.ballId)];
    switch (ev.eventType) {
    case BallEventType::BallHitBall:
        if (!ValidBallId(ev.targetId)) {
            Engine::Debug::LogError("[Playback] recorded ball contact: target ball id " + std::to_string(ev.targetId) +
                                    " is outside the table's balls; event skipped");
            return;
        }
        OnBallHitBall.Invoke(ball, *ballsListener[static_cast<size_t>(ev.targetId)], true);
        break;
    case BallEventType::BallHitCorner:
        OnBallHitCorner.Invoke(ball, ev.targetId, true);
        break;
    case BallEventType::BallHitInBoundary:
        OnBallHitInBoundary.Invoke(ball, ev.targetId, true);
        break;
    case BallEventType::BallHitBoundary:
        OnBallHitBoundary.Invoke(ball, ev.targetId, true);
        break;
    case BallEventType::BallHitPocket: {
        PocketListener* pocket = PocketById(ev.targetId, "recorded pocketing");
        if (!pocket)
            return;
        // The ball's pocket state is complete before the event goes out, so handlers find the
        // pocket, its id and the entry velocity in place.
        ball.HitPocketVelocity = ev.ball1Velocity;
        ball.PhysicsPosition = ev.ball1PhysicsPos;
        ball.InHoleFrameTime = ev.deltaTime;
        ball.IsInHoleing = true;
        ball.ballIsOut = true;
        ball.pocket = pocket;
        ball.pocketId = pocket->id;
        OnBallHitPocket.Invoke(ball, pocket, true);
        break;
    }
    default:
        break;
    }
}

// Undoes a pocketing when the rewind passes it. Other kinds are skipped, since RaiseForward writes
// ball state for pocketings alone. An unknown ball or pocket returns with the view, the rules and
// the ball untouched.
void PhysicsManager::RaiseRewind(PredictionEvent& ev) {
    if (ev.eventType != BallEventType::BallHitPocket)
        return;
    if (!ValidBallId(ev.ballId)) {
        Engine::Debug::LogError("[Playback] recorded pocketing: ball id " + std::to_string(ev.ballId) +
                                " is outside the table's balls; event skipped");
        return;
    }
    PocketListener* pocket = PocketById(ev.targetId, "recorded pocketing");
    if (!pocket)
        return;
    if (Ball* view = SceneBall(ev.ballId)) {
        IPlaybackSceneRoot* root = IPlaybackSceneRoot::Current();
        if (Engine::Transform* ballsRoot = root ? root->GetBallsRoot() : nullptr) {
            view->transform().SetParent(ballsRoot);
            view->transform().SetSiblingIndex(ev.ballId);
        }
    }
    // The hole count goes back by one for each ball other than the cue ball, so a rewind over two
    // such pocketings lowers it by 2.
    if (ev.ballId != 0)
        if (IPlaybackMatchManager* m = CurrentMatchManager())
            if (BaseGameLogic* logic = m->GetGameLogic())
                logic->GameState.CurrentHoleIndex -= 1;
    BallListener& ball = *ballsListener[static_cast<size_t>(ev.ballId)];
    ball.HitPocketVelocity = ev.ball1Velocity;
    ball.PhysicsPosition = ev.ball1PhysicsPos;
    ball.InHoleFrameTime = ev.deltaTime;
    // The ball is out of the pocket before the event is raised. Since ball.pocket is already null
    // by then, handlers learn which pocket it was from the second argument.
    ball.IsInHoleing = false;
    ball.ballIsOut = false;
    ball.pocket = nullptr;
    ball.pocketId = -1;
    OnPlaybackBallExitPocket.Invoke(ball, pocket, true);
}

// ---- Ball sync ---------------------------------------------------------------------------------------

namespace {

// A layout that names one ball twice would list it twice in the simulators' ball lists.
void RefuseRepeatedBallNumbers(std::span<const std::optional<SyncBallRecord>> ballsInfo, const char* operation) {
    // Compares each pair once and passes over empty elements. The messages count elements from 1,
    // so i = 2 and j = 4 are reported as elements 3 and 5.
    for (size_t i = 0; i < ballsInfo.size(); ++i)
        for (size_t j = i + 1; ballsInfo[i] && j < ballsInfo.size(); ++j)
            if (ballsInfo[j] && ballsInfo[j]->ballNumber == ballsInfo[i]->ballNumber)
                throw std::invalid_argument(std::string(operation) + ": elements " + std::to_string(i + 1) + " and " +
                                            std::to_string(j + 1) + " both have ballNumber " +
                                            std::to_string(ballsInfo[i]->ballNumber) + "; nothing was synced");
}

} // namespace

// Applies a layout, indexed by ball id, to the live balls, the match simulator and the guide
// simulator if there is one. With beforeAiCal set, positions and rotations go to the match
// simulator alone, and pocket states and in-play lists stay as they are; speeds are zeroed on all
// copies either way. A layout that fails the checks throws before anything is changed. An empty
// element keeps its ball's state, but a full sync rebuilds the in-play lists from the elements
// present, so that ball is not listed unless it is the cue ball.
void PhysicsManager::SyncBallsInfo(std::span<const std::optional<SyncBallRecord>> ballsInfo, bool beforeAiCal) {
    PhysicsPredictionBase* sim = MatchSimulator();
    IPlaybackMatchManager* m = MatchManager();
    if (!sim || !m)
        throw std::logic_error("SyncBallsInfo: the match has no match simulator yet");
    PhysicsPredictionBase* guide = IsTwoAiBattle() ? nullptr : m->GetPhysicsPredictionTrajectory();
    BaseGameLogic* logic = m->GetGameLogic();
    const Voru::Core::Physics::TableDataController* table = m->GetTableDataController();

    // Check every element before anything changes: ids are indexes, element 1 is the
    // cue ball (number 0), and no number comes twice.
    RefuseRepeatedBallNumbers(ballsInfo, "SyncBallsInfo");
    if (!ballsInfo.empty() && ballsInfo[0] && ballsInfo[0]->ballNumber != 0)
        throw std::invalid_argument("SyncBallsInfo: element 1 is the cue ball, its ballNumber " +
                                    std::to_string(ballsInfo[0]->ballNumber) + " is not 0; nothing was synced");
    // The smaller of the two lists sets the limit, because the loop below uses the live ball and
    // the simulator's ball of an index without testing them for null.
    const size_t ballCount = std::min(ballsListener.size(), sim->ballsListener.size());
    for (size_t i = 0; i < ballsInfo.size(); ++i) {
        if (!ballsInfo[i])
            continue;
        if (i >= ballCount || (guide && i >= guide->ballsListener.size()))
            throw std::invalid_argument("SyncBallsInfo: element " + std::to_string(i + 1) + " is beyond the table's " +
                                        std::to_string(ballCount) + " balls; nothing was synced");
        const int pocketId = ballsInfo[i]->pocketId;
        // -1 stands for a ball on the table. With six pockets, -1 to 5 pass and 6 throws; without
        // a table the upper end can't be checked.
        if (pocketId < -1 || (table && pocketId >= static_cast<int>(table->PocketListeners.size())))
            throw std::invalid_argument("SyncBallsInfo: element " + std::to_string(i + 1) + " holeNumber " +
                                        std::to_string(pocketId) +
                                        " is not -1 or a pocket of the table; nothing "
                                        "was synced");
    }

    if (!beforeAiCal) {
        ResetListToCueBall(sim);
        ResetListToCueBall(guide);
    }
    const int version = PhysicsStaticParams::PhysicsVersion;
    for (size_t idx = 0; idx < ballsInfo.size(); ++idx) {
        if (!ballsInfo[idx])
            continue;
        const SyncBallRecord& r = *ballsInfo[idx];
        const int i = static_cast<int>(idx);
        BallListener* live = ballsListener[idx].get();
        BallListener* sb = SimBall(sim, i);
        BallListener* gb = SimBall(guide, i);
        for (BallListener* b : {live, sb, gb}) {
            if (!b)
                continue;
            b->v = {};
            b->w = {};
            b->hitShapeId = -2;
        }
        Ball* view = SceneBall(i);
        if (!beforeAiCal) {
            if (r.pocketId != -1) {
                const bool blackComesBack = logic && logic->GameState.ResetBlackBall;
                // The cue ball is not parked, nor is ball 8 while ResetBlackBall is set: both keep
                // their current place and pocket state, and the loop moves on.
                if (r.ballNumber != 0 && (r.ballNumber != 8 || !blackComesBack)) {
                    // A ball whose view is already in a pocket keeps the round and hole index
                    // stored when it went in; repeating a layout doesn't overwrite them.
                    if (!view || !view->inPocket()) {
                        if (view) {
                            view->SetInPocket(true);
                            view->SetLocalPosition(kFarPosition);
                        } else {
                            live->PhysicsPosition = live->localPosition = kFarPosition;
                        }
                        live->pocketId = r.pocketId;
                        live->ballIsOut = true;
                        SetRule(logic, i, r.roundId, r.holeIndex, r.pocketId);
                    }
                    // The simulator keeps its own pocket state, which can differ from the view's,
                    // so it is tested by itself.
                    if (!sb->ballIsOut) {
                        sb->PhysicsPosition = sb->localPosition = kFarPosition;
                        sb->pocketId = r.pocketId;
                        sb->ballIsOut = true;
                        SetRule(sim->gameLogic.get(), i, r.roundId, r.holeIndex, r.pocketId);
                        if (gb) {
                            gb->PhysicsPosition = gb->localPosition = kFarPosition;
                            gb->pocketId = r.pocketId;
                        }
                    }
                }
                continue;
            }
            if (view && view->inPocket()) {
                // Reverses the pocketing for the view and the live ball. The collider goes off and
                // the body becomes kinematic, so the engine's physics doesn't move a ball that
                // playback positions.
                view->OnState(BallState::ExitFromPocket);
                view->SetInPocket(false);
                live->ballIsOut = false;
                live->pocketId = -1;
                if (view->ballCollider)
                    view->ballCollider->SetEnabled(false);
                if (view->rigidbody)
                    view->rigidbody->isKinematic = true;
                ReOpenRule(logic, i);
            }
            if (sb->ballIsOut) {
                sb->pocketId = -1;
                sb->ballIsOut = false;
                ReOpenRule(sim->gameLogic.get(), i);
            }
            if (gb && gb->ballIsOut) {
                gb->pocketId = -1;
                gb->ballIsOut = false;
                ReOpenRule(guide->gameLogic.get(), i);
            }
            if (r.ballNumber != 0) {
                AppendSorted(sim, sb);
                AppendSorted(guide, gb);
            }
        }
        // From version 2 on, the simulators start from a position passed through FloatTruncation,
        // while a view receives the layout's own value. Below version 2 the simulators get r.pos
        // unchanged.
        const float3 u = version < 2 ? r.pos : MathHelper::FloatTruncation(r.pos, version);
        sb->PhysicsPosition = sb->localPosition = u;
        if (!beforeAiCal) {
            if (view)
                view->SetLocalPosition(r.pos);
            else
                live->PhysicsPosition = live->localPosition = MathHelper::FloatTruncation(r.pos, version);
            if (gb)
                gb->PhysicsPosition = gb->localPosition = u;
        }
        sb->rot = r.rot;
        sb->localRotation = r.rot;
        if (!beforeAiCal) {
            if (view)
                view->transform().SetLocalRotation(r.rot);
            if (gb) {
                gb->rot = r.rot;
                gb->localRotation = r.rot;
            }
        }
    }

    if (version >= 2) {
        // Repairs a few overlaps and leaves larger groups as laid out. Six balls in a tight
        // triangle have nine touching pairs and are not moved, while a single pair pressed
        // together is.
        const int pairs = PreCheckInBall(sim->NotInHoleBallsList);
        if (pairs >= 1 && pairs <= 3) {
            CheckInBall(sim->NotInHoleBallsList);
            for (BallListener* b : sim->NotInHoleBallsList) {
                // The view takes the repaired position before the simulator's copy is truncated
                // below; turning the order round would hand the view the shortened value.
                if (!beforeAiCal) {
                    if (Ball* view = SceneBall(b->ID))
                        view->SetLocalPosition(b->PhysicsPosition);
                    if (BallListener* g = SimBall(guide, b->ID))
                        g->PhysicsPosition = g->localPosition =
                            MathHelper::FloatTruncation(b->PhysicsPosition, version);
                }
                b->PhysicsPosition = MathHelper::FloatTruncation(b->PhysicsPosition, version);
            }
        }
    }
}

// Applies a layout to the match simulator alone; live balls, views and the guide simulator are not
// touched. Elements are matched by ballNumber, not by position, so a second element with
// ballNumber 9 places ball 9. As in SyncBallsInfo, the checks run over the whole layout before the
// first change.
void PhysicsManager::SyncBallsInfoForPredict(std::span<const std::optional<SyncBallRecord>> ballsInfo) {
    PhysicsPredictionBase* sim = MatchSimulator();
    if (!sim)
        throw std::logic_error("SyncBallsInfoForPredict: the match has no match simulator yet");
    RefuseRepeatedBallNumbers(ballsInfo, "SyncBallsInfoForPredict");
    for (size_t i = 0; i < ballsInfo.size(); ++i) {
        if (!ballsInfo[i])
            continue;
        const int id = ballsInfo[i]->ballNumber;
        if (id < 0 || static_cast<size_t>(id) >= sim->ballsListener.size())
            throw std::invalid_argument("SyncBallsInfoForPredict: element " + std::to_string(i + 1) + " ballNumber " +
                                        std::to_string(id) + " is outside 0.." +
                                        std::to_string(sim->ballsListener.size()) + " - 1; nothing was synced");
        const Voru::Core::Physics::TableDataController* table = Table();
        const int pocketId = ballsInfo[i]->pocketId;
        if (pocketId < -1 || (table && pocketId >= static_cast<int>(table->PocketListeners.size())))
            throw std::invalid_argument("SyncBallsInfoForPredict: element " + std::to_string(i + 1) + " holeNumber " +
                                        std::to_string(pocketId) +
                                        " is not -1 or a pocket of the table; nothing was synced");
    }
    const int version = PhysicsStaticParams::PhysicsVersion;
    ResetListToCueBall(sim);
    BaseGameLogic* logic = sim->gameLogic.get();
    for (const auto& rec : ballsInfo) {
        if (!rec)
            continue;
        const SyncBallRecord& r = *rec;
        BallListener* b = SimBall(sim, r.ballNumber);
        b->v = {};
        b->w = {};
        b->hitShapeId = -2;
        if (r.pocketId == -1) {
            // A ball coming back from a pocket loses its pocket link and its pocket entry in the
            // rules; one already on the table skips this.
            if (b->ballIsOut) {
                b->pocketId = -1;
                b->ballIsOut = false;
                b->pocket = nullptr;
                SetRule(logic, r.ballNumber, -1, -1, -1);
            }
            if (b->ID != 0)
                AppendSorted(sim, b);
            const float3 u = version > 1 ? MathHelper::FloatTruncation(r.pos, version) : r.pos;
            b->PhysicsPosition = b->localPosition = u;
            b->rot = r.rot;
            b->localRotation = r.rot;
        } else if (!b->ballIsOut) {
            // Reached for a ball not yet out; one that is already out keeps its stored round and
            // hole index.
            b->PhysicsPosition = b->localPosition = kFarPosition;
            b->pocketId = r.pocketId;
            b->ballIsOut = true;
            SetRule(logic, r.ballNumber, r.roundId, r.holeIndex, r.pocketId);
        }
    }
    if (version >= 2) {
        const int pairs = PreCheckInBall(sim->NotInHoleBallsList);
        if (pairs >= 1 && pairs <= 3) {
            CheckInBall(sim->NotInHoleBallsList);
            for (BallListener* b : sim->NotInHoleBallsList)
                b->PhysicsPosition = MathHelper::FloatTruncation(b->PhysicsPosition, version);
        }
    }
}

// Counts pairs of balls that touch or overlap, each pair once: three balls all touching one
// another give 3. Positions come from the list, but whether a ball is on the table is asked of its
// scene view, and a ball without a view counts as on the table.
int PhysicsManager::PreCheckInBall(std::span<BallListener* const> list) const {
    auto onTable = [this](const BallListener* b) {
        const Ball* view = SceneBall(b->ID);
        return !view || !view->inPocket();
    };
    int count = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        if (!onTable(list[i]))
            continue;
        for (size_t j = i + 1; j < list.size(); ++j) {
            if (!onTable(list[j]))
                continue;
            const float3 d = list[i]->PhysicsPosition - list[j]->PhysicsPosition;
            if (Engine::dot(d, d) <= PhysicsStaticParams::d_2)
                ++count;
        }
    }
    return count;
}

// Pushes overlapping balls apart in a sweep along x. Balls are popped in rising x, ties going by
// z, and compared with the balls already placed. One that touches a placed ball is moved and
// queued again; one that touches none becomes placed and stays put.
void PhysicsManager::CheckInBall(std::span<BallListener* const> list) const {
    SimpleHeap<BallListener*> queue([](BallListener* const& a, BallListener* const& b) {
        const float3 pa = a->PhysicsPosition;
        const float3 pb = b->PhysicsPosition;
        return pa.x < pb.x || (pa.x == pb.x && pa.z < pb.z);
    });
    int listed = 0;
    for (BallListener* b : list) {
        const Ball* view = SceneBall(b->ID);
        if (!view || !view->inPocket()) {
            queue.Push(b);
            ++listed;
        }
    }
    const float R = PhysicsStaticParams::BallRadius;
    // A little more than a diameter, so a ball moved to this distance no longer counts as
    // touching: a radius of 0.03 gives 0.0601.
    const float gap = 2.0f * R + 0.0001f;
    std::vector<BallListener*> placed;
    int pops = 0;
    const int maxPops = kMaxRepairPopsPerBall * std::max(listed, 1);
    while (!queue.Empty()) {
        if (++pops > maxPops) {
            Engine::Debug::LogWarning("[Playback] overlap repair stopped after " + std::to_string(maxPops) +
                                      " moves; some balls may still touch");
            break;
        }
        BallListener* a = queue.Pop();
        bool moved = false;
        for (auto it = placed.begin(); it != placed.end();) {
            BallListener* p = *it;
            // Balls further apart in x than a diameter can't touch, whatever their z, so the full
            // distance is worked out only within that range.
            if (a->PhysicsPosition.x - p->PhysicsPosition.x <= 2.0f * R) {
                const float3 d = a->PhysicsPosition - p->PhysicsPosition;
                const float d2 = Engine::dot(d, d);
                if (d2 <= PhysicsStaticParams::d_2) {
                    // Centres almost on one point give no usable direction, so the ball is shifted
                    // along x instead. Otherwise it slides out along the line between the centres:
                    // with the placed ball at x = 0, this one at x = 0.05 and a radius of 0.03, it
                    // ends at 0.0601.
                    if (d2 < MathHelper::eps) {
                        a->PhysicsPosition = a->PhysicsPosition + float3{gap, 0.0f, 0.0f};
                    } else {
                        const float len = std::sqrt(d2);
                        const float3 n = len <= 0.00001f ? float3{} : d / len;
                        a->PhysicsPosition = p->PhysicsPosition + n * gap;
                    }
                    // The position is the sort key, and it changed while the ball was outside the
                    // queue, so the queue's order holds. Going through the sweep again finds
                    // contacts made by the move.
                    queue.Push(a);
                    moved = true;
                    break;
                }
                ++it;
            } else {
                it = placed.erase(it); // no later ball can reach it
            }
        }
        if (!moved)
            placed.push_back(a);
    }
}

// ---- Placement and geometry -------------------------------------------------------------------------

void PhysicsManager::ResetBlackBall(bool reset, BallListener& blackBall, std::span<BallListener* const> notInHoleBalls,
                                    float3 Pos) {
    if (!reset)
        return;
    Voru::Core::Physics::TableDataController* table = Table();
    if (!table) {
        Engine::Debug::LogError("[Playback] ResetBlackBall: no table");
        return;
    }
    float3 target = Pos;
    // A Pos of exactly zero stands for no position given, and the foot spot shifted by the table
    // root is used.
    if (Pos == float3{}) {
        IPlaybackSceneRoot* root = IPlaybackSceneRoot::Current();
        target = table->FootSpot + (root ? root->GetRootPosition() : float3{});
    }
    bool ok = false;
    float3 newPos;
    MathHelper::ReactivateBallInCube(*table, PhysicsStaticParams::BallRadius, AreaEnum::PermittedArea, ok, newPos,
                                     target, notInHoleBalls, blackBall.ID);
    if (ok)
        blackBall.PhysicsPosition = newPos;
}

void PhysicsManager::ReactivateBallInCube(float r, AreaEnum area, bool& canReactivate, float3& ballNewPosition,
                                          float3 defaultPos, std::span<BallListener* const> notInHoleList) {
    // The outputs are set first, so without a table the caller gets false and its own defaultPos
    // back.
    canReactivate = false;
    ballNewPosition = defaultPos;
    if (Voru::Core::Physics::TableDataController* table = Table())
        MathHelper::ReactivateBallInCube(*table, r, area, canReactivate, ballNewPosition, defaultPos, notInHoleList, 0);
}

// Repositions balls whose views report neither inPocket nor inSpace, with the table root's
// position as the target. The list holds pointers, so a listed ball that was moved earlier in the
// loop is already seen at its new place. A ball for which no place is found stays where it was.
void PhysicsManager::ResetOutBall() {
    IPlaybackMatchManager* m = CurrentMatchManager();
    Voru::Core::Physics::TableDataController* table = m ? m->GetTableDataController() : nullptr;
    if (!table)
        return;
    IPlaybackSceneRoot* root = IPlaybackSceneRoot::Current();
    const float3 rootPos = root ? root->GetRootPosition() : float3{};
    PhysicsManager* playback = m->GetPlayback();
    std::span<BallListener* const> list = playback ? playback->GetNotInHoleBallsList() : GetNotInHoleBallsList();
    for (Ball* view : m->GetBallViews()) {
        if (!view || view->inPocket() || view->inSpace() || !view->listener)
            continue;
        bool ok = false;
        float3 pos;
        MathHelper::ReactivateBallInCube(*table, PhysicsStaticParams::BallRadius, AreaEnum::PermittedArea, ok, pos,
                                         rootPos, list, 0);
        if (ok)
            view->listener->PhysicsPosition = pos;
    }
}

// Tests the point itself, where LIsCircleInSpace takes the ball's size into account. Both answer
// false without a table or a polygon for the area.
bool PhysicsManager::PointInSpaceForLua(float3 pos, AreaEnum areaEnum) {
    Voru::Core::Physics::TableDataController* table = Table();
    const std::vector<float3>* poly = table ? MathHelper::AreaEnumToVertexs(areaEnum, *table) : nullptr;
    return poly && MathHelper::IsPointInPolygon(pos, *poly);
}

bool PhysicsManager::LIsCircleInSpace(float3 pos, AreaEnum area) {
    Voru::Core::Physics::TableDataController* table = Table();
    const std::vector<float3>* poly = table ? MathHelper::AreaEnumToVertexs(area, *table) : nullptr;
    return poly && MathHelper::IsCircleInPolygon(pos, *poly, PhysicsStaticParams::r_2);
}

Engine::float3 PhysicsManager::LClampCircleInSpace(float3 pos, AreaEnum areaEnum,
                                                   std::span<BallListener* const> notInHoleList) {
    Voru::Core::Physics::TableDataController* table = Table();
    return table ? MathHelper::ClampCircleInSpace(*table, pos, areaEnum, notInHoleList) : pos;
}

// Looks back along the ball's motion: p is the position now and q the one dt earlier at the
// present velocity, so a speed of 2 and a dt of 0.01 give a path of 0.02. The answer is whether
// that path of the centre crosses an edge of the area's outline.
bool PhysicsManager::BallCrossBoard(const Voru::Core::Physics::TableDataController& tableData, const BallListener& ball,
                                    AreaEnum area, float dt) const {
    const std::vector<float3>* poly = MathHelper::AreaEnumToVertexs(area, tableData);
    if (!poly || poly->empty())
        return false;
    const float3 p = ball.PhysicsPosition;
    const float3 q = p - ball.v * dt;
    const auto& v = *poly;
    for (size_t k = 1; k < v.size(); ++k)
        if (MathHelper::CheckTwoLineCross(p, q, v[k - 1], v[k]))
            return true;
    // The loop joins neighbouring vertices; with four of them it tests three edges, and this is
    // the fourth, from the last back to the first.
    return MathHelper::CheckTwoLineCross(p, q, v.back(), v.front());
}

// Tests the same backward path against the table's boards, two lines of each pocket, and the
// pocket circles. The first crossing found ends the search.
bool PhysicsManager::BallCrossInBoard(const BallListener& ball, float dt) {
    IPlaybackMatchManager* m = CurrentMatchManager();
    Voru::Core::Physics::TableDataController* table = m ? m->GetTableDataController() : nullptr;
    if (!table)
        return false;
    const float3 p = ball.PhysicsPosition;
    const float3 q = p - ball.v * dt;
    for (const auto& side : table->BoardListeners)
        for (const auto& board : side.Boards)
            if (MathHelper::CheckTwoLineCross(p, q, ToFloat3(board.P1), ToFloat3(board.P2)))
                return true;
    for (const PocketListener& pocket : table->PocketListeners) {
        if (MathHelper::CheckTwoLineCross(p, q, ToFloat3(pocket.P1), ToFloat3(pocket.P2)) ||
            MathHelper::CheckTwoLineCross(p, q, ToFloat3(pocket.P3), ToFloat3(pocket.P4)))
            return true;
        // True when the ball was inside the hole dt ago and is outside now, that is, when it is
        // leaving. Squared distances give the answer without a square root.
        const float r2 = pocket.HoleRadius * pocket.HoleRadius;
        const float3 dq = q - pocket.HoleCenter;
        const float3 dp = p - pocket.HoleCenter;
        if (Engine::dot(dq, dq) < r2 && Engine::dot(dp, dp) >= r2)
            return true;
    }
    return false;
}

// physicsPosition is this method's own copy, so the caller's variable isn't altered and the result
// has to be taken from the return value. An unknown pocket id gives the position back as it came.
Engine::float3 PhysicsManager::ClampBallInPocket(float3 physicsPosition, float3 v, int pocketId) {
    PocketListener* pocket = PocketById(pocketId, "ClampBallInPocket");
    if (!pocket)
        return physicsPosition;
    Voru::Core::Physics::Physics::Instance().InHole(pocket->P1, pocket->P3, pocket->HoleCenter, pocket->HoleRadius,
                                                    physicsPosition, v);
    return physicsPosition;
}

float PhysicsManager::FloatFix(float value) {
    // Cuts to five decimals, rounding down: 1.234567 becomes 1.23456, and -0.000012 becomes
    // -0.00002. Converting a float outside the range of int is undefined in C++, so values beyond
    // about 21474.8 in size, and NaN, take the smallest int and come out near -21474.84.
    const float scaled = std::floor(value * 100000.0f);
    int n = std::numeric_limits<int>::min();
    if (scaled >= -2147483648.0f && scaled < 2147483648.0f)
        n = static_cast<int>(scaled);
    return static_cast<float>(n) / 100000.0f;
}

// ---- Other members --------------------------------------------------------------------------------

void PhysicsManager::TryCallBallMove(BallListener& ball) {
    // A ball at rest on the table sends nothing; one that is out keeps reporting even when asleep.
    // Nothing is sent once either move flag has dropped, for instance when a handler stops
    // playback in the middle of a step.
    if ((ball.IsSleeping(false) && !ball.ballIsOut) || !inMove || !luaInMove)
        return;
    OnBallMove.Invoke(ball.ID, ball.PhysicsPosition, ball.v, ball.w);
}

float PhysicsManager::TimeToAlpha(float normalizedTime) {
    // With the default parameters t = 1 gives 1 / 1.5 + 0.5, about 1.17, which is cut to 1; with
    // TrailParamC at 0 it would be about 0.67. A negative base with a fractional exponent gives
    // NaN, which is taken as fully opaque.
    const double power = std::pow(static_cast<double>(PerformanceStaticParams::TrailParamB + normalizedTime),
                                  static_cast<double>(PerformanceStaticParams::TrailParamN));
    const float a = static_cast<float>(static_cast<double>(PerformanceStaticParams::TrailParamA) * power +
                                       static_cast<double>(PerformanceStaticParams::TrailParamC));
    if (std::isnan(a) || a > 1.0f)
        return 1.0f;
    return a < 0.0f ? 0.0f : a;
}

// Moves a ball in a straight line from its recorded state: a velocity of 2 over 0.01 adds 0.02.
// Velocity, spin and rotation are passed on unchanged. A ball with neither speed nor spin is
// returned as the argument itself; otherwise the result is the member info, which the next call
// overwrites, so callers copy it.
const PhysicsManager::BallInfo& PhysicsManager::NormalPhysics(const BallInfo& ballInfo, float deltaTime) {
    if (Engine::length(ballInfo.velocity) == 0.0f && Engine::length(ballInfo.w) == 0.0f)
        return ballInfo;
    info = ballInfo;
    info.physicsPosition = info.physicsPosition + info.velocity * deltaTime;
    return info;
}

// NormalPhysics with the sign turned, since the left-hand state in a rewind is the later one in
// the shot. It writes to the same member info.
const PhysicsManager::BallInfo& PhysicsManager::PlaybackNormalPhysics(const BallInfo& ballInfo, float deltaTime) {
    if (Engine::length(ballInfo.velocity) == 0.0f && Engine::length(ballInfo.w) == 0.0f)
        return ballInfo;
    info = ballInfo;
    info.physicsPosition = info.physicsPosition - info.velocity * deltaTime;
    return info;
}

void PhysicsManager::CreatePrim(float3 pos) {
    Engine::GameObject* go = Engine::CreatePrimitive(Engine::PrimitiveType::Sphere);
    go->transform().SetLocalScale({0.05f, 0.05f, 0.05f});
    go->transform().SetPosition(pos);
    // primIndex rises with each call, so the spheres made by this component can be told apart by
    // name.
    go->SetName("Sphere_" + std::to_string(primIndex));
    ++primIndex;
}

} // namespace BallVoru::Mechanics
