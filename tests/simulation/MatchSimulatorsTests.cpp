// The three simulators of a match on the built-in table: the match simulator (the
// authoritative shot), the guide-line simulator with the real guide-line drawer, and the
// opponent's evaluation simulator.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "match/TrajectoryManager.h"
#include "physics/Physics.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/record/PredictionEvent.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/lua/LuaCallback.h"
#include "platform/lua/LuaState.h"
#include "rules/BaseGameLogic.h"
#include "rules/PlayModeController.h"
#include "rules/lua/RuleBindings.h"
#include "scenes/BreakScene.h"
#include "scenes/GoldenShots.h"
#include "simulation/PhysicsPredictionAI.h"
#include "simulation/PhysicsPredictionManager.h"
#include "simulation/PhysicsPredictionTrajectory.h"
#include "simulation/lua/MatchSimulatorsBinding.h"
#include "simulation/lua/PhysicsPredictionBinding.h"
#include "tests/simulation/TestMatchDouble.h"

using namespace Voru::App;
using Engine::float2;
using Engine::float3;
using PhysicsPrediction::PhysicsPredictionAI;
using PhysicsPrediction::PhysicsPredictionBase;
using PhysicsPrediction::PhysicsPredictionManager;
using PhysicsPrediction::PhysicsPredictionTrajectory;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::Physics;
using Voru::Core::Rule::PlayMode;
using Voru::Core::Rule::PlayModeController;
using Voru::Core::Rule::RuleType;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

using Layout = std::vector<std::pair<int, float3>>;

// The pot of the golden shots: ball 1 goes into the top-right corner pocket.
const float3 PotCue{0.4f, 0.0f, 0.0f};
// Seen from PotCue the direction is (0.4, -0.3), a distance of 0.5. Extended to the cushion line x
// = 1.15183, it passes z = -0.3 - 0.75 x 0.35183 = -0.564, close to the outline corner (1.15183,
// -0.599665), so a full hit sends the ball into the pocket mouth. Moving either ball changes the
// line that the pot tests depend on.
const float3 PotBall{0.8f, 0.0f, -0.3f};
constexpr float PotPower = 1200.0f;

// A tally of one run's records by contact kind. Starting from zero lets a test sum several kinds
// without checking which of them occurred.
struct Events {
    int ballHitBall = 0, boundary = 0, corner = 0, inBoundary = 0, pocket = 0;
};

// The sum of the two counters says how many records belong to the run; the size of the events
// vector serves just as an upper bound, so entries past the counters are not tallied. Call it
// after a shot and before the next run on the same simulator.
Events CountEvents(PhysicsPredictionBase& sim) {
    Events n;
    const int count = sim.predictionEventIndex + sim.predictionEventCountPerT;
    for (int i = 0; i < count && static_cast<size_t>(i) < sim.events.size(); ++i) {
        switch (sim.events[static_cast<size_t>(i)]->eventType) {
        case BallEventType::BallHitBall:
            ++n.ballHitBall;
            break;
        case BallEventType::BallHitBoundary:
            ++n.boundary;
            break;
        case BallEventType::BallHitCorner:
            ++n.corner;
            break;
        case BallEventType::BallHitInBoundary:
            ++n.inBoundary;
            break;
        case BallEventType::BallHitPocket:
            ++n.pocket;
            break;
        // Other event types are skipped on purpose, so the five sums need not add up to the number
        // of records.
        default:
            break;
        }
    }
    return n;
}

// Looks for the ID in the simulator's list and ignores ballIsOut. A ball can still be listed while
// flagged out, so tests that care about both check them separately.
bool Listed(const PhysicsPredictionBase& sim, int id) {
    return std::any_of(sim.NotInHoleBallsList.begin(), sim.NotInHoleBallsList.end(),
                       [id](const BallListener* b) { return b->ID == id; });
}

// One match table with its three simulators and the scene's guide-line drawer, set up
// as the match sets them up: the drawer before the guide-line simulator's Init, the
// evaluation simulator reading the match simulator.
class MatchSims : public ::testing::Test {
protected:
    // Builds the objects without running any simulator's Init. A test calls Rack or Place first;
    // both go through InitSims, which is when the guide-line simulator finds the drawer created
    // here.
    MatchSims() : scene(Settings()) {
        drawerObject = Engine::GameObject::Create("TrajectoryManager");
        drawer = drawerObject->AddComponent<TrajectoryManager>();
        drawer->Init(16);
        manager = std::make_unique<PhysicsPredictionManager>();
        guide = std::make_unique<PhysicsPredictionTrajectory>();
        ai = std::make_unique<PhysicsPredictionAI>();
    }
    // Play mode, rule type and ink are statics that outlive the fixture, so they are put back for
    // the next test. The evaluator goes before the match simulator because it holds a raw pointer
    // to it, and the guide-line simulator goes before the drawer object for the same reason.
    ~MatchSims() override {
        PlayModeController::playMode = PlayMode::PlayerAI;
        PlayModeController::ruleType = RuleType::EightBall;
        P::TrajectoryInk = 300.0f;
        ai.reset();
        guide.reset();
        manager.reset();
        Engine::Object::DestroyImmediate(drawerObject);
    }

    static SceneSettings Settings() {
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        return s;
    }

    // Can be called repeatedly within one test: every Rack or Place comes through here to bring
    // the three simulators back to a known start for the table as it now stands.
    void InitSims() {
        manager->Init();
        guide->Init();
        ai->Init();
        // The evaluator reads its table through this pointer and does not own the target. With no
        // match simulator to read, an evaluation logs an error and gives an empty or false answer,
        // as the EvaluationSimulator test pins.
        ai->_currentTableManager = manager.get();
        // The match manager keeps the match simulator's list equal to the table.
        manager->NotInHoleBallsList.clear();
        // The list must point at the simulator's own balls, not at the live ones, or a match shot
        // would move the live table. The lookup relies on ballsListener being indexed by ball ID:
        // live ball 9 becomes ballsListener[9], whatever its place in the list.
        for (BallListener* b : scene.Live().notInHole) {
            manager->NotInHoleBallsList.push_back(manager->ballsListener[static_cast<size_t>(b->ID)].get());
        }
    }
    void Rack() {
        scene.Rack();
        InitSims();
    }
    // With afterBreak false the match state is left as Init made it, with the table open, which
    // the break cushion test needs. Otherwise the flag is cleared as the last step, so nothing in
    // the setup can overwrite it.
    void Place(const Layout& balls, bool afterBreak = true) {
        scene.Place(balls, afterBreak);
        InitSims();
        if (afterBreak) {
            manager->gameState().tableIsOpened = false;
        }
    }

    // The point `from` serves just to compute the direction; it does not move the cue ball.
    // Callers must pass the place where the match simulator has the ball, otherwise the shot
    // leaves from the real position along a line that misses `at`. The seed is explicit so that a
    // shot can be repeated exactly.
    bool MatchShot(float3 from, float3 at, float power, std::int64_t seed) {
        return manager->RunShot(power, 0.0f, 0.0f, 0.0f, CueVector(from, at), 0.0f, true, seed);
    }
    // Takes its seed from the state stored after the last match shot instead of from the caller.
    // The balls come from the live table, so a test that wants a special start changes
    // scene.Live() and not the guide-line simulator's own balls.
    bool GuideShot(float3 from, float3 at, float power) {
        return guide->RunShot(power, 0.0f, 0.0f, 0.0f, CueVector(from, at), 0.0f, true,
                              Physics::Instance().randSeedAfterShot);
    }
    // Uses the form with turn and cue position, so the cue ball starts at PotCue. Both counts are
    // output references; callers preset them to -1 so that an expected 0 proves the value was
    // written. The returned pointers are the balls left after the shot.
    std::vector<BallListener*> EvaluatePot(int& my, int& ene) {
        return ai->EvaluateAI(0, PotCue, PotPower, 0.0f, 0.0f, 0.0f, CueVector(PotCue, PotBall), 0.0f, my, ene, true,
                              Physics::Instance().randSeedAfterShot, false);
    }

    // Declared first so that it is built before the simulators and destroyed after them; their
    // Init and their shots work on its table.
    BreakScene scene;
    // A raw pointer that the fixture must release itself through DestroyImmediate; the drawer
    // below is a component of this object and is not released separately.
    Engine::GameObject* drawerObject = nullptr;
    TrajectoryManager* drawer = nullptr;
    std::unique_ptr<PhysicsPredictionManager> manager;
    std::unique_ptr<PhysicsPredictionTrajectory> guide;
    std::unique_ptr<PhysicsPredictionAI> ai;
};

// ---- Isolation of the three simulators ----------------------------------------------------

TEST_F(MatchSims, GuideLineAndEvaluationsBetweenTwoMatchShotsLeaveTheSecondShotUnchanged) {
    const float3 head = scene.Table().HeadSpot;
    const float3 foot = scene.Table().FootSpot;
    const float3 second{0.0f, 0.0f, 0.3f};

    // Plays the same two match shots with or without previews in between. Each call starts from a
    // new rack and uses the seeds 17 and 99, so the previews are the one difference between the
    // two hashes.
    const auto play = [&](bool previewBetween) {
        Rack();
        EXPECT_TRUE(MatchShot(head, foot, 3800.0f, 17));
        // What playback does after a local shot: the generator state seeds the previews.
        Physics::Instance().randSeedAfterShot = Physics::Instance().randNow;
        if (previewBetween) {
            EXPECT_TRUE(GuideShot(manager->ballsListener[0]->PhysicsPosition, second, 1500.0f));
            int my = 0;
            int ene = 0;
            ai->CopyBallDataFromShotData();
            ai->EvaluateAI(0, manager->ballsListener[0]->PhysicsPosition, 2000.0f, 0.0f, 0.0f, 0.0f,
                           CueVector(manager->ballsListener[0]->PhysicsPosition, second), 0.0f, my, ene, true,
                           Physics::Instance().randSeedAfterShot, false);
            float result = 0.0f;
            // The answers of this evaluation and the next are ignored. They run for their side
            // effects: each moves balls and draws random numbers, which would show up in the
            // second match shot if any state were shared.
            ai->EvaluateTwoBall(0, PotCue, 1, PotPower, 0.0f, 0.0f, 0.0f, CueVector(PotCue, PotBall), 0.0f, true,
                                Physics::Instance().randSeedAfterShot);
            ai->EvaluateWhiteBallBounce(0, float3{}, true, 0.3f, result, 1500.0f, 0.0f, 0.0f, 0.0f,
                                        CueVector(float3{}, float3{0.5f, 0.0f, -0.6f}), 0.0f, true,
                                        Physics::Instance().randSeedAfterShot);
        }
        // The cue ball's position is read again from the match simulator. A preview that had moved
        // that ball would change the start and the direction of this shot, and with them the hash.
        EXPECT_TRUE(MatchShot(manager->ballsListener[0]->PhysicsPosition, second, 2500.0f, 99));
        return HashShot(*manager);
    };
    const std::uint64_t alone = play(false);
    const std::uint64_t withPreviews = play(true);
    EXPECT_EQ(alone, withPreviews);
}

TEST_F(MatchSims, MatchShotStartsFromItsOwnBallsNotFromTheLiveTable) {
    Place({{0, PotCue}, {1, PotBall}});
    ASSERT_TRUE(MatchShot(PotCue, PotBall, PotPower, 5));
    const std::uint64_t first = HashShot(*manager);
    EXPECT_TRUE(manager->NeedPhyGetRotInfo);
    EXPECT_FALSE(manager->NeedResetNotInHoleBalls);

    // Back to the start, written into the match simulator as the match manager does;
    // the live table is moved elsewhere and must not matter.
    Place({{0, PotCue}, {1, PotBall}});
    // Done after Place, so the match simulator already has its cue ball at PotCue. Were the shot
    // to read the live table, the ball would start at (-0.9, 0.4), miss ball 1 and give a
    // different hash.
    scene.Live().balls[0]->PhysicsPosition = float3{-0.9f, 0.0f, 0.4f};
    ASSERT_TRUE(MatchShot(PotCue, PotBall, PotPower, 5));
    EXPECT_EQ(HashShot(*manager), first);
    EXPECT_FALSE(Listed(*manager, 1)) << "the pocketed ball leaves the match simulator's list";
}

TEST_F(MatchSims, BreakCushionCountTakesEachListPositionOnce) {
    // The cue ball alone, driven along the table's length: it meets the end cushions
    // again and again, and counts once.
    Place({{0, float3{0.0f, 0.0f, 0.0f}}}, false);
    // A precondition of the test: the cushion count is examined for a shot on the open table,
    // which is why Place was called with afterBreak false.
    ASSERT_TRUE(manager->gameState().tableIsOpened);
    ASSERT_TRUE(MatchShot(float3{}, float3{1.0f, 0.0f, 0.0f}, 4000.0f, 3));
    // At least two contacts are needed for the next check to mean something: with a single
    // contact, a count of 1 would not show that repeats are left out.
    EXPECT_GE(CountEvents(*manager).boundary, 2);
    EXPECT_EQ(manager->gameState().ballsHitBoardCount, 1);
    // The lone ball has list position 0, yet its mark is expected at bit 1, so the mask is 2 and
    // bit 0 stays clear. Code that reads the mask has to allow for this shift by one.
    EXPECT_EQ(manager->gameState().ballsHitBoardMask, 1 << 1);
}

// Records what the match simulator reports to the two-computer test match.
class RecordingTestMatch : public TestMatchDouble {
public:
    std::vector<std::string> calls;
    // Flattens a report into one string that can be compared. A contact between balls 0 and 1
    // gives "ball 0-1 move"; ball 1 falling into pocket 0 has no second ball and gives "pocket 1:0
    // move". The parentheses matter: they make the first addition involve a std::string, since two
    // character pointers cannot be added.
    void Report(const char* kind, const BallListener& b, const BallListener* hit, int target, bool inMove) override {
        const std::string what = hit != nullptr ? std::to_string(b.ID) + "-" + std::to_string(hit->ID)
                                                : std::to_string(b.ID) + ":" + std::to_string(target);
        calls.push_back(kind + (" " + what) + (inMove ? " move" : ""));
    }
};

TEST_F(MatchSims, InTheTestMatchEveryContactAndCaptureIsReportedInMove) {
    Place({{0, PotCue}, {1, PotBall}});
    auto recorder = std::make_unique<RecordingTestMatch>();
    // The reference is taken before ownership moves to the scene root. Moving a unique_ptr does
    // not move the object, so the reference stays valid for as long as gameAiBattle keeps this
    // recorder.
    RecordingTestMatch& test = *recorder;
    scene.Root().gameAiBattle = std::move(recorder);
    test.Initialize(scene.Root().balls);
    test.PhysicsManager_ = &scene.Live();
    test.LoadTableConfig();

    // Outside the test mode nothing is reported.
    ASSERT_TRUE(MatchShot(PotCue, PotBall, PotPower, 5));
    EXPECT_TRUE(test.calls.empty());

    // The mode is a static, so it affects every simulator until the fixture's destructor puts it
    // back. Init follows so that the match simulator is set up under the new mode.
    PlayModeController::playMode = PlayMode::TwoAiBattle;
    manager->Init();
    // The first shot moved the match simulator's balls and dropped ball 1 from its list. Both are
    // rebuilt here, the states copied by value from the live table, which still holds the start
    // position because a match shot leaves it alone.
    manager->NotInHoleBallsList = {manager->ballsListener[0].get(), manager->ballsListener[1].get()};
    for (int id : {0, 1}) {
        *manager->ballsListener[static_cast<size_t>(id)] = *scene.Live().balls[static_cast<size_t>(id)];
    }
    ASSERT_TRUE(MatchShot(PotCue, PotBall, PotPower, 5));
    const Events n = CountEvents(*manager);
    // One report for each record of the five kinds: a contact reported twice or left out breaks
    // the equality, even when the individual strings look right.
    EXPECT_EQ(static_cast<int>(test.calls.size()), n.ballHitBall + n.boundary + n.corner + n.inBoundary + n.pocket);
    ASSERT_FALSE(test.calls.empty());
    EXPECT_EQ(test.calls.front(), "ball 0-1 move");
    EXPECT_NE(std::find(test.calls.begin(), test.calls.end(), "pocket 1:0 move"), test.calls.end());
    for (const auto& c : test.calls) {
        EXPECT_NE(c.find(" move"), std::string::npos) << c;
    }
}

// ---- Guide line -------------------------------------------------------------------------------

TEST_F(MatchSims, GuideLineResetValues) {
    Place({{0, PotCue}, {1, PotBall}});
    // Dirty values are planted first, so the checks below show that the reset really writes them.
    // Ball 4 is not on the table; using it shows that the reset covers the whole ballsListener and
    // not just the listed balls.
    drawer->firstHitBallID = 5;
    drawer->hitCount[0] = 3;
    guide->ballsListener[4]->canCollideBall = false;
    guide->ResetBeforePredic();
    EXPECT_EQ(guide->CollideBallIndex, 500);
    EXPECT_EQ(guide->CollideCornerIndex, 100);
    EXPECT_EQ(guide->MinCollideTime, 100.0f);
    for (const auto& b : guide->ballsListener) {
        EXPECT_FLOAT_EQ(b->showInk, 3.0f) << "0.01 x TrajectoryInk 300";
        EXPECT_TRUE(b->canCollideBall);
        EXPECT_TRUE(b->canCollideBoundary);
    }
    EXPECT_EQ(drawer->firstHitBallID, -1) << "the drawer's per-run state is cleared too";
    EXPECT_EQ(drawer->hitCount[0], 0);
    EXPECT_EQ(guide->manager, drawer) << "the scene's drawer, found at Init";
}

TEST_F(MatchSims, GuideLineTwoMovingBallsPassThroughEachOther) {
    // Ball 2 rolls towards the cue ball, which is struck towards it.
    Place({{0, float3{-0.5f, 0.0f, 0.0f}}, {2, float3{0.5f, 0.0f, 0.0f}}});
    // Applied twice, because the two simulators read different balls: the guide line takes its
    // start from the live table, while the match simulator uses its own copies, which were set up
    // before the live ball got this velocity.
    const auto setMoving = [](BallListener& b) { b.v = float3{-1.5f, 0.0f, 0.0f}; };
    setMoving(*scene.Live().balls[2]);
    ASSERT_TRUE(GuideShot(float3{-0.5f, 0.0f, 0.0f}, float3{0.5f, 0.0f, 0.0f}, 1500.0f));
    EXPECT_EQ(CountEvents(*guide).ballHitBall, 0);
    // Ball 2 started at x = 0.5, so ending left of -0.5 means it crossed the cue ball's whole
    // path. Without this check, a ball that simply stopped early would also explain the missing
    // contact.
    EXPECT_LT(guide->ballsListener[2]->PhysicsPosition.x, -0.5f) << "ball 2 rolled on past the cue ball's start";

    // The match simulator tests the same pair and they meet.
    setMoving(*manager->ballsListener[2]);
    ASSERT_TRUE(MatchShot(float3{-0.5f, 0.0f, 0.0f}, float3{0.5f, 0.0f, 0.0f}, 1500.0f, 1));
    EXPECT_GE(CountEvents(*manager).ballHitBall, 1);
}

TEST_F(MatchSims, GuideLineContactOfAMovingBallWithARestingOneOfLowerIndex) {
    // The pair's first ball is the lower list index, here the resting one: the roles
    // swap, and the drawer gets the moving ball's velocity for its deflection angle.
    Place({{0, float3{-0.5f, 0.0f, 0.3f}}, {3, float3{0.2f, 0.0f, 0.0f}}, {5, float3{0.5f, 0.0f, 0.0f}}});
    // The steps of a run are called by hand to set up one exact contact. GetTableBalls has to come
    // before the list is indexed; it gives the order 0, 3, 5, so index 1 is ball 3 and index 2 is
    // ball 5.
    guide->ResetBeforePredic();
    guide->GetTableBalls();
    BallListener& resting = *guide->NotInHoleBallsList[1];
    BallListener& moving = *guide->NotInHoleBallsList[2];
    ASSERT_EQ(resting.ID, 3);
    moving.v = float3{-1.0f, 0.0f, 0.2f};
    // Describes a pending contact between list indices 1 and 2 as the collision search would leave
    // it. These are positions in the list, not ball IDs.
    guide->HasCollideBall = true;
    guide->StartCollideBallIndex = 1;
    guide->CollideBallIndex = 2;
    guide->OnBeforeCollide(4);
    // The moving ball is expected as the active one although it has the higher index, so the roles
    // follow from the motion and not from the order of the pair.
    EXPECT_EQ(guide->activeBall, &moving);
    EXPECT_EQ(guide->passiveBall, &resting);
    EXPECT_EQ(drawer->activeBallV, moving.v);
    EXPECT_EQ(moving.lastTrajectoryPos, moving.PhysicsPosition);
    // The flag was raised by hand and no step follows that would consume it, so it is lowered
    // again and no pending contact remains on the simulator.
    guide->HasCollideBall = false;
}

TEST_F(MatchSims, GuideLineDefaultLimitsAllowOneContactPerBall) {
    Place({{0, PotCue}, {1, PotBall}});
    ASSERT_TRUE(GuideShot(PotCue, PotBall, PotPower));
    const Events n = CountEvents(*guide);
    EXPECT_EQ(n.ballHitBall, 1);
    EXPECT_EQ(n.boundary + n.corner + n.inBoundary, 0) << "neither ball makes a second contact";
    EXPECT_TRUE(drawer->firstHitBall);
    EXPECT_EQ(drawer->firstHitBallID, 1);
    // After their shared contact the two balls are closed off in different ways: the cue ball may
    // not touch another ball, and the struck ball may not touch a cushion. That is why the counts
    // above stop at one contact and no cushion.
    EXPECT_FALSE(guide->ballsListener[0]->canCollideBall);
    EXPECT_FALSE(guide->ballsListener[1]->canCollideBoundary);
    // The record reaches the drawer: the cue ball's first line ends at the ghost ball of
    // the contact, the struck ball's line starts where it rested.
    ASSERT_EQ(drawer->ballCheckerPositions.size(), 1u);
    ASSERT_GE(drawer->trajectoryPositions[0].size(), 1u);
    ASSERT_GE(drawer->trajectoryPositions[1].size(), 1u);
    EXPECT_EQ(drawer->trajectoryPositions[0].front().front(), PotCue);
    // Exact equality is intended: the end of the line and the ghost ball must be the same recorded
    // position, not two computations that come out close.
    EXPECT_EQ(drawer->trajectoryPositions[0].front().back(), drawer->ballCheckerPositions[0]);
    EXPECT_LT(Engine::distance(drawer->trajectoryPositions[1].front().front(), PotBall), 0.1f)
        << "at the end of the contact's frame";
    EXPECT_TRUE(drawer->needRefreshTrajectory);
}

TEST_F(MatchSims, GuideLineBallWhoseInkRunsOutStopsAndNoLongerCollides) {
    // The cue ball counts as touched, so it spends ink from the start; 20 ink = 0.2 units.
    Place({{0, float3{-0.5f, 0.0f, 0.0f}}, {2, float3{0.5f, 0.0f, 0.0f}}});
    // Set on the live ball, since the guide line copies its start from there. Compare the value -2
    // in the tunnelling test, which makes a ball spend no ink.
    scene.Live().balls[0]->hitShapeId = -1;
    // Must be set before the shot, because the reset turns it into each ball's allowance: 0.01 x
    // 20 = 0.2 units. From x = -0.5 the cue ball should therefore stop near -0.3, well short of
    // ball 2 at 0.5.
    P::TrajectoryInk = 20.0f;
    ASSERT_TRUE(GuideShot(float3{-0.5f, 0.0f, 0.0f}, float3{0.5f, 0.0f, 0.0f}, 2000.0f));
    const BallListener& cue = *guide->ballsListener[0];
    EXPECT_EQ(CountEvents(*guide).ballHitBall, 0);
    EXPECT_NEAR(cue.PhysicsPosition.x, -0.3f, 0.05f);
    EXPECT_FALSE(cue.canCollideBall);
    EXPECT_FALSE(cue.canCollideBoundary);
    EXPECT_GE(drawer->inkShowFrames[0], 1);

    // With the default ink it reaches ball 2.
    P::TrajectoryInk = 300.0f;
    // Now the allowance is 0.01 x 300 = 3 units, more than the distance of 1.0 between the two
    // centres, so ink no longer prevents the contact.
    ASSERT_TRUE(GuideShot(float3{-0.5f, 0.0f, 0.0f}, float3{0.5f, 0.0f, 0.0f}, 2000.0f));
    EXPECT_EQ(CountEvents(*guide).ballHitBall, 1);
}

TEST_F(MatchSims, GuideLineTunnellingBallIsShownOneFrameFurtherAndStopped) {
    Place({{0, float3{0.0f, 0.0f, 0.0f}}});
    guide->ResetBeforePredic();
    auto& prediction = guide->GetPrediction();
    // Frames 0 and 1 are recorded by hand because the update below runs as frame 2 and corrects
    // the frame before it. Without them there would be no allResults[1] to rewrite.
    prediction.AddResults(0, guide->NotInHoleBallsList, guide->events);
    prediction.AddResults(1, guide->NotInHoleBallsList, guide->events);

    // Just past the right cushion line (x = 1.15183), moving out, after a step that
    // crossed it with no contact recorded.
    BallListener& ball = *guide->NotInHoleBallsList[0];
    ball.PhysicsPosition = float3{1.16f, 0.0f, 0.0f};
    ball.v = float3{2.0f, 0.0f, 0.5f};
    ball.hitShapeId = -2; // spends no ink
    ball.IsSleepLastFrameEnd = false;
    ball.IsInSafeArea = false;
    // Zero contacts in this step is part of the condition: the ball is beyond the line and nothing
    // was recorded that would account for it.
    guide->predictionEventCountPerT = 0;
    guide->OnUpdateBall(0, 2, 0.02f);
    // One more step at the old velocity: x = 1.16 + 2.0 x 0.02 = 1.20 and z = 0.5 x 0.02 = 0.01.
    // The position advances first and the velocities are cleared afterwards; in the reverse order
    // the ball would stay at 1.16.
    EXPECT_FLOAT_EQ(ball.PhysicsPosition.x, 1.16f + 2.0f * 0.02f);
    EXPECT_FLOAT_EQ(ball.PhysicsPosition.z, 0.5f * 0.02f);
    EXPECT_EQ(ball.v, float3{});
    EXPECT_EQ(ball.w, float3{});
    EXPECT_EQ(prediction.allResults[1]->balls[0]->physicsPosition, ball.PhysicsPosition)
        << "the previous frame shows it there";

    // A ball inside the cushion lines is not touched.
    ball.PhysicsPosition = float3{0.5f, 0.0f, 0.0f};
    // The counter-check keeps the flags set above and changes just position and velocity, so the
    // position inside the lines is what spares the ball.
    ball.v = float3{2.0f, 0.0f, 0.0f};
    guide->OnUpdateBall(0, 2, 0.02f);
    EXPECT_EQ(ball.v, (float3{2.0f, 0.0f, 0.0f}));
}

TEST_F(MatchSims, GuideLineScriptCallbacks) {
    Lua::LuaState lua;
    lua.DoString("done = 0; pocketed = ''\n"
                 "function OnDone() done = done + 1 end\n"
                 "function OnPocket(i, p) pocketed = pocketed .. i .. ':' .. p .. ';' end\n"
                 "function Broken() error('script fault') end");
    guide->lFunPredictComplete = Lua::ToCallback<>(*lua.GetFunction("OnDone"));
    guide->lFuncBallInPocket = Lua::ToCallback<int, int>(*lua.GetFunction("OnPocket"));
    // Both switches are turned on for the pocket callback. They are fields of the simulator and
    // stay on for later shots in the same test.
    guide->NeedCheckBallInPocket = true;
    guide->NeedSetBallInPocket = true;
    Place({{0, PotCue}, {1, PotBall}});
    P::TrajectoryHitBoardCount.fill(5.0f); // the struck ball may go on to the pocket
    // The drawer is initialised again after the limits change and before the shot, so that it
    // starts from the raised limits.
    drawer->Init(16);
    ASSERT_TRUE(GuideShot(PotCue, PotBall, PotPower));
    P::TrajectoryHitBoardCount.fill(1.0f);
    EXPECT_EQ(lua.GetValue("done").AsInteger(), 1);
    // The callback receives the zero-based list index and the pocket index: ball 1 is at index 1
    // and falls into pocket 0. The single entry also shows that the capture was reported once.
    EXPECT_EQ(lua.GetValue("pocketed").AsText(), "1:0;");
    EXPECT_EQ(CountEvents(*guide).pocket, 0) << "the guide line records no pocket event";

    // A failing script callback is logged and the simulator stays usable.
    guide->lFunPredictComplete = Lua::ToCallback<>(*lua.GetFunction("Broken"));
    // Starts capturing just before the failing shot, so the message found below comes from this
    // run and not from the successful one.
    Engine::Debug::Capture log;
    ASSERT_TRUE(GuideShot(PotCue, PotBall, PotPower));
    EXPECT_TRUE(log.Contains("lFunPredictComplete"));
    EXPECT_TRUE(guide->predictComplete);
    // The callbacks refer to functions of the local Lua state, which ends with this test body,
    // while the simulator lives until the fixture is destroyed. They have to be cleared before
    // that.
    guide->lFunPredictComplete = {};
    guide->lFuncBallInPocket = {};
}

// A pocket callback that takes the captured ball off the list itself: the capture still
// takes it out, no other ball leaves the list, and the run ends normally.
TEST_F(MatchSims, GuideLinePocketCallbackThatRemovesTheBallItself) {
    Lua::LuaState lua;
    PhysicsPrediction::PhysicsPredictionBinding::Bind(lua);
    PhysicsPrediction::MatchSimulatorsBinding::Bind(lua);
    lua.SetGlobal("guide", guide.get());
    // The index passed in counts from 0 and Lua lists count from 1, hence i + 1. The script then
    // removes by ball ID, so the list is already shorter when the simulator goes on with its own
    // removal.
    lua.DoString("function OnPocket(i, p) guide:RemoveBall(guide.NotInHoleBallsList[i + 1].ID) end");
    guide->lFuncBallInPocket = Lua::ToCallback<int, int>(*lua.GetFunction("OnPocket"));
    guide->NeedCheckBallInPocket = true;
    guide->NeedSetBallInPocket = true;
    // Ball 2 is the witness. The list is 0, 1, 2; once the script has removed ball 1, ball 2
    // slides to index 1. A second removal by the old index would take ball 2 out, which the last
    // check would show.
    Place({{0, PotCue}, {1, PotBall}, {2, float3{-0.8f, 0.0f, 0.4f}}});
    P::TrajectoryHitBoardCount.fill(5.0f);
    drawer->Init(16);
    ASSERT_TRUE(GuideShot(PotCue, PotBall, PotPower));
    P::TrajectoryHitBoardCount.fill(1.0f);
    guide->lFuncBallInPocket = {};
    EXPECT_TRUE(guide->predictComplete);
    // The flag is checked besides the list: the script took the ball off the list, but it is the
    // simulator's own capture that has to mark it as out.
    EXPECT_TRUE(guide->ballsListener[1]->ballIsOut);
    EXPECT_FALSE(Listed(*guide, 1));
    EXPECT_TRUE(Listed(*guide, 0));
    EXPECT_TRUE(Listed(*guide, 2));
}

// ---- Evaluations ------------------------------------------------------------------------------

TEST_F(MatchSims, EvaluateAICountsAndLeavesTheMatchTableAlone) {
    // One row per rule for crediting a potted ball. The shot is the same in each row; the ID of
    // the ball on the pot spot and the group assignment decide whether it counts for the computer,
    // for the opponent or for neither.
    struct Case {
        const char* name;
        int ball;           // the ball on the pot spot
        bool groups;        // groups assigned, table not open
        bool computerSolid; // the computer (other player) plays solids
        int my, ene;
    };
    const Case cases[] = {
        {"open table counts any object ball", 1, false, false, 1, 0},
        {"open table never counts the black", 8, false, false, 0, 0},
        {"computer on solids pots a solid", 1, true, true, 1, 0},
        {"computer on stripes pots a solid", 1, true, false, 0, 1},
        {"computer on stripes pots a stripe", 9, true, false, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Placing the balls again for each row restarts the simulators, so neither a capture nor a
        // list from the previous row carries over. Ball 5 lies far from the line of the shot and
        // stays up as a bystander.
        Place({{0, PotCue}, {c.ball, PotBall}, {5, float3{-0.8f, 0.0f, 0.4f}}});
        if (c.groups) {
            // The groups are written into the match simulator and not into the evaluator, because
            // that is where an evaluation reads its table and state from.
            manager->gameState().playersHasBallType = true;
            manager->playerData().OtherPlayer()->SetIsSolids(c.computerSolid);
            manager->playerData().MainPlayer()->SetIsSolids(!c.computerSolid);
        }
        int my = -1;
        int ene = -1;
        const auto left = EvaluatePot(my, ene);
        EXPECT_EQ(my, c.my);
        EXPECT_EQ(ene, c.ene);
        // A ball counts as fallen when it is missing from the returned list or is still in it with
        // ballIsOut set; both forms are accepted.
        const bool fell = std::none_of(left.begin(), left.end(),
                                       [&](const BallListener* b) { return b->ID == c.ball && !b->ballIsOut; });
        EXPECT_TRUE(fell);
        EXPECT_TRUE(Listed(*manager, c.ball)) << "the match simulator's table is not touched";
        EXPECT_FALSE(manager->ballsListener[static_cast<size_t>(c.ball)]->ballIsOut);
        EXPECT_EQ(manager->ballsListener[0]->PhysicsPosition, PotCue);
    }
}

TEST_F(MatchSims, EvaluateAIInNineBallCountsBallsOneToNine) {
    // Set before Place so that the simulators are initialised under this rule. The destructor
    // restores eight-ball.
    PlayModeController::ruleType = RuleType::NineBall;
    Place({{0, PotCue}, {9, PotBall}, {1, float3{-0.8f, 0.0f, 0.4f}}});
    int my = -1;
    int ene = -1;
    // This form takes neither turn nor cue position and starts from the match simulator's table.
    // Ball 9 is credited while ball 1 is still up: the count looks at which balls fell, not at
    // whether the shot was legal.
    ai->EvaluateAI(PotPower, 0.0f, 0.0f, 0.0f, CueVector(PotCue, PotBall), 0.0f, my, ene, true,
                   Physics::Instance().randSeedAfterShot, false);
    EXPECT_EQ(my, 1);
    EXPECT_EQ(ene, 0);
}

TEST_F(MatchSims, EvaluateTwoBall) {
    // Ball 2 lies exactly halfway between (0.4, 0) and (0.8, -0.3). If it took part, the cue ball
    // would hit it first and ball 1 would not be potted.
    Place({{0, PotCue}, {1, PotBall}, {2, float3{0.6f, 0.0f, -0.15f}}});
    const float2 aim = CueVector(PotCue, PotBall);
    const auto seed = Physics::Instance().randSeedAfterShot;
    // Ball 2 sits in the cue ball's path but is not part of a two-ball evaluation.
    EXPECT_TRUE(ai->EvaluateTwoBall(0, PotCue, 1, PotPower, 0.0f, 0.0f, 0.0f, aim, 0.0f, true, seed));
    EXPECT_TRUE(ai->tbmInHole);
    EXPECT_FALSE(ai->EvaluateTwoBall(0, PotCue, 3, PotPower, 0.0f, 0.0f, 0.0f, aim, 0.0f, true, seed))
        << "ball 3 is not on the table";

    // The cue ball driven along the table leaves it at its second cushion-segment contact.
    EXPECT_FALSE(ai->EvaluateTwoBall(0, float3{}, 1, 4000.0f, 0.0f, 0.0f, 0.0f, float2{0.0f, 1.0f}, 0.0f, true, seed));
    EXPECT_EQ(ai->tbmWhiteHitCount, 2);
    // The evaluation ends the run by marking the cue ball out and unlisting it, although it fell
    // into no pocket. Code that reads ballIsOut after a two-ball evaluation must not take it for a
    // scratch.
    EXPECT_TRUE(ai->ballsListener[0]->ballIsOut);
    EXPECT_FALSE(Listed(*ai, 0));
    EXPECT_LT(ai->ballsListener[0]->PhysicsPosition.x, 0.0f) << "stopped on its way back from the right cushion";
}

TEST_F(MatchSims, EvaluateWhiteBallBounce) {
    Place({{0, float3{}}});
    const auto seed = Physics::Instance().randSeedAfterShot;
    float result = 0.0f;
    // With typeZ set, the line is z = crossLine and the result is the x where the ball crosses it;
    // otherwise the line is x = crossLine and the result is a z. A `found` of true also covers
    // hitting the other pair of cushions first, so it does not by itself mean a crossing.
    struct Case {
        const char* name;
        bool typeZ;
        float crossLine;
        float3 aimAt;
        float power;
        bool found;
    };
    // The outline: x = +-1.15183, z = +-0.599665.
    const Case cases[] = {
        {"never reaches a cushion", true, 0.3f, float3{1.0f, 0.0f, 0.0f}, 5.0f, false},
        {"first cushion of the other pair", true, 0.3f, float3{1.0f, 0.0f, 0.0f}, 2000.0f, true},
        {"crosses after one cushion", true, 0.3f, float3{0.3f, 0.0f, -0.6f}, 2500.0f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool found = ai->EvaluateWhiteBallBounce(0, float3{}, c.typeZ, c.crossLine, result, c.power, 0.0f, 0.0f,
                                                       0.0f, CueVector(float3{}, c.aimAt), 0.0f, true, seed);
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(result, ai->wbbResult);
    }
    // The last case crossed z = 0.3 on its way back from the top cushion, further right.
    EXPECT_FALSE(ai->wbbHasCollideWrongSide);
    EXPECT_EQ(ai->wbbHitCount, 1);
    // A plain mirror estimate shows why these bounds fit: the aim gains 0.5 in x per unit of z,
    // and the ball goes about 0.6 up and 0.9 back to z = 0.3, which puts x near 0.75. The bounds
    // leave room for what spin and friction change.
    EXPECT_GT(result, 0.5f);
    EXPECT_LT(result, 1.15183f);

    ai->EvaluateWhiteBallBounce(0, float3{}, true, 0.3f, result, 5.0f, 0.0f, 0.0f, 0.0f,
                                CueVector(float3{}, float3{1.0f, 0.0f, 0.0f}), 0.0f, true, seed);
    // With no cushion reached there is no coordinate to return, so the result is this marker,
    // which lies far outside the table.
    EXPECT_EQ(result, -10086.0f);
    ai->EvaluateWhiteBallBounce(0, float3{}, true, 0.3f, result, 2000.0f, 0.0f, 0.0f, 0.0f,
                                CueVector(float3{}, float3{1.0f, 0.0f, 0.0f}), 0.0f, true, seed);
    EXPECT_TRUE(ai->wbbHasCollideWrongSide);
    // The offset of 10 puts the value at 11.15183, which no real crossing can have, so a caller
    // can rank or reject it by the result alone even though the function returned true.
    EXPECT_FLOAT_EQ(result, 1.15183f + 10.0f) << "10 beyond the right side's outline corner";
    ai->EvaluateWhiteBallBounce(0, float3{}, false, 0.3f, result, 2000.0f, 0.0f, 0.0f, 0.0f,
                                CueVector(float3{}, float3{0.0f, 0.0f, 1.0f}), 0.0f, true, seed);
    EXPECT_FLOAT_EQ(result, 0.599665f + 10.0f) << "x-line: the bottom side is the other pair";
}

// The bounce's safe-area answers come from the memo search except under ReferenceStepping
// (the area's own test): seeded bounces from anywhere on the bed, against the cushions
// and in the pocket mouths too, end alike bit for bit, the area's last test and the
// cleared pair table included.
TEST_F(MatchSims, BounceGivesTheBitsOfTheAreasOwnTest) {
    Place({{0, float3{}}});
    std::mt19937 g(20261231);
    // Takes the top 24 bits of the draw, which a float holds exactly, and scales them by 2 to the
    // power -24 into [0, 1). The standard fixes the output of mt19937 but not that of its
    // distributions, so this gives the same shots with every standard library.
    const auto uniform = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(g() >> 8) * (1.0f / 16777216.0f);
    };
    // Comparing bit patterns is stricter than comparing floats: it tells 0.0 from -0.0, and
    // identical NaNs count as equal.
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    // What a bounce leaves behind, copied by value: the answer, the cue ball's state, and the last
    // test of the safe area. The defaulted comparison covers every member, so a field added here
    // is checked without further code.
    struct End {
        bool found;
        std::uint32_t result, x, z, vx, vz;
        int hits, frames, outside, pocket;
        bool wrongSide, inside;
        std::vector<bool> sidesOutside;
        std::vector<std::uint8_t> pairTable;
        bool operator==(const End&) const = default;
    };
    for (int i = 0; i < 300; ++i) {
        // Draws inside braces are evaluated from left to right, so the sequence is fixed. As plain
        // function arguments they could be evaluated in either order and give other shots on
        // another compiler.
        const float3 from{uniform(-1.14f, 1.14f), 0.0f, uniform(-0.59f, 0.59f)};
        const float2 aim = CueVector(from, float3{uniform(-1.1f, 1.1f), 0.0f, uniform(-0.55f, 0.55f)});
        const float power = uniform(100.0f, 4000.0f);
        const float tipX = uniform(-0.5f, 0.5f) * P::BallRadius;
        const bool typeZ = i % 2 == 0;
        const float line = uniform(-0.5f, 0.5f);
        const auto run = [&](bool reference) {
            // A static switch shared by every simulator. It is cleared right after the evaluation,
            // so the code that follows runs with the normal stepping again.
            PhysicsPredictionBase::ReferenceStepping = reference;
            // Left filled by a reference step or by anyone: the bounce's steps clear it.
            std::fill(ai->hasBallCollideVisited.begin(), ai->hasBallCollideVisited.end(), std::uint8_t{1});
            float result = 0.0f;
            const bool found = ai->EvaluateWhiteBallBounce(0, from, typeZ, line, result, power, tipX, 0.0f, 0.0f, aim,
                                                           0.0f, true, 1000 + i);
            PhysicsPredictionBase::ReferenceStepping = false;
            const BallListener& cue = *ai->ballsListener[0];
            // The area belongs to the scene's table, not to the evaluator, so the next run
            // overwrites its counters. They have to be copied into End before the other variant
            // runs.
            const auto& area = scene.Table().PhysicsSafeArea;
            return End{found,
                       bits(result),
                       bits(cue.PhysicsPosition.x),
                       bits(cue.PhysicsPosition.z),
                       bits(cue.v.x),
                       bits(cue.v.z),
                       ai->wbbHitCount,
                       ai->frameCount,
                       area.outsideCount,
                       cue.NearestPocketIndex,
                       ai->wbbHasCollideWrongSide,
                       cue.IsInSafeArea,
                       area.isOutside,
                       ai->hasBallCollideVisited};
        };
        const End fast = run(false);
        EXPECT_TRUE(fast == run(true)) << "bounce " << i << " from (" << from.x << ", " << from.z << ")";
        // The table was filled with ones beforehand. When no step ran, nothing has cleared it, so
        // the check for zeros applies just to longer runs; the comparison above covers the short
        // ones as well.
        if (fast.frames > 1) {
            EXPECT_TRUE(
                std::all_of(fast.pairTable.begin(), fast.pairTable.end(), [](std::uint8_t v) { return v == 0; }))
                << "bounce " << i << ": a step ran, so the pair table is clear";
        }
    }
}

// A bounce run keeps its path; another line of the same shot answered from it gets what
// its own run returns and leaves the generator where that run leaves it. Lines taken from
// the kept sub-steps' ends test the equality cases; a line first crossed in a contact
// sub-step, or beyond a path stopped by its own line, is not answered.
TEST_F(MatchSims, KeptBouncePathAnswersOtherLinesAsTheirOwnRuns) {
    Place({{0, float3{}}});
    std::mt19937 g(20270101);
    const auto uniform = [&](float lo, float hi) {
        return lo + (hi - lo) * static_cast<float>(g() >> 8) * (1.0f / 16777216.0f);
    };
    const auto bits = [](float f) { return std::bit_cast<std::uint32_t>(f); };
    using Path = PhysicsPrediction::WhiteBallBouncePath;
    // Counts how the lines were answered. The final checks on these numbers make sure the random
    // shots really reached each kind of case instead of passing for lack of examples.
    int crossed = 0, ended = 0, contact = 0, unknown = 0;
    for (int i = 0; i < 150; ++i) {
        const float3 from{uniform(-1.1f, 1.1f), 0.0f, uniform(-0.55f, 0.55f)};
        const float2 aim = CueVector(from, float3{uniform(-1.1f, 1.1f), 0.0f, uniform(-0.55f, 0.55f)});
        const float power = uniform(300.0f, 4000.0f);
        const bool typeZ = i % 2 == 0;
        const std::int64_t seed = 5000 + i;
        // The simulator holds the path by raw pointer, and the paths are local variables, so the
        // pointer is cleared as soon as the run is over. The generator state is read in the same
        // expression, before another run can change it.
        const auto run = [&](float line, Path* keep) {
            ai->wbbKeepPath = keep;
            float result = 0.0f;
            const bool found = ai->EvaluateWhiteBallBounce(0, from, typeZ, line, result, power, 0.0f, 0.0f, 0.0f, aim,
                                                           0.0f, true, seed);
            ai->wbbKeepPath = nullptr;
            return std::make_tuple(found, bits(result), Physics::Instance().randNow);
        };
        Path path;
        run(uniform(-0.6f, 0.6f), &path);
        ASSERT_TRUE(path.kept);
        // The line at 40 is far outside the table and is not crossed by any path, so it tests the
        // answer for a shot that ends without a crossing.
        std::vector<float> lines{uniform(-0.6f, 0.6f), uniform(-0.6f, 0.6f), 40.0f};
        for (const Path::Step& st : path.steps) {
            // The draw stands first in the condition, so each step consumes one number whether or
            // not it is a contact. Contact steps are taken every time, because they are rare and
            // are the case that cannot be answered.
            if (g() % 4 == 0 || st.contact) {
                lines.push_back(st.alongFrom);
                lines.push_back(st.alongTo);
            }
        }
        for (const float line : lines) {
            // Asked before the real run, from the path kept for the first line. The run afterwards
            // records into its own path and leaves the one being tested unchanged.
            const Path::Answer a = path.Find(line);
            Path own;
            const auto real = run(line, &own);
            // Both runs went along the same path until their own line stopped them.
            const size_t n = std::min(own.steps.size(), path.steps.size());
            // The two runs stop at different lines, so their paths differ in length. Just the
            // common part can be compared, and there every step must agree bit for bit, the
            // generator state included.
            for (size_t k = 0; k < n; ++k) {
                const auto step = [&](const Path::Step& st) {
                    return std::make_tuple(bits(st.alongFrom), bits(st.alongTo), bits(st.otherFrom), st.contact,
                                           st.randAfter);
                };
                ASSERT_EQ(step(own.steps[k]), step(path.steps[k])) << "shot " << i << " step " << k;
            }
            if (!a.known) {
                unknown += 1;
                // Sorts out why there is no answer: either the first step that crosses the line is
                // a contact, or the kept path stops without reaching it. The first kind is counted
                // separately.
                const auto first = std::find_if(path.steps.begin(), path.steps.end(), [&](const Path::Step& st) {
                    return Path::Crosses(line, st.alongFrom, st.alongTo);
                });
                contact += first != path.steps.end() && first->contact ? 1 : 0;
                continue;
            }
            (a.crossed && !path.complete ? crossed : ended) += 1;
            // Compares three things at once: whether the line was crossed, the bits of the result,
            // and the generator state. The last one matters because a caller that skips the run
            // must continue with the same random numbers.
            EXPECT_EQ(std::make_tuple(a.crossed, bits(a.result), a.randAfter), real)
                << "shot " << i << " line " << line;
        }
    }
    EXPECT_GT(crossed, 100);
    EXPECT_GT(ended, 100);
    EXPECT_GT(contact, 0);
    // The strict inequality shows that some lines were unanswered for the other reason, the path
    // having stopped too early, so both reasons occurred in the sample.
    EXPECT_GT(unknown, contact);
}

TEST_F(MatchSims, BounceOutlineMeetsTheCushionLinesAtTheCorners) {
    Place({{0, float3{}}});
    float result = 0.0f;
    ai->EvaluateWhiteBallBounce(0, float3{}, true, 0.3f, result, 5.0f, 0.0f, 0.0f, 0.0f, float2{0.0f, 1.0f}, 0.0f, true,
                                1);
    // The outline is built by an evaluation and not by Init, which is why a weak bounce is run
    // first. The fatal check keeps the comparisons below from reading corners that were not filled
    // in.
    ASSERT_TRUE(ai->wbbHasInitTableBoardList);
    const float2 expected[4] = {
        {1.15183f, -0.599665f}, {-1.15183f, -0.599665f}, {-1.15183f, 0.599665f}, {1.15183f, 0.599665f}};
    for (int i = 0; i < 4; ++i) {
        // The second component of a corner holds the table's z. The order starts at the right end
        // with negative z, goes left, then to positive z and back to the right.
        EXPECT_NEAR(ai->wbbSquadTableBoardList[static_cast<size_t>(i)].x, expected[i].x, 1e-5f) << i;
        EXPECT_NEAR(ai->wbbSquadTableBoardList[static_cast<size_t>(i)].y, expected[i].y, 1e-5f) << i;
    }
    // Six entries map to four sides, with 0 and 2 appearing twice. If side i runs from corner i to
    // corner i + 1, these are the two long sides, each made of two segments, while the short sides
    // 1 and 3 have one.
    EXPECT_EQ(ai->wbbSquadBoardMap, (std::array<int, 6>{0, 0, 1, 2, 2, 3}));
}

TEST_F(MatchSims, BounceAfterATwoBallEvaluationIgnoresItsStopCondition) {
    Place({{0, PotCue}, {1, PotBall}});
    const auto seed = Physics::Instance().randSeedAfterShot;
    const float2 bounceAim = CueVector(float3{}, float3{0.3f, 0.0f, -0.6f});
    float fresh = 0.0f;
    // A second evaluator that has not run a two-ball evaluation supplies the reference value. It
    // reads the same match simulator, so the history of the evaluators is what differs between the
    // two bounces.
    auto other = std::make_unique<PhysicsPredictionAI>();
    other->Init();
    other->_currentTableManager = manager.get();
    ASSERT_TRUE(other->EvaluateWhiteBallBounce(0, float3{}, true, 0.3f, fresh, 2500.0f, 0.0f, 0.0f, 0.0f, bounceAim,
                                               0.0f, true, seed));
    ASSERT_FALSE(other->wbbHasCollideWrongSide);

    // The two-ball evaluation pockets its target and leaves its condition true.
    ASSERT_TRUE(
        ai->EvaluateTwoBall(0, PotCue, 1, PotPower, 0.0f, 0.0f, 0.0f, CueVector(PotCue, PotBall), 0.0f, true, seed));
    // Confirms that the old stop condition still holds. If it did not, the bounce below could
    // succeed without showing that the condition is ignored.
    ASSERT_TRUE(ai->OnCheckReachStopForTwoBall());
    float after = 0.0f;
    EXPECT_TRUE(ai->EvaluateWhiteBallBounce(0, float3{}, true, 0.3f, after, 2500.0f, 0.0f, 0.0f, 0.0f, bounceAim, 0.0f,
                                            true, seed));
    // Exact equality: a bounce cut short or altered by the earlier evaluation would not land on
    // the same float.
    EXPECT_EQ(after, fresh);
}

TEST(EvaluationSimulator, WithoutAMatchSimulatorEvaluatesNothing) {
    PhysicsPredictionAI ai; // no scene root, no match manager
    ai.Init();
    // Capturing starts after Init, so the count of three below covers just the three evaluations,
    // one error for each.
    Engine::Debug::Capture log;
    int my = 7;
    int ene = 7;
    EXPECT_TRUE(ai.EvaluateAI(1000.0f, 0.0f, 0.0f, 0.0f, float2{0.0f, 1.0f}, 0.0f, my, ene, true, 1, false).empty());
    // The counts keep the caller's values when nothing is evaluated, whereas the bounce below
    // overwrites its result with the marker. A caller must therefore check for an empty list
    // before using the counts.
    EXPECT_EQ(my, 7);
    EXPECT_EQ(ene, 7);
    float result = 0.0f;
    EXPECT_FALSE(ai.EvaluateWhiteBallBounce(0, float3{}, true, 0.3f, result, 1000.0f, 0.0f, 0.0f, 0.0f,
                                            float2{0.0f, 1.0f}, 0.0f, true, 1));
    EXPECT_EQ(result, PhysicsPredictionAI::NoBounceResult);
    EXPECT_FALSE(ai.EvaluateTwoBall(0, float3{}, 1, 1000.0f, 0.0f, 0.0f, 0.0f, float2{0.0f, 1.0f}, 0.0f, true, 1));
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);
    EXPECT_TRUE(log.Contains("no match simulator"));
}

TEST_F(MatchSims, GetTargetBalls) {
    Place({{0, PotCue}, {1, PotBall}});
    const auto ids = [](const std::vector<BallListener*>& list) {
        std::vector<int> out;
        for (const auto* b : list) {
            out.push_back(b->ID);
        }
        return out;
    };
    // Builds the evaluator's list directly, without a shot. The out flags are cleared for every
    // ball because one step below sets the flag of ball 8 and a later list would otherwise inherit
    // it.
    const auto setList = [&](std::vector<int> listed) {
        ai->NotInHoleBallsList.clear();
        for (int id : listed) {
            ai->NotInHoleBallsList.push_back(ai->ballsListener[static_cast<size_t>(id)].get());
        }
        for (const auto& b : ai->ballsListener) {
            b->ballIsOut = false;
        }
    };
    auto& state = ai->gameState();
    auto& players = ai->playerData();

    state.tableIsOpened = true;
    state.playersHasBallType = false;
    // Balls of both groups plus the cue ball and the black, so that one call shows what an open
    // table leaves out: 0 and 8.
    setList({0, 1, 8, 9, 12});
    EXPECT_EQ(ids(ai->GetTargetBalls(0)), (std::vector<int>{1, 9, 12})) << "open table";

    state.tableIsOpened = false;
    state.playersHasBallType = true;
    players.MainPlayer()->SetIsSolids(true);
    players.OtherPlayer()->SetIsSolids(false);
    // Argument 0 selects the main player and 1 the other player. With solids for the first and
    // stripes for the second, the same list gives {1} and {9, 12}.
    EXPECT_EQ(ids(ai->GetTargetBalls(0)), (std::vector<int>{1})) << "solids";
    EXPECT_EQ(ids(ai->GetTargetBalls(1)), (std::vector<int>{9, 12})) << "stripes";

    setList({0, 8, 9, 12});
    EXPECT_EQ(ids(ai->GetTargetBalls(0)), (std::vector<int>{8})) << "group cleared: the black";
    // Ball 8 stays in the list and just its flag changes, so the empty answer shows that a target
    // must be listed and also not be out.
    ai->ballsListener[8]->ballIsOut = true;
    EXPECT_TRUE(ai->GetTargetBalls(0).empty()) << "group cleared, the black down";

    PlayModeController::ruleType = RuleType::NineBall;
    // The list is deliberately out of order, 5 before 3, so the expected {3, 5, 9} proves that the
    // balls are sorted by ID and not merely copied.
    setList({0, 5, 3, 9});
    EXPECT_EQ(ids(ai->GetTargetBalls(0)), (std::vector<int>{3, 5, 9})) << "nine-ball by id";
    PlayModeController::ruleType = RuleType::StarChallenge;
    EXPECT_TRUE(ai->GetTargetBalls(0).empty()) << "other modes";
}

TEST_F(MatchSims, RemoveBall) {
    Rack();
    // Each simulator keeps its own list, so removing the ball from one does not remove it from the
    // others; a caller has to tell all three.
    manager->RemoveBall(7);
    guide->RemoveBall(7);
    ai->RemoveBall(7);
    EXPECT_FALSE(Listed(*manager, 7));
    EXPECT_FALSE(Listed(*guide, 7));
    EXPECT_FALSE(Listed(*ai, 7));
    const size_t n = manager->NotInHoleBallsList.size();
    manager->RemoveBall(7); // absent: nothing
    // An index past the end is ignored in the same way as an unknown ID, so the size stays as it
    // was.
    manager->RemoveBallByIndex(99);
    EXPECT_EQ(manager->NotInHoleBallsList.size(), n);
    manager->RemoveBallByIndex(0);
    EXPECT_FALSE(Listed(*manager, 0));
}

// ---- Script exposure --------------------------------------------------------------------------

TEST_F(MatchSims, ScriptsReachTheThreeSimulators) {
    Place({{0, PotCue}, {1, PotBall}, {2, float3{-0.8f, 0.0f, 0.4f}}});
    Lua::LuaState lua;
    Voru::Core::Rule::RuleBindings::Register(lua);
    PhysicsPrediction::PhysicsPredictionBinding::Bind(lua);
    PhysicsPrediction::MatchSimulatorsBinding::Bind(lua);
    lua.SetGlobal("manager", manager.get());
    lua.SetGlobal("guide", guide.get());
    lua.SetGlobal("ai", ai.get());
    const float2 aim = CueVector(PotCue, PotBall);
    // The aim is handed over as two numbers so that the script uses the same CueVector result as
    // the C++ tests; the script then packs them into a table with x and y.
    lua.SetGlobal("aimX", aim.x);
    lua.SetGlobal("aimY", aim.y);
    // Output references become extra return values: the script still passes a placeholder for
    // each, the 0, 0 before `true`, and receives the list and both counts. The two forms of
    // EvaluateAI are told apart by their arguments. The order of the calls matters, since the list
    // sizes asserted near the end depend on the evaluations and removals before them.
    lua.DoString(R"(
        local cue = {x = aimX, y = aimY}
        local pos = {x = 0.4, y = 0, z = 0}
        local balls, mine, other = ai:EvaluateAI(0, pos, 1200, 0, 0, 0, cue, 0, 0, 0, true, 1, false)
        assert(mine == 1 and other == 0, "full evaluation with turn and position")
        local targets = ai:GetTargetBalls(0)
        assert(#targets == 1 and targets[1].ID == 2, "ball 1 fell, ball 2 is left")
        balls, mine, other = ai:EvaluateAI(1200, 0, 0, 0, cue, 0, 0, 0, true, 1, false)
        assert(mine == 1, "full evaluation from the match table")
        assert(ai:EvaluateTwoBall(0, pos, 1, 1200, 0, 0, 0, cue, 0, true, 1) == true)
        local found, result = ai:EvaluateWhiteBallBounce(0, pos, true, 0.3, 0, 5, 0, 0, 0, cue, 0, true, 1)
        assert(found == false and result == -10086)
        ai:RemoveBall(2)
        assert(#ai.NotInHoleBallsList == 1)
        manager:RemoveBallByIndex(2)
        assert(#manager.NotInHoleBallsList == 2)
        guide.NeedCheckBallInPocket = true
        guide.lFunPredictComplete = function() guideDone = true end
        guide:Predict(1200, 0, 0, 0, cue, 0, true, 1)
        assert(guideDone == true, "the guide line's completion callback")
    )");
    // Read from C++ to show that the assignment in the script changed the simulator itself and not
    // a copy.
    EXPECT_TRUE(guide->NeedCheckBallInPocket);
    guide->lFunPredictComplete = {};
}

} // namespace
