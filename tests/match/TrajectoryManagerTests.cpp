// The guide-line drawer's bookkeeping: ink per movement step and per collision, the
// contact limit with chalk extra hits, and the lines built from a finished record.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "match/TrajectoryManager.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/math/Angles.h"
#include "rules/PlayerController.h"
#include "simulation/PhysicsPredictionBase.h"

using Engine::float3;
using Voru::Core::Physics::BallListener;
using Voru::Core::Rule::ChalkType;
using Voru::Core::Rule::PlayerController;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

using Engine::Deg2Rad;

// Prepares a drawer for 16 balls with player 0 at the table. Each ball starts with full ink and
// both contact flags on, so a test changes only what it is about. The balls are plain data here;
// no simulation moves them.
class Drawer : public ::testing::Test {
protected:
    Drawer() {
        drawer.Init(16);
        drawer.ResetBeforePredic();
        players.InitPlayers(2);
        players.SetTurn(0);
        drawer.playerController = &players;
        for (int i = 0; i < 16; ++i) {
            balls[i].ID = i;
            balls[i].showInk = drawer.GetDrawLengthByInk(P::TrajectoryInk);
            balls[i].canCollideBall = balls[i].canCollideBoundary = true;
            balls[i].hitShapeId = -1;
        }
    }
    // The split switch is static and is altered by the chalk test, so it is reset even when a test
    // fails halfway.
    ~Drawer() override { P::SplitChalkCaCo = 0; }

    // Needs a player whose turn it is; the constructor sees to that with SetTurn(0).
    void Chalk(std::vector<ChalkType> chalks) { players.CurrentPlayer()->ActiveChalks = std::move(chalks); }

    TrajectoryManager drawer;
    PlayerController players;
    BallListener balls[16];
};

TEST_F(Drawer, MovementInk) {
    EXPECT_FLOAT_EQ(balls[0].showInk, 3.0f) << "0.01 x 300";
    // Shape id -2 marks a ball that nothing has touched yet, so its step of length 1 is not
    // charged. With -1 the same step below takes the ink from 3 to 2.
    balls[0].hitShapeId = -2;
    balls[0].frameMoveDistance = 1.0f;
    drawer.OnUpdateBall(balls[0], 1);
    EXPECT_FLOAT_EQ(balls[0].showInk, 3.0f) << "untouched since placed: free";

    balls[0].hitShapeId = -1;
    drawer.OnUpdateBall(balls[0], 1);
    EXPECT_FLOAT_EQ(balls[0].showInk, 2.0f);

    // Out of ink mid-step: stopped at the covered fraction, no further contacts.
    balls[0].showInk = 0.3f;
    // Ink 0.3 covers only part of a step of length 1, so the fraction is 0.3 / 1 = 0.3. Both
    // velocities are set beforehand to show that the drawer clears them.
    balls[0].v = float3{1.0f, 0.0f, 0.0f};
    balls[0].w = float3{0.0f, 5.0f, 0.0f};
    drawer.OnUpdateBall(balls[0], 7);
    EXPECT_EQ(drawer.inkShowFrames[0], 7);
    EXPECT_NEAR(drawer.inkLerp[0], 0.3f, 1e-6f);
    EXPECT_EQ(balls[0].v, float3{});
    EXPECT_EQ(balls[0].w, float3{});
    EXPECT_FALSE(balls[0].canCollideBall);
    EXPECT_FALSE(balls[0].canCollideBoundary);
    // The ball is still dry in frame 9, but the recorded frame must stay 7, since it marks where
    // the line ends.
    drawer.OnUpdateBall(balls[0], 9);
    EXPECT_EQ(drawer.inkShowFrames[0], 7) << "the first time only";

    // A ball that ran dry without moving is covered for the whole step (no 0/0).
    balls[1].showInk = 0.0f;
    balls[1].frameMoveDistance = 0.0f;
    drawer.OnUpdateBall(balls[1], 3);
    EXPECT_EQ(drawer.inkLerp[1], 1.0f);
}

// Each angle is clamped to the range from lo to hi before the costs are worked out, and NaN counts
// as lo. The struck ball's cost uses the mirrored angle lo + hi - clamped, so a contact that is
// cheap for one ball is dear for the other.
TEST_F(Drawer, CollisionCosts) {
    const float lo = P::TrajectoryCollideThetaMin * Deg2Rad;
    const float hi = P::TrajectoryCollideThetaMax * Deg2Rad;
    struct Case {
        float theta;   // degrees
        float clamped; // radians
    };
    const Case cases[] = {
        {0.0f, lo}, {45.0f, 45.0f * Deg2Rad}, {90.0f, hi}, {std::numeric_limits<float>::quiet_NaN(), lo}};
    for (const Case& c : cases) {
        balls[0].showInk = 3.0f;
        balls[1].showInk = 0.0f;
        drawer.CollideConsumeInk(balls[0], balls[1], c.theta, 2);
        // At 45 degrees the cost is 1 - 0.63 * 0.7854 = 0.505, which leaves the striking ball
        // about 2.495 of its 3.
        const float active = 1.0f - 0.63f * c.clamped;
        const float passive = 1.0f - 0.63f * (lo + hi - c.clamped);
        EXPECT_FLOAT_EQ(drawer.activeBallCost, active) << c.theta;
        EXPECT_FLOAT_EQ(drawer.passiveBallCost, passive) << c.theta;
        EXPECT_FLOAT_EQ(balls[0].showInk, 3.0f - active) << "cost x InkCollideConsume (1)";
        // The struck ball started with no ink, so the 3 in this sum is the striker's ink from
        // before its own cost was taken off.
        EXPECT_FLOAT_EQ(balls[1].showInk, 3.0f - passive) << "the struck ball takes over the ink";
    }
    // A collision never exhausts the ink: at least 0.1 is left.
    balls[0].showInk = 0.5f;
    drawer.CollideConsumeInk(balls[0], balls[1], 0.0f, 2);
    EXPECT_FLOAT_EQ(balls[0].showInk, 0.1f);
    // The frame stays -1, its value for a ball that has not run dry: the floor of 0.1 keeps a
    // collision from ending a line.
    EXPECT_EQ(drawer.inkShowFrames[0], -1);
}

TEST_F(Drawer, DeflectionAngleOfABallContact) {
    // Cue ball moving along x strikes ball 3, which leaves at 60 degrees.
    drawer.activeBallV = float3{2.0f, 0.0f, 0.0f};
    balls[3].v = float3{0.5f, 0.0f, 0.5f * std::sqrt(3.0f)};
    drawer.OnCollideBall(balls[0], balls[3], 4);
    EXPECT_NEAR(drawer.activeBallCost, 1.0f - 0.63f * 60.0f * Deg2Rad, 1e-5f);
    EXPECT_TRUE(drawer.firstHitBall);
    EXPECT_EQ(drawer.firstHitBallID, 3);
    EXPECT_EQ(drawer.hitCount[0], 1);
    EXPECT_EQ(drawer.hitCount[3], 1) << "the struck ball inherits the count";
    // Default limit of one contact: neither makes another.
    EXPECT_FALSE(balls[0].canCollideBall);
    EXPECT_FALSE(balls[0].canCollideBoundary);
    EXPECT_FALSE(balls[3].canCollideBall);
    EXPECT_FALSE(balls[3].canCollideBoundary);

    // Ball 3 now strikes ball 5, a later contact in the same run, and the first hit must not be
    // overwritten.
    drawer.OnCollideBall(balls[3], balls[5], 6);
    EXPECT_EQ(drawer.firstHitBallID, 3) << "the first struck ball of the run is kept";
}

// Each row gives the chalks, the split switch, the kind of first contact and the contact flags
// expected afterwards. Without chalk one contact uses up the limit and all flags go off; a chalk
// keeps one kind of contact open. While combo and carom are joined, either one lets both the cue
// ball and the struck ball hit another ball; when split, combo serves the struck ball and carom
// the cue ball.
TEST_F(Drawer, ChalkExtraHits) {
    struct Case {
        const char* name;
        std::vector<ChalkType> chalks;
        int split;
        bool cushionFirst;                             // the cue ball's first contact is a cushion, else ball 3
        bool cueBall, cueCushion, objBall, objCushion; // canCollide* after the first contact
    };
    const Case cases[] = {
        {"no chalk, ball", {}, 0, false, false, false, false, false},
        {"no chalk, cushion", {}, 0, true, false, false, false, false},
        {"kick chalk after a cushion", {ChalkType::KickChalk}, 0, true, true, false, false, false},
        {"kick chalk needs a cushion first", {ChalkType::KickChalk}, 0, false, false, false, false, false},
        {"bank chalk", {ChalkType::BankChalk}, 0, false, false, false, false, true},
        {"combo joined with carom", {ChalkType::ComboChalk}, 0, false, true, false, true, false},
        {"carom joined with combo", {ChalkType::CaromChalk}, 0, false, true, false, true, false},
        {"combo alone when split", {ChalkType::ComboChalk}, 1, false, false, false, true, false},
        {"carom alone when split", {ChalkType::CaromChalk}, 1, false, true, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        P::SplitChalkCaCo = c.split;
        drawer.ResetBeforePredic();
        Chalk(c.chalks);
        // The previous row may have switched these flags off, and the reset of the drawer does not
        // own the balls, so they are turned on again here.
        for (int id : {0, 3}) {
            balls[id].canCollideBall = balls[id].canCollideBoundary = true;
        }
        // After a cushion only the cue ball is involved, so the object ball's columns are not
        // checked in those rows.
        if (c.cushionFirst) {
            drawer.OnCollideBoundary(balls[0], 1);
        } else {
            drawer.OnCollideBall(balls[0], balls[3], 1);
            EXPECT_EQ(balls[3].canCollideBall, c.objBall);
            EXPECT_EQ(balls[3].canCollideBoundary, c.objCushion);
        }
        EXPECT_EQ(balls[0].canCollideBall, c.cueBall);
        EXPECT_EQ(balls[0].canCollideBoundary, c.cueCushion);
        EXPECT_TRUE(drawer.cueBallHitSomeThing);
    }
    // Without a player at the table no chalk applies.
    players.SetTurn(-1);
    drawer.ResetBeforePredic();
    balls[0].canCollideBall = true;
    drawer.OnCollideBoundary(balls[0], 1);
    EXPECT_FALSE(balls[0].canCollideBall);
}

TEST_F(Drawer, CushionContactsRaiseTheInkAndCount) {
    balls[0].showInk = 0.01f;
    // A corner contact lifts ink of 0.01 to the floor of 0.1 and counts as one hit.
    drawer.OnCollideCorner(balls[0], 1);
    EXPECT_FLOAT_EQ(balls[0].showInk, 0.1f);
    EXPECT_EQ(drawer.hitCount[0], 1);
    // The limits are static, so the new value of 3 is set before Init and the reset, and the run
    // starts with it.
    P::TrajectoryHitBoardCount.fill(3.0f);
    drawer.Init(16);
    drawer.ResetBeforePredic();
    balls[0].canCollideBoundary = true;
    // Contact with the inner boundary counts like any other cushion: it is the first of three, and
    // the third turns further cushion contacts off.
    drawer.OnCollideInBoundary(balls[0], 1);
    drawer.OnCollideBoundary(balls[0], 2);
    EXPECT_TRUE(balls[0].canCollideBoundary) << "two of three";
    drawer.OnCollideBoundary(balls[0], 3);
    EXPECT_FALSE(balls[0].canCollideBoundary);
    // Puts back the limit of one contact that the other tests rely on.
    P::TrajectoryHitBoardCount.fill(1.0f);
}

// A record of a cue ball moving along x that strikes ball 3 in frame 2.
class DrawerLines : public Drawer {
protected:
    // Builds five frames by hand. The cue ball is at x = 0 and 0.2, then stays at 0.45 from frame
    // 2 on. Ball 3 waits at 0.5 and moves to 0.7, 0.9 and 1.1 in frames 2 to 4.
    void Record(bool wrongTarget) {
        // The flag is captured by value because the drawer keeps the function after this call
        // returns.
        drawer.FindException = [wrongTarget](int id) { return wrongTarget && id == 3; };
        auto& cue = *sim.ballsListener[0];
        auto& obj = *sim.ballsListener[3];
        sim.NotInHoleBallsList = {&cue, &obj};
        obj.PhysicsPosition = float3{0.5f, 0.0f, 0.0f};
        auto& prediction = sim.GetPrediction();
        for (int f = 0; f < 5; ++f) {
            // Moves the start of the event range past the previous frame's events and empties the
            // count, so that an event added now belongs to this frame alone.
            sim.predictionEventIndex += sim.predictionEventCountPerT;
            sim.predictionEventCountPerT = 0;
            const bool after = f >= 2;
            cue.PhysicsPosition = float3{after ? 0.45f : 0.2f * static_cast<float>(f), 0.0f, 0.0f};
            // The velocity turns from x to z at the contact, giving the cue ball's line a bend to
            // split at.
            cue.v = after ? float3{0.0f, 0.0f, 0.5f} : float3{2.0f, 0.0f, 0.0f};
            if (after) {
                obj.PhysicsPosition = float3{0.5f + 0.2f * static_cast<float>(f - 1), 0.0f, 0.0f};
                obj.v = float3{2.0f, 0.0f, 0.0f};
            }
            if (f == 2) {
                sim.AddPredictionEvent(0, BallEventType::BallHitBall, 3, 0.0f, &cue, &obj);
            }
            // Stored after the positions, velocities and event of the frame are set, since the
            // result is taken from them.
            prediction.AddResults(f, sim.NotInHoleBallsList, sim.events);
        }
        drawer.ResetBeforePredic();
        drawer.ShowPrediction(prediction);
    }
    PhysicsPrediction::PhysicsPredictionBase sim;
};

TEST_F(DrawerLines, LinesSplitAtTheContact) {
    Record(false);
    ASSERT_EQ(drawer.ballCheckerPositions.size(), 1u);
    // The marker sits at the cue ball's position in the contact frame, x = 0.45, not at the struck
    // ball.
    EXPECT_EQ(drawer.ballCheckerPositions[0], (float3{0.45f, 0.0f, 0.0f}));
    ASSERT_EQ(drawer.trajectoryPositions[0].size(), 2u) << "to the contact, and on from it";
    EXPECT_EQ(drawer.trajectoryPositions[0][0].front(), float3{});
    // The first line must end exactly on the marker, or a gap would show between them.
    EXPECT_EQ(drawer.trajectoryPositions[0][0].back(), drawer.ballCheckerPositions[0]);
    ASSERT_EQ(drawer.trajectoryPositions[3].size(), 1u);
    EXPECT_GE(drawer.trajectoryPositions[3][0].size(), 2u);
    EXPECT_EQ(drawer.showTrajectoryBallIds, (std::vector<int>{0, 3}));
    EXPECT_FALSE(drawer.findException);
    EXPECT_TRUE(drawer.needRefreshTrajectory);
}

// With ball 3 reported as a wrong target, the same record yields only the cue ball's path up to
// the contact: no line on from it and none for ball 3.
TEST_F(DrawerLines, AWrongFirstTargetEndsTheLinesAtTheContact) {
    Record(true);
    EXPECT_TRUE(drawer.findException);
    ASSERT_EQ(drawer.ballCheckerPositions.size(), 1u);
    ASSERT_EQ(drawer.trajectoryPositions[0].size(), 1u) << "only the cue ball's path to the contact";
    EXPECT_EQ(drawer.trajectoryPositions[0][0].back(), drawer.ballCheckerPositions[0]);
    EXPECT_TRUE(drawer.trajectoryPositions[3].empty());
}

// One frame gives a single point and no segment to draw, so the drawer must return without asking
// for a refresh.
TEST_F(DrawerLines, FewerThanTwoFramesDrawNothing) {
    sim.GetPrediction().AddResults(0, sim.NotInHoleBallsList, sim.events);
    drawer.ShowPrediction(sim.GetPrediction());
    EXPECT_FALSE(drawer.needRefreshTrajectory);
    EXPECT_TRUE(drawer.trajectoryPositions[0].empty());
}

} // namespace
