// Playback of recorded shots onto the live balls: timing, interpolation, event order,
// the rewind, the entry points, and the ball layouts sent by the scripts.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "physics/Physics.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Time.h"
#include "platform/lua/LuaClass.h"
#include "platform/lua/LuaException.h"
#include "platform/lua/LuaState.h"
#include "platform/lua/LuaTable.h"
#include "playback/lua/PlaybackBinding.h"
#include "simulation/lua/PhysicsPredictionBinding.h"
#include "tests/playback/PlaybackTestScene.h"

namespace PlaybackTest {
namespace {

using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::PhysicsStaticParams;
using Voru::Core::Prediction::BallInfo;
using Voru::Core::Prediction::PredictionEvent;
using Voru::Core::Prediction::PredictionResultPerT;

// Records every event of the playback component as text, with the frame it came in.
struct EventLog {
    std::vector<std::string> lines;
    // Sleep events are counted and not written as lines, because an ending shot raises 16 of them
    // and would bury the order being tested.
    int sleeps = 0;
    // The handlers capture this and stay subscribed, so the log must outlive the last event the
    // component raises. Attaching late is allowed and leaves earlier events out of the record.
    void Attach(PhysicsManager& pm) {
        // A false flag is written out as " !flag", so an expected line such as "f2 ball 0-1" also
        // proves that the flag was true. The other handlers ignore their flag.
        pm.OnBallHitBall.Subscribe([this](BallListener& a, BallListener& b, bool f) {
            Add("ball " + std::to_string(a.ID) + "-" + std::to_string(b.ID) + (f ? "" : " !flag"));
        });
        pm.OnBallHitBoundary.Subscribe([this](BallListener& a, int id, bool) {
            Add("cushion " + std::to_string(a.ID) + " " + std::to_string(id));
        });
        pm.OnBallHitCorner.Subscribe([this](BallListener& a, int id, bool) {
            Add("corner " + std::to_string(a.ID) + " " + std::to_string(id));
        });
        pm.OnBallHitInBoundary.Subscribe(
            [this](BallListener& a, int id, bool) { Add("jaw " + std::to_string(a.ID) + " " + std::to_string(id)); });
        pm.OnBallHitPocket.Subscribe([this](BallListener& a, Voru::Core::Physics::PocketListener* p, bool) {
            Add("pocket " + std::to_string(a.ID) + " " + std::to_string(p->id));
        });
        pm.OnPlaybackBallExitPocket.Subscribe([this](BallListener& a, Voru::Core::Physics::PocketListener* p, bool) {
            Add("exit " + std::to_string(a.ID) + " " + std::to_string(p->id));
        });
        pm.OnBallSleep.Subscribe([this](int, float3) { ++sleeps; });
        pm.OnEndShot.Subscribe([this] { Add("end"); });
        pm.OnPlaybackEnd.Subscribe([this] { Add("playback end"); });
    }
    // The frame number in front lets a test tell events of the same frame from events spread over
    // several, for example "f4 cushion 1 2" and "f4 pocket 1 0".
    void Add(const std::string& s) { lines.push_back("f" + std::to_string(Engine::Time::frameCount()) + " " + s); }
};

class Playback : public PlaybackScene {
protected:
    // Step k of a hand-built shot: records for the given balls, then the events.
    PredictionResultPerT& AddStep(std::vector<std::pair<int, BallInfo>> balls) {
        // The step number is the current length of the list, so steps have to be added in playing
        // order to an empty recording.
        auto& frames = match().sim->prediction->allResults;
        const int k = static_cast<int>(frames.size());
        frames.push_back(std::make_unique<PredictionResultPerT>(match().sim.get(), k, PredictionResultPerT::BallList{},
                                                                PredictionResultPerT::EventList{}));
        // Balls not listed keep a null record in this step. That is how a recording says that a
        // ball is no longer on the table.
        for (auto& [id, info] : balls)
            frames.back()->balls[static_cast<size_t>(id)] = std::make_unique<BallInfo>(info);
        return *frames.back();
    }
    // The fixture owns the event and the step holds a plain pointer to it. Since the object sits
    // behind a unique_ptr, the returned reference stays valid when the vector grows.
    PredictionEvent& AddEvent(PredictionResultPerT& step, int ballId, BallEventType type, int target, float dt) {
        events.push_back(std::make_unique<PredictionEvent>());
        PredictionEvent& ev = *events.back();
        ev.ballId = ballId;
        ev.eventType = type;
        ev.targetId = target;
        ev.deltaTime = dt;
        step.events.push_back(&ev);
        return ev;
    }
    // Places a ball on the x axis moving along x; height, z and the remaining fields keep simple
    // values, so the expected positions can be worked out by hand.
    static BallInfo At(float x, float vx) {
        BallInfo b;
        b.physicsPosition = {x, 0.0f, 0.0f};
        b.velocity = {vx, 0.0f, 0.0f};
        return b;
    }

    // Six steps: ball 0 rolls into ball 1 in the middle of step 2; ball 1 hits cushion
    // run 2 in step 3 and drops into pocket 0 in step 4; all is still at step 5.
    void BuildShot() {
        // Steps lie 0.02 s apart: at speed 1.0 ball 0 goes from 0 to 0.02 between the first two
        // records.
        AddStep({{0, At(0.0f, 1.0f)}, {1, At(0.1f, 0.0f)}});
        AddStep({{0, At(0.02f, 1.0f)}, {1, At(0.1f, 0.0f)}});
        // The contact falls 0.01 s into the step. Ball 0 reaches 0.02 + 1.0 * 0.01 = 0.03, then
        // slows to 0.2 and ends at 0.032; ball 1 leaves 0.1 at 0.8 and ends at 0.108.
        auto& s2 = AddStep({{0, At(0.032f, 0.2f)}, {1, At(0.108f, 0.8f)}});
        PredictionEvent& hit = AddEvent(s2, 0, BallEventType::BallHitBall, 1, 0.01f);
        hit.ball1PhysicsPos = {0.03f, 0.0f, 0.0f};
        hit.ball1Velocity = {0.2f, 0.0f, 0.0f};
        hit.ball2PhysicsPos = {0.1f, 0.0f, 0.0f};
        hit.ball2Velocity = {0.8f, 0.0f, 0.0f};
        auto& s3 = AddStep({{0, At(0.036f, 0.2f)}, {1, At(0.12f, -0.8f)}});
        // Step 3 carries two event types for one cushion contact. Only BallHitBoundary shows up in
        // the expected log, as a single "cushion 1 2".
        AddEvent(s3, 1, BallEventType::BallHitCushion, 2, 0.001f);
        AddEvent(s3, 1, BallEventType::BallHitBoundary, 2, 0.005f);
        // Ball 1 has no record from here on; its pocket event alone supplies the position and
        // velocity with which it leaves the table.
        auto& s4 = AddStep({{0, At(0.04f, 0.2f)}});
        PredictionEvent& pot = AddEvent(s4, 1, BallEventType::BallHitPocket, 0, 0.004f);
        pot.ball1PhysicsPos = {0.11f, 0.0f, 0.0f};
        pot.ball1Velocity = {-0.8f, 0.0f, 0.0f};
        auto& s5 = AddStep({{0, At(0.04f, 0.0f)}});
        AddEvent(s5, 0, BallEventType::BallStopMove, 0, 0.0f);
    }

    // Starting the animation does not yet move anything. Setting luaInMove stands in for the
    // release that the scripts give.
    void Arm() {
        playback->StartPhyBallAnimation();
        playback->luaInMove = true;
    }

    // Plays the hand-built shot forward to its end, then rewinds it in totalTime at 50
    // frames a second, and checks the restored table.
    void ExpectRewindRestoresTheFirstStep(float totalTime);

    // Owns the events that the recorded steps point to, so it must keep them for as long as a
    // recording is played.
    std::vector<std::unique_ptr<PredictionEvent>> events;
    EventLog log;
};

TEST_F(Playback, FramesSnapInterpolateAndRaiseEventsInOrder) {
    BuildShot();
    log.Attach(*playback);
    Arm();

    Engine::Runtime::RunFrame(0.02f); // exactly on step 1: snapped, nothing extrapolated
    EXPECT_EQ(live(0).PhysicsPosition, (float3{0.02f, 0.0f, 0.0f}));
    EXPECT_TRUE(log.lines.empty());

    Engine::Runtime::RunFrame(0.005f); // enters step 2: its contact is raised at once...
    // Fatal on purpose of the next line: reading lines[0] of an empty log would be undefined
    // behaviour.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], "f2 ball 0-1");
    // ...but ball 0 still runs on step 1's state: the contact is 0.01 s into the step.
    EXPECT_NEAR(live(0).PhysicsPosition.x, 0.025f, 1e-6f);

    Engine::Runtime::RunFrame(0.01f); // 0.015 s into step 2: past the contact
    // Counted from the contact and not from the step's start: 0.03 + 0.2 * 0.005 = 0.031, the
    // 0.005 being 0.015 - 0.01.
    EXPECT_NEAR(live(0).PhysicsPosition.x, 0.03f + 0.2f * 0.005f, 1e-6f);
    EXPECT_NEAR(live(1).PhysicsPosition.x, 0.1f + 0.8f * 0.015f, 1e-6f); // struck ball keeps the full offset

    // Playback time goes from 0.035 to 0.065, then 0.085 and 0.105. The last step lies at 5 * 0.02
    // = 0.1, so the playback is still moving after frame 5 and ends in frame 6.
    Engine::Runtime::RunFrame(0.03f); // spans steps 3 and 4: both steps' events, in order
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_TRUE(playback->InMove());
    Engine::Runtime::RunFrame(0.02f); // reaches the last step
    const std::vector<std::string> expected = {"f2 ball 0-1", "f4 cushion 1 2", "f4 pocket 1 0", "f6 end"};
    EXPECT_EQ(log.lines, expected);
    // The end puts all 16 balls to sleep, including the pocketed ball 1 and those without any
    // record.
    EXPECT_EQ(log.sleeps, 16);
    EXPECT_FALSE(playback->inMove);
    EXPECT_EQ(live(0).PhysicsPosition, (float3{0.04f, 0.0f, 0.0f}));
    EXPECT_TRUE(live(1).ballIsOut);
    EXPECT_TRUE(live(1).IsInHoleing);
    EXPECT_EQ(live(1).pocketId, 0);
    // The speed is the one stored in the pocket event, not one worked out from neighbouring steps.
    EXPECT_EQ(live(1).HitPocketVelocity, (float3{-0.8f, 0.0f, 0.0f}));
}

TEST_F(Playback, NothingPlaysUntilTheScriptsRelease) {
    BuildShot();
    log.Attach(*playback);
    playback->StartPhyBallAnimation();
    EXPECT_FALSE(playback->AllIsSleeping);
    // Ten frames make 0.2 s, twice the length of the shot, so a playback that ignored the release
    // would have finished.
    for (int i = 0; i < 10; ++i)
        Engine::Runtime::RunFrame(0.02f);
    EXPECT_TRUE(log.lines.empty());
    // Waiting time is not saved up; otherwise the first released frame would jump several steps
    // ahead.
    EXPECT_EQ(playback->time, 0.0f);
    playback->luaInMove = true;
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(live(0).PhysicsPosition, (float3{0.02f, 0.0f, 0.0f})); // starts at step 1, not later
}

TEST_F(Playback, SlowFrameSnappingPastStepsStillRaisesTheirEvents) {
    BuildShot();
    log.Attach(*playback);
    Arm();
    // The whole shot lasts 0.1 s. The balls go directly to the last step, yet the events of the
    // skipped steps are still raised, in step order and within this one frame.
    Engine::Runtime::RunFrame(0.2f); // one frame past the end
    const std::vector<std::string> expected = {"f1 ball 0-1", "f1 cushion 1 2", "f1 pocket 1 0", "f1 end"};
    EXPECT_EQ(log.lines, expected);
}

TEST_F(Playback, OneStepRecordingEndsInItsFirstFrame) {
    // With one step there is no following record to interpolate towards, so the playback must end
    // without looking for one.
    AddStep({{0, At(0.5f, 0.0f)}});
    log.Attach(*playback);
    Arm();
    Engine::Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(log.lines, std::vector<std::string>{"f1 end"});
    EXPECT_EQ(log.sleeps, 16);
    EXPECT_EQ(live(0).PhysicsPosition.x, 0.5f);
    EXPECT_FALSE(playback->inMove);
    // The end clears the release as well, so the next playback needs luaInMove set again.
    EXPECT_FALSE(playback->luaInMove);
}

TEST_F(Playback, MovesAreReportedOnlyForMovingBallsOfAReleasedPlayback) {
    BuildShot();
    std::vector<int> moved;
    // Only ids are kept. Ball 0 has speed 1.0 at step 1, ball 1 has none, and the other fourteen
    // have no record in this shot.
    playback->OnBallMove.Subscribe([&](int id, float3, float3, float3) { moved.push_back(id); });
    Arm();
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(moved, std::vector<int>{0}); // ball 1 rests at step 1
}

TEST_F(Playback, RewindIntervalAndRestoredTable) {
    for (int k = 0; k < 100; ++k)
        AddStep({{0, At(0.001f * static_cast<float>(k), 0.05f)}});
    Engine::Runtime::RunFrame(1.0f / 60.0f);
    playback->StartPlaybackPhyBallAnimation(2.0f);
    // One hundred steps in 2.0 s do not give a plain 2.0 / 100 = 0.02; the interval comes out as
    // 0.024.
    EXPECT_FLOAT_EQ(playback->playBackInterval, 0.024f);
    EXPECT_TRUE(playback->playBack);
    // The rewind list is in reverse order, so its front is the last recorded step.
    EXPECT_EQ(playback->playBackResult.front(), match().sim->prediction->allResults.back().get());
}

// Both rewind tests share this sequence: play forward, attach the log, rewind, compare. Its fatal
// assertions return from this function only, which is harmless because both callers end with the
// call.
void Playback::ExpectRewindRestoresTheFirstStep(float totalTime) {
    PhysicsManager& pm = *playback;
    BuildShot();
    Arm();
    // The shot needs about five frames of 0.02 s; the limit of eight stops the loop if the
    // playback never ends.
    for (int i = 0; i < 8 && pm.inMove; ++i)
        Engine::Runtime::RunFrame(0.02f);
    ASSERT_TRUE(live(1).ballIsOut);
    // Starting from 1 makes the change visible: the rewind has to bring the index back to 0 when
    // the ball leaves its pocket.
    match().logic->GameState.CurrentHoleIndex = 1;
    // Attached after the forward run, so the log holds the rewind's own events and its 16 sleeps.
    log.Attach(pm);
    pm.StartPlaybackPhyBallAnimation(totalTime);
    // The forward playback cleared the release at its end, so the rewind would stand still without
    // this.
    pm.luaInMove = true;
    for (int i = 0; i < 40 && pm.inMove; ++i)
        Engine::Runtime::RunFrame(0.02f);
    ASSERT_FALSE(pm.inMove);
    ASSERT_EQ(log.lines.size(), 2u);
    // The frame prefix is cut off because the frame differs between the slow and the one-frame
    // rewind: "f9 exit 1 0" becomes "exit 1 0".
    EXPECT_EQ(log.lines[0].substr(log.lines[0].find(' ') + 1), "exit 1 0");
    EXPECT_EQ(log.lines[1].substr(log.lines[1].find(' ') + 1), "playback end");
    EXPECT_EQ(log.sleeps, 16);
    EXPECT_FALSE(live(1).ballIsOut);
    EXPECT_FALSE(live(1).IsInHoleing);
    EXPECT_EQ(live(1).pocketId, -1);
    EXPECT_EQ(match().logic->GameState.CurrentHoleIndex, 0);
    EXPECT_EQ(live(0).PhysicsPosition, (float3{}));
    EXPECT_EQ(live(1).PhysicsPosition, (float3{0.1f, 0.0f, 0.0f}));
    // The simulator keeps its own set of balls. Were it left on the last step, the next shot would
    // be computed from a table other than the one displayed.
    EXPECT_EQ(match().sim->ballsListener[0]->PhysicsPosition, (float3{}));
    EXPECT_EQ(match().sim->ballsListener[1]->PhysicsPosition, (float3{0.1f, 0.0f, 0.0f}));
}

TEST_F(Playback, RewindPutsPocketedBallsBackOnTheFirstStep) {
    // At 50 frames a second this spreads the rewind over several frames, in contrast to the single
    // frame of the next test.
    ExpectRewindRestoresTheFirstStep(0.2f);
}

// One frame jumps over every entry: the ball comes out of its pocket and still lands
// on the first step, in the live table and in the match simulator.
TEST_F(Playback, RewindEndingInOneSlowFrameStillRestoresPocketedBalls) {
    ExpectRewindRestoresTheFirstStep(0.02f);
}

TEST_F(Playback, TimeToAlphaAndFloatFix) {
    // The three values fit 1 / (t + 0.5) + 0.5, limited to 1. At 1.5 that is exactly the limit; a
    // NaN time also gives 1.
    EXPECT_EQ(PhysicsManager::TimeToAlpha(0.0f), 1.0f);        // 2.5 clamps to 1
    EXPECT_FLOAT_EQ(PhysicsManager::TimeToAlpha(1.5f), 1.0f);  // 1/2 + 0.5
    EXPECT_FLOAT_EQ(PhysicsManager::TimeToAlpha(3.5f), 0.75f); // 1/4 + 0.5
    EXPECT_EQ(PhysicsManager::TimeToAlpha(std::nanf("")), 1.0f);
    // Digits after the fifth decimal are cut, not rounded: 1.234567 becomes 1.23456 and not
    // 1.23457.
    EXPECT_FLOAT_EQ(PhysicsManager::FloatFix(1.234567f), 1.23456f);
    // The value passes through a 32-bit integer scaled by 100000. Too large a number ends as
    // -2147483648, which divided by 100000 is about -21474.836.
    EXPECT_FLOAT_EQ(PhysicsManager::FloatFix(1e30f), -21474.836f);
}

TEST_F(Playback, OfflineShotLeavesTheGeneratorStateAsTheNextSeed) {
    auto& physics = Voru::Core::Physics::Physics::Instance();
    // Both start values differ from what a finished shot should leave, so the checks at the end
    // cannot pass without the copy.
    physics.randNow = 12345;
    physics.randSeedAfterShot = 0;
    // Cue ball at the head spot, the rest out of play.
    for (int i = 1; i < 16; ++i)
        match().sim->ballsListener[static_cast<size_t>(i)]->ballIsOut = true;
    // The list is made by hand to match the ballIsOut flags set above: the cue ball alone is on
    // the table.
    match().sim->NotInHoleBallsList = {match().sim->ballsListener[0].get()};
    match().sim->ballsListener[0]->PhysicsPosition = match().table.HeadSpot;
    match().sim->NeedResetNotInHoleBalls = false;
    int started = 0, before = 0;
    playback->OnBeforeShot.Subscribe([&] { ++before; });
    playback->OnStartShot.Subscribe([&] { ++started; });
    playback->StartPhyShotFromLua(10.0f, 0.3f, 0.0f, 0.0f, 1.0f, 0.0f, 0.5f, 777);
    EXPECT_EQ(before, 1);
    EXPECT_EQ(started, 0); // the simulation ran; its task ends next frame
    // The limit of three frames is ample, as the simulation has already run and only the end of
    // its task is awaited.
    for (int i = 0; i < 3 && started == 0; ++i)
        Engine::Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(started, 1);
    EXPECT_GT(match().sim->prediction->allResults.size(), 1u);
    EXPECT_NE(physics.randSeedAfterShot, 0); // the state the shot reached from its seed
    // After an offline shot the stored seed equals the generator's present state, so the following
    // shot continues the same random sequence.
    EXPECT_EQ(physics.randSeedAfterShot, physics.randNow);

    // Online the server's seed governs: nothing is copied.
    Voru::Core::Rule::PlayModeController::playMode = Voru::Core::Rule::PlayMode::OnLine;
    // The 5 is a marker: it must survive the online shot, which shows that the generator state was
    // not copied over it.
    physics.randSeedAfterShot = 5;
    playback->StartPhyShot(10.0f, 0.3f, 0.0f, 0.0f, {1.0f, 0.0f}, 0.0f, 778);
    // The counter already stands at 1 from the first shot, so the loop waits for it to reach 2.
    for (int i = 0; i < 3 && started == 1; ++i)
        Engine::Runtime::RunFrame(1.0f / 60.0f);
    EXPECT_EQ(started, 2);
    EXPECT_EQ(physics.randSeedAfterShot, 5);
}

TEST_F(Playback, ShotEntryScalesTipOffsetsAndRefusesNonFiniteValues) {
    Voru::Core::Rule::PlayModeController::playMode = Voru::Core::Rule::PlayMode::TwoAiBattle;
    playback->StartPhyShotFromLua(1.0f, 1.0f, -0.5f, 0.0f, 1.0f, 0.0f, 0.0f, 1);
    ASSERT_EQ(match().shotLog.size(), 1u);
    // Tip offsets arrive as fractions of the ball radius and are multiplied by it: 1.0 becomes R
    // and -0.5 becomes -0.5 * R.
    EXPECT_EQ(match().shotLog[0].x, PhysicsStaticParams::BallRadius);
    EXPECT_EQ(match().shotLog[0].z, -0.5f * PhysicsStaticParams::BallRadius);
    EXPECT_EQ(match().shotLog[0].balls, 16);

    Engine::Debug::Capture capture;
    int before = 0;
    playback->OnBeforeShot.Subscribe([&] { ++before; });
    // The NaN is refused before OnBeforeShot is raised, so listeners do not prepare for a shot
    // that never comes, and the shot log stays at one entry.
    playback->StartPhyShotFromLua(std::nanf(""), 0.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 1);
    EXPECT_EQ(before, 0);
    EXPECT_EQ(match().shotLog.size(), 1u);
}

// ---- Ball layouts from the scripts -------------------------------------------------------------

class BallSync : public PlaybackScene {
protected:
    // The text must be a Lua table expression. It goes through the global "layout", which the next
    // call overwrites.
    std::unique_ptr<Lua::LuaTable> Layout(const std::string& lua) {
        state.DoString("layout = " + lua);
        return state.GetTable("layout");
    }
    // Positions and rotations are integers in units of 1/100000: 10000 means 0.1, and ballRotW =
    // 100000 gives the unit rotation. A hole of -1 means the ball is on the table.
    static std::string Entry(int number, int hole, int x, int z) {
        return "{ballNumber=" + std::to_string(number) + ",holeNumber=" + std::to_string(hole) +
               ",holeRound=3,holeIndex=1,ballPosX=" + std::to_string(x) + ",ballPosY=0,ballPosZ=" + std::to_string(z) +
               ",ballRotX=0,ballRotY=0,ballRotZ=0,ballRotW=100000}";
    }
    Lua::LuaState state;
};

TEST_F(BallSync, TwoBallsOnOnePointArePushedApartAlongX) {
    // Set before the layout is applied, since the repair of overlapping balls happens during that
    // call.
    PhysicsStaticParams::PhysicsVersion = 2;
    auto layout = Layout("{" + Entry(0, -1, -50000, 0) + "," + Entry(1, -1, 10000, 20000) + "," +
                         Entry(2, -1, 10000, 20000) + "}");
    BallVoru::Mechanics::PlaybackBinding::SyncBallsInfo(*playback, *layout, false);
    auto& sim = *match().sim;
    ASSERT_EQ(sim.NotInHoleBallsList.size(), 3u);
    const float R = PhysicsStaticParams::BallRadius;
    const float3 a = sim.ballsListener[1]->PhysicsPosition;
    const float3 b = sim.ballsListener[2]->PhysicsPosition;
    // The test does not rely on which of the two balls is moved, so it orders them by x first.
    const float3 first = a.x < b.x ? a : b;
    const float3 second = a.x < b.x ? b : a;
    EXPECT_FLOAT_EQ(first.x, 0.1f);
    // The shifted ball lands a full diameter plus 0.0001 away from 0.1, so the two no longer
    // touch; z keeps its 0.2.
    EXPECT_NEAR(second.x, 0.1f + 2.0f * R + 0.0001f, 1e-5f);
    EXPECT_EQ(second.z, 0.2f);
    // The views and live balls follow the repaired positions.
    EXPECT_EQ(live(1).PhysicsPosition, a);
    EXPECT_EQ(live(2).PhysicsPosition, b);
    EXPECT_EQ(view(2)->transform().localPosition(), b);
}

TEST_F(BallSync, PocketedEntriesAndTheCueBallCase) {
    // The cue ball names pocket 2, ball 1 pocket 3, and ball 2 lies on the table at 30000 / 100000
    // = 0.3.
    auto layout = Layout("{" + Entry(0, 2, 0, 0) + "," + Entry(1, 3, 5000, 5000) + "," + Entry(2, -1, 30000, 0) + "}");
    BallVoru::Mechanics::PlaybackBinding::SyncBallsInfo(*playback, *layout, false);
    // The cue ball's pocket entry is neither pocketed nor placed.
    EXPECT_FALSE(view(0)->inPocket());
    EXPECT_FALSE(live(0).ballIsOut);
    // Ball 1 goes to the far position and its rule record learns the pocket.
    EXPECT_TRUE(view(1)->inPocket());
    EXPECT_TRUE(live(1).ballIsOut);
    EXPECT_EQ(live(1).pocketId, 3);
    // The coordinates 5000 in the entry are ignored for a pocketed ball; it is moved far off the
    // table, where no contact can involve it.
    EXPECT_EQ(live(1).PhysicsPosition, (float3{10000.0f, 10000.0f, 10000.0f}));
    EXPECT_EQ(match().logic->BallsState[1].InPocket, 3);
    EXPECT_EQ(match().logic->BallsState[1].HoleRound, 3);
    // The same facts are kept twice, in the live match and in the simulator with its own rule
    // logic, and one call must update both.
    EXPECT_TRUE(match().sim->ballsListener[1]->ballIsOut);
    EXPECT_EQ(match().sim->gameLogic->BallsState[1].InPocket, 3);
    EXPECT_EQ(live(2).PhysicsPosition, (float3{0.3f, 0.0f, 0.0f}));
    ASSERT_EQ(match().sim->NotInHoleBallsList.size(), 2u); // ball 0 and ball 2
    EXPECT_EQ(match().sim->NotInHoleBallsList[1]->ID, 2);
    EXPECT_EQ(live(2).hitShapeId, -2);
}

// A pocketed element's position and rotation are never read, so they may be missing;
// a layout placed before the opponent's search reads them for every element.
TEST_F(BallSync, PocketedEntriesNeedNoPosition) {
    const std::string pocketed = "{ballNumber=3,holeNumber=1,holeRound=2,holeIndex=0}";
    // The two numbers 7 fill array places 2 and 3. The pocketed entry is then fourth and stands
    // for ball 3, since the place minus one gives the id.
    auto layout = Layout("{" + Entry(0, -1, 1000, 0) + ",7,7," + pocketed + "}");
    BallVoru::Mechanics::PlaybackBinding::SyncBallsInfo(*playback, *layout, false);
    EXPECT_TRUE(live(3).ballIsOut);
    EXPECT_EQ(match().sim->gameLogic->BallsState[3].InPocket, 1);
    // The same layout is refused with the flag set to true, because that route reads a position
    // from each table element, pocketed or not.
    EXPECT_THROW(BallVoru::Mechanics::PlaybackBinding::SyncBallsInfo(*playback, *layout, true), std::invalid_argument);

    // No filler is needed here: the prediction route takes the id from ballNumber, not from the
    // place in the array.
    auto predict = Layout("{" + Entry(0, -1, 1000, 0) + "," + pocketed + "}");
    // The first call already marked this ball as out. Without the reset the check below would pass
    // even if the prediction route did nothing.
    match().sim->ballsListener[3]->ballIsOut = false;
    BallVoru::Mechanics::PlaybackBinding::SyncBallsInfoForPredict(*playback, *predict);
    EXPECT_TRUE(match().sim->ballsListener[3]->ballIsOut);
    EXPECT_EQ(match().sim->ballsListener[3]->pocketId, 1);
}

TEST_F(BallSync, BeforeAiCalPlacesOnlyTheSimulatorBalls) {
    // A non-zero velocity is set so that its clearing can be seen. With the flag true the live
    // ball is stopped but not moved.
    live(1).v = {1.0f, 0.0f, 0.0f};
    const float3 before = live(1).PhysicsPosition;
    auto layout = Layout("{" + Entry(0, -1, 1000, 0) + "," + Entry(1, 4, 2000, 0) + "}");
    const size_t listed = match().sim->NotInHoleBallsList.size();
    BallVoru::Mechanics::PlaybackBinding::SyncBallsInfo(*playback, *layout, true);
    // Ball 1 names pocket 4, yet is placed at 2000 / 100000 = 0.02 and stays in play.
    EXPECT_EQ(match().sim->ballsListener[1]->PhysicsPosition, (float3{0.02f, 0.0f, 0.0f})); // pocketed or not
    EXPECT_FALSE(match().sim->ballsListener[1]->ballIsOut);
    EXPECT_EQ(match().sim->NotInHoleBallsList.size(), listed);
    EXPECT_EQ(live(1).PhysicsPosition, before);
    EXPECT_EQ(live(1).v, (float3{}));
    EXPECT_FALSE(view(1)->inPocket());
}

// Bad layouts change nothing: every element is checked before the first is applied.
TEST_F(BallSync, BadLayoutsAreRefusedWhole) {
    const float3 before0 = match().sim->ballsListener[0]->PhysicsPosition;
    // Pairs a layout with a piece of the expected error text. Element numbers in these messages
    // count from 1, as in Lua, so element 2 is ball 1.
    struct Case {
        std::string lua;
        std::string message;
    };
    const std::vector<Case> cases = {
        {"{" + Entry(0, -1, 1000, 0) + ",{ballNumber=1,holeNumber=-1,holeRound=0,holeIndex=0,ballPosX=1.5}}",
         "element 2 key \"ballPosX\""},
        {"{" + Entry(0, -1, 1000, 0) + ",{ballNumber=1,holeNumber='x'}}", "element 2 key \"holeNumber\""},
        {"{" + Entry(0, -1, 1000, 0) + ",{ballNumber=1}}", "key \"holeNumber\" is not a decimal integer (no value)"},
        {"{" + Entry(0, 9, 1000, 0) + "}", "holeNumber 9"},
        {"{" + Entry(0, -2, 1000, 0) + "}", "holeNumber -2"},
        // One ball named twice, or the cue ball's element naming another ball, would
        // list a ball twice in the simulators' lists.
        {"{" + Entry(0, -1, 1000, 0) + "," + Entry(3, -1, 2000, 0) + "," + Entry(3, -1, 3000, 0) + "}",
         "elements 2 and 3 both have ballNumber 3"},
        {"{" + Entry(5, -1, 1000, 0) + "}", "element 1 is the cue ball"},
    };
    // Most cases begin with a valid first element that would move ball 0 to 0.01. Comparing its
    // position after each case therefore exposes a layout that was applied in part before the
    // error was found.
    for (const Case& c : cases) {
        auto layout = Layout(c.lua);
        try {
            BallVoru::Mechanics::PlaybackBinding::SyncBallsInfo(*playback, *layout, false);
            // Reached only when the call returned without an exception.
            ADD_FAILURE() << c.lua;
        } catch (const std::invalid_argument& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
        EXPECT_EQ(match().sim->ballsListener[0]->PhysicsPosition, before0) << c.lua;
    }
    std::string many = "{";
    // Seventeen elements are one more than there are balls. Lua accepts the trailing comma, so the
    // table itself is well formed.
    for (int i = 0; i < 17; ++i)
        many += Entry(i, -1, 1000 * i, 0) + ",";
    auto layout = Layout(many + "}");
    EXPECT_THROW(BallVoru::Mechanics::PlaybackBinding::SyncBallsInfo(*playback, *layout, false), std::invalid_argument);
    EXPECT_EQ(match().sim->ballsListener[0]->PhysicsPosition, before0);

    // Ids run from 0 to 15. Here the id comes from ballNumber, so 16 would index past the end of
    // the ball list.
    auto predict = Layout("{" + Entry(16, -1, 1000, 0) + "}");
    EXPECT_THROW(BallVoru::Mechanics::PlaybackBinding::SyncBallsInfoForPredict(*playback, *predict),
                 std::invalid_argument);
    // Taken before the call, because rebuilding the list before the duplicate check would already
    // change its length.
    const size_t listed = match().sim->NotInHoleBallsList.size();
    auto twice = Layout("{" + Entry(4, -1, 1000, 0) + "," + Entry(4, -1, 2000, 0) + "}");
    EXPECT_THROW(BallVoru::Mechanics::PlaybackBinding::SyncBallsInfoForPredict(*playback, *twice),
                 std::invalid_argument);
    EXPECT_EQ(match().sim->NotInHoleBallsList.size(), listed);
}

TEST_F(BallSync, NonTableElementsAreSkipped) {
    // The number in first place is skipped but still takes up a place, so the entry after it is
    // second and stands for ball 1.
    auto layout = Layout("{7," + Entry(1, -1, 40000, 0) + "}");
    BallVoru::Mechanics::PlaybackBinding::SyncBallsInfo(*playback, *layout, false);
    EXPECT_EQ(live(1).PhysicsPosition, (float3{0.4f, 0.0f, 0.0f})); // the ball id is the position in the array
}

TEST_F(BallSync, ForPredictTakesTheIdFromTheBallNumber) {
    // The numbers 5 and 3 do not match the places 1 and 2, so a lookup by place would move the
    // wrong balls.
    auto layout = Layout("{" + Entry(5, -1, 20000, 10000) + "," + Entry(3, 1, 0, 0) + "}");
    BallVoru::Mechanics::PlaybackBinding::SyncBallsInfoForPredict(*playback, *layout);
    auto& sim = *match().sim;
    EXPECT_EQ(sim.ballsListener[5]->PhysicsPosition, (float3{0.2f, 0.0f, 0.1f}));
    EXPECT_TRUE(sim.ballsListener[3]->ballIsOut);
    ASSERT_EQ(sim.NotInHoleBallsList.size(), 2u);
    // Ball 5 comes second although its entry is first: the list already holds a ball that the
    // layout does not place.
    EXPECT_EQ(sim.NotInHoleBallsList[1]->ID, 5);
    EXPECT_EQ(live(5).PhysicsPosition, (float3{})); // the live table is not touched
}

} // namespace
} // namespace PlaybackTest

namespace PlaybackTest {
namespace {

// A real shot of the match simulator played at 60 frames a second: every recorded
// contact and pocketing is raised once, in step order, and the table ends on the last step.
TEST_F(Playback, SimulatedShotPlaysEveryEventOnceAndEndsOnTheLastStep) {
    // Four balls are set out twice, in the simulator and on the live table. The strings built from
    // raised events are then compared with strings built from the recording in the same format, so
    // a lost, repeated or reordered event shows up as a difference.
    auto& sim = *match().sim;
    const float R = PhysicsStaticParams::BallRadius;
    const float3 foot = match().table.FootSpot;
    // Balls 2 and 3 lie behind ball 1 at z offsets of plus and minus R + 0.0005. Their centres are
    // thus 2R + 0.001 apart, which leaves a gap of 0.001 and no overlap at the start.
    std::vector<std::pair<int, float3>> layout = {{0, match().table.HeadSpot},
                                                  {1, foot},
                                                  {2, foot + float3{2.0f * R + 0.001f, 0.0f, R + 0.0005f}},
                                                  {3, foot + float3{2.0f * R + 0.001f, 0.0f, -R - 0.0005f}}};
    sim.NotInHoleBallsList.clear();
    // All balls are taken out first and the four in use brought back below, so the flags and the
    // list of balls in play agree.
    for (auto& b : sim.ballsListener)
        b->ballIsOut = true;
    for (auto& [id, pos] : layout) {
        BallListener& b = *sim.ballsListener[static_cast<size_t>(id)];
        b.ballIsOut = false;
        b.PhysicsPosition = b.localPosition = pos;
        sim.NotInHoleBallsList.push_back(&b);
        // The live ball gets the same start as the simulator's ball, so the playback begins
        // without a jump.
        live(id).PhysicsPosition = pos;
    }
    for (int i = 4; i < 16; ++i)
        live(i).ballIsOut = true;

    std::vector<std::string> raised;
    // The shot is announced once its simulation has finished, so the recording is complete when
    // the animation is started and released here.
    playback->OnStartShot.Subscribe([&] {
        playback->StartPhyBallAnimation();
        playback->luaInMove = true;
    });
    playback->OnBallHitBall.Subscribe([&](BallListener& a, BallListener& b, bool) {
        raised.push_back("ball " + std::to_string(a.ID) + "-" + std::to_string(b.ID));
    });
    playback->OnBallHitBoundary.Subscribe([&](BallListener& a, int id, bool) {
        raised.push_back("cushion " + std::to_string(a.ID) + " " + std::to_string(id));
    });
    playback->OnBallHitPocket.Subscribe([&](BallListener& a, Voru::Core::Physics::PocketListener* p, bool) {
        raised.push_back("pocket " + std::to_string(a.ID) + " " + std::to_string(p->id));
    });
    bool ended = false;
    playback->OnEndShot.Subscribe([&] { ended = true; });

    // An aim (x, z) goes to the physics as the cue vector (z, x).
    const float3 aim = Engine::normalizesafe(foot - match().table.HeadSpot);
    playback->StartPhyShotFromLua(2000.0f, 0.0f, 0.0f, 0.0f, aim.z, aim.x, 0.0f, 99);
    // A reference, not a copy, so it still shows the recording as it stands after the loop.
    const auto& frames = sim.prediction->allResults;
    // The limit is about 83 seconds of playing time, so a shot that never ends fails the next
    // assertion instead of hanging.
    for (int i = 0; i < 5000 && !ended; ++i)
        Engine::Runtime::RunFrame(1.0f / 60.0f);
    ASSERT_TRUE(ended);
    ASSERT_GT(frames.size(), 10u);

    std::vector<std::string> recorded;
    for (const auto& f : frames) {
        // Only the three types that have a subscriber above are collected; others, such as
        // BallHitCushion, have no counterpart in the raised list.
        for (const PredictionEvent* ev : f->events) {
            if (ev->eventType == BallEventType::BallHitBall)
                recorded.push_back("ball " + std::to_string(ev->ballId) + "-" + std::to_string(ev->targetId));
            else if (ev->eventType == BallEventType::BallHitBoundary)
                recorded.push_back("cushion " + std::to_string(ev->ballId) + " " + std::to_string(ev->targetId));
            else if (ev->eventType == BallEventType::BallHitPocket)
                recorded.push_back("pocket " + std::to_string(ev->ballId) + " " + std::to_string(ev->targetId));
        }
    }
    // Two empty lists would compare equal, so the shot must have produced at least one event.
    ASSERT_FALSE(recorded.empty());
    EXPECT_EQ(raised, recorded);
    const auto& last = *frames.back();
    for (size_t id = 0; id < last.balls.size(); ++id) {
        // A null record means the ball is not in the last step, and a ball still dropping into a
        // pocket is left out. The rest must match exactly, which interpolation alone would not
        // ensure.
        if (last.balls[id] && !live(static_cast<int>(id)).IsInHoleing) {
            EXPECT_EQ(live(static_cast<int>(id)).PhysicsPosition, last.balls[id]->physicsPosition) << id;
        }
    }
}

} // namespace
} // namespace PlaybackTest

namespace PlaybackTest {
namespace {

// The scripts' side: shot entry, release, event listeners and layouts that do not read.
class PlaybackScripts : public Playback {
protected:
    // The classes are bound before pm is set, so that Lua knows the type of the object it
    // receives. The variable calls must exist before a listener appends to it.
    void SetUp() override {
        Playback::SetUp();
        BallVoru::Mechanics::PlaybackBinding::Bind(state);
        state.SetGlobal("pm", playback);
        state.DoString("calls = ''");
    }
    std::string Calls() { return state.GetValue("calls").AsText().value_or("?"); }
    Lua::LuaState state;
};

TEST_F(PlaybackScripts, ListenersSeeIdsAndCanBeRemoved) {
    BuildShot();
    // The value returned by the first AddEventListener is kept in hit, because RemoveEventListener
    // needs it to find the same listener again.
    state.DoString(R"(
        hit = pm:AddEventListener("OnBallHitBall", function(a, b, inMove)
            calls = calls .. "ball " .. a .. "-" .. b .. tostring(inMove) .. ";" end)
        pm:AddEventListener("OnBallHitPocket", function(a, p) calls = calls .. "pocket " .. a .. " " .. p .. ";" end)
        pm:AddEventListener("OnEndShot", function() calls = calls .. "end;" end)
        pm:StartPhyBallAnimation()
        pm.luaInMove = true
    )");
    Engine::Runtime::RunFrame(0.2f);
    // The cushion contact of the shot is missing because nobody listens for it. The "true" is the
    // third argument of the ball contact, passed through to the script.
    EXPECT_EQ(Calls(), "ball 0-1true;pocket 1 0;end;");
    state.DoString("assert(pm:RemoveEventListener('OnBallHitBall', hit)) assert(not pm.InMove)");
    EXPECT_EQ(playback->OnBallHitBall.Count(), 0u);
    // An unknown event name raises a script error, so a misspelt listener is noticed at
    // registration and not through silence later.
    EXPECT_THROW(state.DoString("pm:AddEventListener('OnNoSuchEvent', function() end)"), Lua::LuaException);
}

TEST_F(PlaybackScripts, ScriptsRaiseEventsAndAskTheTable) {
    PhysicsPrediction::PhysicsPredictionBinding::Bind(state); // the ball class
    // Lua counts from 1, so balls[3] is ball 2 and balls[9] is ball 8, while listeners receive the
    // plain ids. FloatFix is static and called with a dot; the others need the colon.
    state.DoString(R"(
        local balls = pm.ballsListener
        assert(#balls == 16 and #pm.NotInHoleBallsList == 16 and balls[3].ID == 2)
        pm:AddEventListener("OnBallHitBall", function(a, b, f) calls = calls .. "ball " .. a .. "-" .. b .. tostring(f) .. ";" end)
        pm:AddEventListener("OnBallHitCorner", function(a, c, f) calls = calls .. "corner " .. a .. " " .. c .. ";" end)
        pm:AddEventListener("OnBallHitPocket", function(a, p) calls = calls .. "pocket " .. a .. " " .. p .. ";" end)
        pm:AddEventListener("OnBallExitFromPocket", function(a, p, t) calls = calls .. "exit " .. a .. " " .. p .. " " .. t .. ";" end)
        pm:AddEventListener("OnBallSleep", function(a, pos) calls = calls .. "sleep " .. a .. " " .. pos.x .. ";" end)
        pm:CallBallHitBall(balls[1], balls[3], false)
        pm:CallBallHitCorner(balls[2], 7, true)
        pm:CallOnBallHitPocket(balls[2], 4, true)
        pm:CallOnBallExitFromPocket(balls[9], 0, false)
        pm:CallBallSleep(5, {x = 0.5, y = 0, z = 0})
        assert(pm:PointInSpaceForLua({x = 0, y = 0, z = 0}, 0))
        assert(not pm:LIsCircleInSpace({x = 100, y = 0, z = 0}, 0))
        assert(pm.FloatFix(1.5) == 1.5)
    )");
    EXPECT_EQ(Calls(), "ball 0-2false;corner 1 7;pocket 1 4;exit 8 0 1;sleep 5 0.5;");
    // A nil ball must become a script error, since the listeners read the ID of both balls.
    EXPECT_THROW(state.DoString("pm:CallBallHitBall(nil, pm.ballsListener[1], true)"), Lua::LuaException);
}

TEST_F(PlaybackScripts, AListenerThatDestroysThePlaybackLetsTheEventFinish) {
    // Without the deferred release the event loop goes on inside the freed component.
    struct Destroyer {};
    // Static, so the lambda below can use it without a capture.
    static PhysicsManager* target;
    target = playback;
    Lua::LuaClass<Destroyer>(state, "Destroyer").StaticMethod("DestroyPlayback", [] {
        Engine::Object::DestroyImmediate(target);
    });
    // The first listener destroys the component in the middle of its own event. The second must
    // still be called, and a later access from the script must give an error instead of reaching
    // the destroyed object. Clearing pm then drops the script's hold on it.
    state.DoString(R"(
        pm:AddEventListener("OnBallSleep", function(a) calls = calls .. "first " .. a .. ";"
            Destroyer.DestroyPlayback() end)
        pm:AddEventListener("OnBallSleep", function(a) calls = calls .. "second " .. a .. ";" end)
        pm:CallBallSleep(5, {x = 0.5, y = 0, z = 0})
        local ok, err = pcall(function() return pm.InMove end)
        assert(not ok and err:find("object was destroyed"), err)
        pm = nil
    )");
    EXPECT_EQ(Calls(), "first 5;second 5;");
    // The component is gone, so the scene's pointers are cleared before teardown could follow
    // them.
    match().playback = nullptr;
    playback = nullptr;
}

TEST_F(PlaybackScripts, BadLayoutIsAScriptErrorNamingTheKey) {
    try {
        // The text '-1x' starts like a number but is not a whole integer. The error raised in C++
        // must reach the script as a Lua error that still names the key.
        state.DoString("pm:SyncBallsInfo({{ballNumber=0, holeNumber='-1x'}}, false)");
        ADD_FAILURE() << "no error";
    } catch (const Lua::LuaException& e) {
        EXPECT_NE(std::string(e.what()).find("key \"holeNumber\""), std::string::npos) << e.what();
    }
}

} // namespace
} // namespace PlaybackTest

namespace PlaybackTest {
namespace {

TEST_F(Playback, BlackGoesBackToTheFootSpotOrBesideIt) {
    std::vector<BallListener*> onTable = {&live(0)};
    live(0).PhysicsPosition = match().table.HeadSpot;
    // With the first argument false nothing is placed, so the black stays at the origin; with true
    // it goes to the foot spot while that is free.
    playback->ResetBlackBall(false, live(8), onTable, {});
    EXPECT_EQ(live(8).PhysicsPosition, (float3{})); // not asked: untouched
    playback->ResetBlackBall(true, live(8), onTable, {});
    EXPECT_EQ(live(8).PhysicsPosition, match().table.FootSpot);

    // The spot taken: the black is placed elsewhere in the permitted area, clear of the ball.
    live(1).PhysicsPosition = match().table.FootSpot;
    onTable.push_back(&live(1));
    // Moved off the foot spot first, so the position checked below comes from the second placement
    // and not from the earlier one.
    live(8).PhysicsPosition = {};
    playback->ResetBlackBall(true, live(8), onTable, {});
    EXPECT_NE(live(8).PhysicsPosition, match().table.FootSpot);
    // Two balls do not overlap when their centres are at least two radii apart.
    EXPECT_GE(Engine::length(live(8).PhysicsPosition - match().table.FootSpot), 2.0f * PhysicsStaticParams::BallRadius);

    // Both outputs start with values other than the expected ones, so the checks prove that the
    // call wrote them.
    bool ok = true;
    float3 pos{1.0f, 0.0f, 1.0f};
    // Without any permitted area the search must give up: it reports false and returns the
    // fallback position (0.5, 0, 0.5) that was passed in.
    root.match.table.PermittedArea.clear(); // nowhere to put a ball
    playback->ReactivateBallInCube(PhysicsStaticParams::BallRadius, Voru::Core::Physics::AreaEnum::PermittedArea, ok,
                                   pos, {0.5f, 0.0f, 0.5f}, onTable);
    EXPECT_FALSE(ok);
    EXPECT_EQ(pos, (float3{0.5f, 0.0f, 0.5f}));
}

} // namespace
} // namespace PlaybackTest
