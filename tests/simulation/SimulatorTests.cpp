// The shot simulator on the built-in table: records, refusals, guards, pocketing, the
// contact-id encoding, the next-turn test and allocation-free stepping.

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <new>
#include <string>
#include <vector>

#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/LogBuffers.h"
#include "rules/BaseGameLogic.h"
#include "scenes/GoldenShots.h"
#include "simulation/PhysicsPredictionBase.h"

namespace {
std::atomic<long> g_allocations{0};
}

// Counts every allocation of the test binary, for the no-allocation-per-step test.
void* operator new(std::size_t n) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(n == 0 ? 1 : n)) {
        return p;
    }
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

using namespace Voru::App;
using Engine::float2;
using Engine::float3;
using PhysicsPrediction::PhysicsPredictionBase;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

SceneSettings Settings(int version = 0) {
    SceneSettings s;
    s.contentDir = VORU_CONTENT_DIR;
    s.physicsVersion = version;
    return s;
}

std::vector<std::string> Errors(const Engine::Debug::Capture& log) {
    std::vector<std::string> out;
    for (const auto& e : log.Entries()) {
        if (e.type == Engine::LogType::Error) {
            out.push_back(e.message);
        }
    }
    return out;
}

bool Listed(const PhysicsPredictionBase& sim, int id) {
    for (const auto* b : sim.NotInHoleBallsList) {
        if (b->ID == id) {
            return true;
        }
    }
    return false;
}

TEST(ShotSimulator, AShotInWhichNothingMovesRecordsFrameZeroOnly) {
    BreakScene scene(Settings());
    scene.Rack();
    auto& sim = scene.Sim();
    ASSERT_TRUE(sim.RunShot(0.0f, 0.0f, 0.0f, 0.0f, float2{1.0f, 0.0f}, 0.0f, true, 1));
    EXPECT_EQ(sim.frameCount, 1);
    EXPECT_EQ(sim.GetPrediction().allResults.size(), 1u);
    EXPECT_TRUE(sim.predictComplete);
    EXPECT_FALSE(sim.GetPrediction().aborted);
}

// Inputs that are not finite are refused before anything is touched: no frame, no
// generator draw, the previous record intact, the simulator idle, an error naming the input.
TEST(ShotSimulator, NonFiniteInputsAreRefused) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float I, x, z, phi;
        float2 cue;
        float deviation;
        const char* field;
    };
    const Case cases[] = {
        {nan, 0, 0, 0, {0, 1}, 0, "impulse I"},        {inf, 0, 0, 0, {0, 1}, 0, "impulse I"},
        {1000, nan, 0, 0, {0, 1}, 0, "offset x"},      {1000, 0, -inf, 0, {0, 1}, 0, "offset z"},
        {1000, 0, 0, nan, {0, 1}, 0, "elevation phi"}, {1000, 0, 0, 0, {nan, 1}, 0, "cue direction"},
        {1000, 0, 0, 0, {0, inf}, 0, "cue direction"}, {1000, 0, 0, 0, {0, 1}, nan, "deviation"},
    };
    BreakScene scene(Settings());
    const auto out = RunGoldenShot(scene, GoldenShots()[3], 1); // a pot, to have a record
    auto& sim = scene.Sim();
    for (const Case& c : cases) {
        const std::int64_t seed = Voru::Core::Physics::Physics::Instance().randNow;
        Engine::Debug::Capture log;
        EXPECT_FALSE(sim.RunShot(c.I, c.x, c.z, c.phi, c.cue, c.deviation, false, 0)) << c.field;
        ASSERT_EQ(Errors(log).size(), 1u) << c.field;
        EXPECT_NE(Errors(log)[0].find(c.field), std::string::npos) << Errors(log)[0];
        EXPECT_TRUE(sim.predictComplete);
        EXPECT_EQ(sim.frameCount, out.frames);
        EXPECT_EQ(HashShot(sim), out.hash) << c.field;
        EXPECT_EQ(Voru::Core::Physics::Physics::Instance().randNow, seed);
    }
}

// A ball that never comes to rest (no friction, no drag, lossless cushions) is stopped by
// the frame guard: the record is marked aborted, an error is logged, the simulator is idle.
TEST(ShotSimulator, AShotThatNeverRestsIsStoppedAndMarkedAborted) {
    BreakScene scene(Settings());
    scene.Place({{0, float3{-0.3f, 0.0f, 0.05f}}}, true);
    P::slideFriction = 0.0f;
    P::rolldrag = P::slowrolldrag = P::rolldragy = P::slowrolldragy = 0.0f;
    P::rollMinusFactor = P::rollWyMinusFactor = 0.0f;
    P::bounceEnergyLostBoundaryLower = P::bounceEnergyLostBoundaryUpper = 1.0f;
    auto& sim = scene.Sim();
    Engine::Debug::Capture log;
    ASSERT_TRUE(sim.RunShot(1000.0f, 0.0f, 0.0f, 0.0f, float2{0.0f, 1.0f}, 0.0f, true, 1));
    EXPECT_TRUE(sim.GetPrediction().aborted);
    EXPECT_TRUE(sim.ShotAborted());
    EXPECT_EQ(sim.frameCount, PhysicsPredictionBase::MaxFrameCount);
    ASSERT_FALSE(Errors(log).empty());
    EXPECT_NE(Errors(log)[0].find("MaxFrameCount"), std::string::npos);
    EXPECT_TRUE(sim.predictComplete);
}

// A contact that repeats at time 0 without end (a hook here undoes every response and
// forgets the pair; version 1 allows zero-length sub-steps) is stopped by the sub-step guard.
TEST(ShotSimulator, AContactRepeatingAtTimeZeroIsStoppedAndMarkedAborted) {
    BreakScene scene(Settings(1));
    const float d = 2.0f * P::BallRadius - 0.001f; // overlapping
    scene.Place({{0, float3{0.0f, 0.0f, 0.0f}}, {1, float3{d, 0.0f, 0.0f}}}, true);
    auto& sim = scene.Sim();
    Voru::Core::Physics::BallListener saved0, saved1;
    sim._beforeCollideEvent = [&](int) {
        saved0.PhysicsPosition = sim.NotInHoleBallsList[0]->PhysicsPosition;
        saved0.v = sim.NotInHoleBallsList[0]->v;
        saved1.PhysicsPosition = sim.NotInHoleBallsList[1]->PhysicsPosition;
        saved1.v = sim.NotInHoleBallsList[1]->v;
    };
    sim._collideEvent = [&](int, float) {
        sim.NotInHoleBallsList[0]->PhysicsPosition = saved0.PhysicsPosition;
        sim.NotInHoleBallsList[0]->v = saved0.v;
        sim.NotInHoleBallsList[1]->PhysicsPosition = saved1.PhysicsPosition;
        sim.NotInHoleBallsList[1]->v = saved1.v;
        sim.lastCollideBallID1 = sim.lastCollideBallID2 = -1;
    };
    Engine::Debug::Capture log;
    ASSERT_TRUE(sim.RunShot(1000.0f, 0.0f, 0.0f, 0.0f, float2{0.0f, 1.0f}, 0.0f, true, 1));
    EXPECT_TRUE(sim.GetPrediction().aborted);
    EXPECT_EQ(sim.MaxSubStepsOfShot(), PhysicsPredictionBase::MaxSubStepsPerFrame);
    ASSERT_FALSE(Errors(log).empty());
    EXPECT_NE(Errors(log)[0].find("MaxSubStepsPerFrame"), std::string::npos);
    EXPECT_TRUE(sim.predictComplete);
}

// Shots that end stay far inside both guards.
TEST(ShotSimulator, GoldenShotsStayFarInsideTheGuards) {
    for (int version : {0, 1}) {
        BreakScene scene(Settings(version));
        for (const auto& shot : GoldenShots()) {
            RunGoldenShot(scene, shot, 1);
            EXPECT_LT(scene.Sim().frameCount * 50, PhysicsPredictionBase::MaxFrameCount) << shot.name;
            EXPECT_LT(scene.Sim().MaxSubStepsOfShot() * 100, PhysicsPredictionBase::MaxSubStepsPerFrame) << shot.name;
        }
    }
}

// A pocketed object ball leaves the list of balls in play and has no record after it
// left; a pocketed cue ball stays listed, out and at rest, and does not hold the shot open.
TEST(ShotSimulator, PocketedBallsLeaveTheListExceptTheCueBall) {
    BreakScene scene(Settings());
    RunGoldenShot(scene, GoldenShots()[3], 1); // ball 1 into pocket 0
    auto& sim = scene.Sim();
    EXPECT_FALSE(Listed(sim, 1));
    EXPECT_TRUE(sim.ballsListener[1]->ballIsOut);
    EXPECT_EQ(sim.ballsListener[1]->pocketId, 0);
    const auto& last = *sim.GetPrediction().allResults[static_cast<size_t>(sim.frameCount - 1)];
    EXPECT_EQ(last.balls[1], nullptr);
    EXPECT_NE(last.balls[0], nullptr);

    // The cue ball straight into the side pocket 4 at (0, 0.6447).
    scene.Place({{0, float3{0.0f, 0.0f, 0.3f}}}, true);
    ASSERT_TRUE(
        sim.RunShot(900.0f, 0.0f, 0.0f, 0.0f, CueVector(float3{0, 0, 0.3f}, float3{0, 0, 0.6446652f}), 0.0f, true, 1));
    EXPECT_TRUE(Listed(sim, 0));
    EXPECT_TRUE(sim.ballsListener[0]->ballIsOut);
    EXPECT_EQ(sim.ballsListener[0]->v, float3{});
    EXPECT_FALSE(sim.GetPrediction().aborted);
    EXPECT_TRUE(sim.gameState().cueBallInPocket);
}

// Every event of the shot lies in exactly one frame's run, in order, and a frame with
// several contacts holds all of them (the sub-steps of one frame extend one run).
TEST(ShotSimulator, FramesHoldTheEventsOfAllTheirSubSteps) {
    BreakScene scene(Settings());
    RunGoldenShot(scene, GoldenShots()[0], 1);
    auto& sim = scene.Sim();
    size_t next = 0;
    int framesWithSeveral = 0;
    for (int f = 0; f < sim.frameCount; ++f) {
        const auto& frame = *sim.GetPrediction().allResults[static_cast<size_t>(f)];
        EXPECT_EQ(frame.frameCount, f);
        for (const auto* e : frame.events) {
            ASSERT_LT(next, sim.events.size());
            EXPECT_EQ(e, sim.events[next].get());
            ++next;
        }
        framesWithSeveral += frame.events.size() > 1 ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(next), sim.predictionEventIndex + sim.predictionEventCountPerT);
    EXPECT_GT(framesWithSeveral, 0);
}

// The debug trace: a shot from the simulator's own balls starts a fresh "Percision"
// channel with the constants it ran on and lists the balls before and after; a shot from
// the live table writes its frames and ball lines to "Trajectory", and its pair gathering
// (only its) notes the sleep states it compared.
TEST(ShotSimulator, DebugTraceLines) {
    BreakScene scene(Settings());
    scene.Place({{0, float3{-0.3f, 0.0f, 0.0f}}, {1, float3{0.3f, 0.0f, 0.0f}}}, true);
    auto& sim = scene.Sim();
    const bool saved = PhysicsPredictionBase::EnableLog;
    PhysicsPredictionBase::EnableLog = true;
    Engine::LogBuffers::ClearAll();
    Engine::LogBuffers::AppendLog("Percision", {"stale line"});

    sim.NeedResetNotInHoleBalls = false;
    ASSERT_TRUE(sim.RunShot(300.0f, 0.0f, 0.0f, 0.0f, float2{0.0f, 1.0f}, 0.0f, true, 1));
    const std::string percision = Engine::LogBuffers::Get("Percision");
    EXPECT_EQ(percision.find("stale line"), std::string::npos);
    EXPECT_EQ(percision.find("[Physics] PhyStaticParams "), 0u);
    EXPECT_NE(percision.find("[Physics] manager notinhole before \n"), std::string::npos);
    EXPECT_NE(percision.find("FrameCount:1\n"), std::string::npos);
    EXPECT_NE(percision.find("[Physics] manager notinhole after\n"), std::string::npos);
    EXPECT_EQ(Engine::LogBuffers::Get("Trajectory").find("[OnBreakBallCollide]"), std::string::npos);

    scene.Place({{0, float3{-0.3f, 0.0f, 0.0f}}, {1, float3{0.3f, 0.0f, 0.0f}}}, true);
    sim.NeedResetNotInHoleBalls = true;
    ASSERT_TRUE(sim.RunShot(300.0f, 0.0f, 0.0f, 0.0f, float2{0.0f, 1.0f}, 0.0f, true, 1));
    PhysicsPredictionBase::EnableLog = saved;
    const std::string trajectory = Engine::LogBuffers::Get("Trajectory");
    for (const char* line :
         {"  whiteBallPos:", "predictionBase prediction Before:\n", "TrajectoryBase NotInHoleBalls:\n",
          "  IsSleepingEnd:", " canCollideBoundary:", "FrameCount:1\n",
          "FrameAfter:", "predictionBase prediction After:\n", "TrajectoryBase NotInHoleBalls After:\n",
          "[OnBreakBallCollide] IsSleepLastFrameEnd 0:False 1:True\n"}) {
        EXPECT_NE(trajectory.find(line), std::string::npos) << line;
    }
    Engine::LogBuffers::ClearAll();
}

// Two overlapping balls meet at time 0: that sub-step moves no ball and lasts the minimum
// sub-step (1e-4 in version 0, 0 from version 1); the pair is not met again in the
// rest of the frame, so the frame holds one contact.
TEST(ShotSimulator, AContactAtTimeZeroMovesNoBallAndIsNotMetAgain) {
    struct Case {
        int version;
        float firstStep;
    };
    for (const Case& c : {Case{0, 1e-4f}, Case{1, 0.0f}}) {
        BreakScene scene(Settings(c.version));
        const float d = 2.0f * P::BallRadius - 0.001f;
        scene.Place({{0, float3{0.0f, 0.0f, 0.0f}}, {1, float3{d, 0.0f, 0.0f}}}, true);
        auto& sim = scene.Sim();
        struct SubStep {
            bool ball;
            float step;
            float3 after0, after1, next0, next1;
        };
        std::vector<SubStep> subs;
        auto collide = sim._collideEvent;
        sim._collideEvent = [&](int f, float step) {
            if (f == 1) {
                subs.push_back({sim.HasCollideBall,
                                step,
                                sim.ballsListener[0]->PhysicsPosition,
                                sim.ballsListener[1]->PhysicsPosition,
                                {},
                                {}});
            }
            if (collide) {
                collide(f, step);
            }
        };
        sim._frameBeginEvent = [&](int f) {
            if (f == 1 && !subs.empty()) {
                subs.back().next0 = sim.ballsListener[0]->PhysicsPosition;
                subs.back().next1 = sim.ballsListener[1]->PhysicsPosition;
            }
        };
        ASSERT_TRUE(sim.RunShot(300.0f, 0.0f, 0.0f, 0.0f, float2{0.0f, 1.0f}, 0.0f, true, 1));
        ASSERT_EQ(subs.size(), 2u) << c.version;
        EXPECT_TRUE(subs[0].ball);
        EXPECT_EQ(subs[0].step, c.firstStep) << c.version;
        EXPECT_EQ(subs[0].next0, subs[0].after0) << c.version;
        EXPECT_EQ(subs[0].next1, subs[0].after1) << c.version;
        EXPECT_FALSE(subs[1].ball) << c.version;
        EXPECT_EQ(subs[1].step, P::PhyInterval - c.firstStep) << c.version;
        EXPECT_EQ(sim.GetPrediction().allResults[1]->events.size(), 1u);
    }
}

// Two balls captured in the same step are both delivered, the higher list index first,
// and both leave the list.
TEST(ShotSimulator, TwoCapturesOfOneStepArriveHigherListIndexFirst) {
    BreakScene scene(Settings());
    const auto& pockets = scene.Table().PocketListeners;
    const float3 c0 = pockets[0].HoleCenter;
    const float3 c5 = pockets[5].HoleCenter;
    const float3 a = c0 + float3{-0.08f, 0.0f, 0.08f};
    const float3 b = c5 + float3{-0.08f, 0.0f, -0.08f};
    scene.Place({{0, float3{-0.5f, 0.0f, 0.0f}}, {3, a}, {7, b}}, true);
    scene.Live().balls[3]->v = Engine::normalizesafe(c0 - a);
    scene.Live().balls[7]->v = Engine::normalizesafe(c5 - b);
    auto& sim = scene.Sim();
    std::vector<std::pair<int, int>> captures; // (list index, frame)
    auto inHole = sim._ballInHoleEvent;
    sim._ballInHoleEvent = [&](int idx, int pocket, int frame) {
        captures.emplace_back(idx, frame);
        if (inHole) {
            inHole(idx, pocket, frame);
        }
    };
    ASSERT_TRUE(sim.RunShot(0.0f, 0.0f, 0.0f, 0.0f, float2{0.0f, 1.0f}, 0.0f, true, 1));
    ASSERT_EQ(captures.size(), 2u);
    EXPECT_EQ(captures[0].first, 2);
    EXPECT_EQ(captures[1].first, 1);
    EXPECT_EQ(captures[0].second, captures[1].second);
    EXPECT_FALSE(Listed(sim, 3));
    EXPECT_FALSE(Listed(sim, 7));
    EXPECT_EQ(sim.ballsListener[3]->pocketId, pockets[0].id);
    EXPECT_EQ(sim.ballsListener[7]->pocketId, pockets[5].id);
}

// The ids of the jaw corners on a six-pocket table (C = 12 cushion corners).
TEST(ContactIds, JawCornersOfTwelveCornersDecode) {
    struct Case {
        int id, pocket;
        bool atP3;
    };
    for (const Case& c : {Case{12, 0, false}, Case{23, 0, true}, Case{21, 5, true}, Case{22, 5, false},
                          Case{13, 1, true}, Case{14, 1, false}}) {
        const auto [pocket, atP3] = PhysicsPredictionBase::JawCornerOfContactId(c.id, 12, 6);
        EXPECT_EQ(pocket, c.pocket) << c.id;
        EXPECT_EQ(atP3, c.atP3) << c.id;
        EXPECT_EQ(PhysicsPredictionBase::JawCornerContactId(c.pocket, c.atP3, 12), c.id);
    }
}

TEST(ShotSimulator, MyTurnNextTruthTable) {
    BreakScene scene(Settings());
    auto& sim = scene.Sim();
    struct Case {
        bool always;
        int turn;
        bool change;
        bool mine;
    };
    const bool saved = Voru::Core::Rule::BaseGameLogic::AlwaysMyTurn;
    for (const Case& c : {Case{false, 0, false, true}, Case{false, 0, true, false}, Case{false, 1, false, false},
                          Case{false, 1, true, true}, Case{true, 0, true, true}, Case{true, 1, false, true}}) {
        Voru::Core::Rule::BaseGameLogic::AlwaysMyTurn = c.always;
        sim.gameLogic->TurnId = c.turn;
        sim.GetPrediction().needToChangeTurn = c.change;
        EXPECT_EQ(sim.MyTurnNext(), c.mine) << c.always << c.turn << c.change;
        EXPECT_EQ(sim.NeedToChangeTurn(), c.change);
    }
    Voru::Core::Rule::BaseGameLogic::AlwaysMyTurn = saved;
}

// Once warmed up, a shot allocates only a handful of times, however many frames it has:
// no step allocates.
TEST(ShotSimulator, WarmShotsDoNotAllocatePerStep) {
    BreakScene scene(Settings());
    auto& sim = scene.Sim();
    const auto& breakShot = GoldenShots()[0];
    RunGoldenShot(scene, breakShot, 1);
    RunGoldenShot(scene, breakShot, 1);
    scene.Rack();
    const float3 head = scene.Table().HeadSpot;
    const float2 cue = CueVector(head, scene.Table().FootSpot);
    sim.RunShot(breakShot.power, 0.0f, 0.0f, 0.0f, cue, 0.0f, true, 1);
    scene.Rack();
    const long before = g_allocations.load();
    ASSERT_TRUE(sim.RunShot(breakShot.power, 0.0f, 0.0f, 0.0f, cue, 0.0f, true, 1));
    const long used = g_allocations.load() - before;
    EXPECT_GT(sim.frameCount, 300);
    EXPECT_LT(used, 16) << "allocations in a warm shot of " << sim.frameCount << " frames";
}

} // namespace
