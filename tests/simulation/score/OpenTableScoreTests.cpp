// The open-table score on hand-made leaves of the built-in table, read from a shot
// simulator as the break study reads it.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "physics/PhysicsStaticParams.h"
#include "rules/BaseGameLogic.h"
#include "scenes/BreakScene.h"
#include "scenes/GoldenShots.h"
#include "simulation/PhysicsPredictionBase.h"
#include "simulation/score/EightBallOpenTableScore.h"
#include "simulation/score/TableScoreMathTools.h"

using namespace Voru::App;
using Engine::float3;
using Voru::Core::Physics::BallListener;
using Voru::Core::Physics::PocketListener;
using Voru::Core::Score::EightBallOpenTableScore;
using Voru::Core::Score::TableScoreMathTools;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

// The score is handed a pointer to the scene's simulator and reads it on each call, so a test can
// change the table and ask again without another Init. scene is declared before score, so it is
// built first and outlives it.
class OpenTableScore : public ::testing::Test {
protected:
    OpenTableScore() : scene(Settings()) {
        scene.Rack();
        score.Init(&scene.Sim(), Pockets());
    }

    static SceneSettings Settings() {
        SceneSettings s;
        s.contentDir = VORU_CONTENT_DIR;
        return s;
    }
    std::span<const PocketListener> Pockets() const { return scene.Table().PocketListeners; }

    // The simulator's table after a shot: these balls in play at these positions.
    void Leave(const std::vector<std::pair<int, float3>>& balls) {
        // Edits the simulator's state in place without running a shot. The in-play list and each
        // ball's ballIsOut flag are changed together so that they agree.
        auto& sim = scene.Sim();
        sim.NotInHoleBallsList.clear();
        // Marking all balls out first keeps a ball from an earlier Leave from staying in play;
        // only the listed ones come back below.
        for (auto& b : sim.ballsListener) {
            b->ballIsOut = true;
        }
        for (const auto& [id, pos] : balls) {
            // The ball number doubles as the index, so it must be a valid position in
            // ballsListener. The in-play list then holds a pointer to the simulator's own ball,
            // not a copy.
            BallListener& b = *sim.ballsListener[static_cast<size_t>(id)];
            b.PhysicsPosition = pos;
            b.ballIsOut = false;
            sim.NotInHoleBallsList.push_back(&b);
        }
        // Clears the records of absent balls too: a ball left out of the list is off the table,
        // yet does not count as pocketed.
        for (auto& state : sim.gameLogic->BallsState) {
            state.InPocket = -1;
        }
        // A foul reason left from before would make EvaluateScore return 0 whatever the layout.
        sim.gameState().foulReason = 0;
    }
    BallListener& Ball(int id) { return *scene.Sim().ballsListener[static_cast<size_t>(id)]; }

    BreakScene scene;
    EightBallOpenTableScore score;
};

// Keeps the order of the input, so comparing the result with a list checks the order as well as
// the members.
std::vector<int> Ids(const std::vector<BallListener*>& balls) {
    std::vector<int> out;
    for (const auto* b : balls) {
        out.push_back(b->ID);
    }
    return out;
}

TEST_F(OpenTableScore, TableSizeIsTheLargestDistanceBetweenPocketsAndNeverShrinks) {
    const float diagonal = Engine::distance(Pockets()[2].HoleCenter, Pockets()[5].HoleCenter);
    EXPECT_FLOAT_EQ(score.TableSize(), diagonal);
    // Pockets 0 and 1 alone cannot lie farther apart than the diagonal, so a size taken afresh
    // from them would not match; the second Init has to keep the larger value.
    score.Init(&scene.Sim(), Pockets().subspan(0, 2));
    EXPECT_FLOAT_EQ(score.TableSize(), diagonal);
}

TEST_F(OpenTableScore, TargetBallsOfAGroup) {
    Leave({{0, float3{}},
           {1, float3{0.3f, 0.0f, 0.0f}},
           {3, float3{0.5f, 0.0f, 0.2f}},
           {8, float3{-0.3f, 0.0f, 0.0f}},
           {12, float3{0.3f, 0.0f, 0.3f}}});
    // Ball 3 is still in the in-play list with ballIsOut false, so only this record can keep it
    // out of the solids.
    scene.Sim().gameLogic->BallsState[3].InPocket = 2; // its record says pocketed
    EXPECT_EQ(Ids(score.GetTargetBall(true)), (std::vector<int>{1}));
    EXPECT_EQ(Ids(score.GetTargetBall(false)), (std::vector<int>{12}));
    Leave({{0, float3{}}, {8, float3{-0.3f, 0.0f, 0.0f}}, {12, float3{0.3f, 0.0f, 0.3f}}});
    EXPECT_EQ(Ids(score.GetTargetBall(true)), (std::vector<int>{8})) << "no solid left: the black alone";
}

TEST_F(OpenTableScore, CueBallToTarget) {
    // Only pocket 0 counts, so one pocket's share is read directly.
    EightBallOpenTableScore one;
    one.Init(&scene.Sim(), Pockets().subspan(0, 1));
    const float3 m = EightBallOpenTableScore::AimPoint(Pockets()[0]);
    const float3 ball{0.6f, 0.0f, -0.2f};
    // Extends the line from the aim point through the ball by 0.3, which puts cue ball, target and
    // pocket in one line.
    const float3 behind = ball + Engine::normalizesafe(ball - m) * 0.3f;

    Leave({{0, behind}, {1, ball}});
    EXPECT_NEAR(one.EvaluateWhiteBallToSingleTargetBall(Ball(1)), 1.0f, 1e-3f) << "straight behind: cut angle 0";

    // A right-angle cut adds nothing; 45 degrees adds half.
    const float3 toPocket = Engine::normalizesafe(m - ball);
    // The pocket direction turned a quarter in the x-z plane: the dot product is (-z)(x) + (x)(z)
    // = 0.
    const float3 side{-toPocket.z, 0.0f, toPocket.x};
    Leave({{0, ball + side * 0.3f}, {1, ball}});
    EXPECT_NEAR(one.EvaluateWhiteBallToSingleTargetBall(Ball(1)), 0.0f, 1e-4f);
    // The cue ball sits equally far back and aside, so its path to the ball makes 45 degrees with
    // the path to the pocket. The share falls linearly with the angle, 1 - 45/90 = 0.5; a cosine
    // would give about 0.71.
    Leave({{0, ball + Engine::normalizesafe(side - toPocket) * 0.3f}, {1, ball}});
    EXPECT_NEAR(one.EvaluateWhiteBallToSingleTargetBall(Ball(1)), 0.5f, 1e-4f);

    // A ball exactly between them blocks the shot.
    Leave({{0, behind}, {1, ball}, {2, (behind + ball) * 0.5f}});
    // Compared exactly, because a blocked shot counts for nothing at all rather than for a small
    // remainder.
    EXPECT_EQ(one.EvaluateWhiteBallToSingleTargetBall(Ball(1)), 0.0f);
    Leave({{0, behind}, {1, ball}, {2, (behind + ball) * 0.5f + side * (4.0f * P::BallRadius)}});
    EXPECT_NEAR(one.EvaluateWhiteBallToSingleTargetBall(Ball(1)), 1.0f, 1e-3f) << "two ball widths aside it does not";
}

TEST_F(OpenTableScore, BallToPocket) {
    const PocketListener& pocket = Pockets()[0];
    const float3 m = EightBallOpenTableScore::AimPoint(pocket);
    const float3 dir = Engine::normalizesafe(EightBallOpenTableScore::GetPocketDirection(pocket));
    // The mouth direction points onto the table.
    EXPECT_LT(Engine::dot(dir, m), 0.0f);

    Leave({{0, float3{-0.5f, 0.0f, 0.0f}}, {1, m + dir * 0.001f}});
    EXPECT_NEAR(score.EvaluateSingleBallToSinglePocket(Ball(1), scene.Sim().NotInHoleBallsList, pocket), 1.0f, 1e-3f)
        << "in the mouth: 1 whatever the angle";

    // The extra 0.1 takes the ball just past one full table size from the aim point, where the
    // value must be exactly 0 and not negative.
    Leave({{0, float3{-0.5f, 0.0f, 0.0f}}, {1, m - dir * (score.TableSize() + 0.1f)}});
    EXPECT_EQ(score.EvaluateSingleBallToSinglePocket(Ball(1), scene.Sim().NotInHoleBallsList, pocket), 0.0f)
        << "a table size away, behind the mouth";

    // Half the table size straight out of the mouth: no angle penalty at all.
    const float3 front = m + dir * 0.5f;
    Leave({{0, float3{-0.5f, 0.0f, 0.0f}}, {1, front}});
    EXPECT_NEAR(score.EvaluateSingleBallToSinglePocket(Ball(1), scene.Sim().NotInHoleBallsList, pocket), 1.0f, 1e-4f);
    // Ball 2 stands at 0.25, midway between the aim point and ball 1 at 0.5, so the layout that
    // just scored 1 now scores 0.
    Leave({{0, float3{-0.5f, 0.0f, 0.0f}}, {1, front}, {2, m + dir * 0.25f}});
    EXPECT_EQ(score.EvaluateSingleBallToSinglePocket(Ball(1), scene.Sim().NotInHoleBallsList, pocket), 0.0f)
        << "a ball on the path";

    // A group of one ball: (its pocket sum + 1) over (pockets + 1).
    Leave({{0, float3{-0.5f, 0.0f, 0.0f}}, {1, front}});
    // The 7 is six pockets plus one. A pocket sum of 2.5 would give 3.5 / 7 = 0.5, and a full 6
    // gives 7 / 7, so one ball cannot exceed 1.
    EXPECT_FLOAT_EQ(score.EvaluateAllTargetBallToPocket(true),
                    (score.EvaluateSingeBallToAllPocket(Ball(1)) + 1.0f) / 7.0f);
}

TEST_F(OpenTableScore, EvaluateScore) {
    Leave({{0, float3{-0.5f, 0.0f, 0.0f}},
           {1, float3{0.6f, 0.0f, -0.2f}},
           {8, float3{0.0f, 0.0f, 0.3f}},
           {10, float3{0.5f, 0.0f, 0.3f}}});
    auto& states = scene.Sim().gameLogic->BallsState;
    states[0].InPocket = 1; // the cue ball and the black never count
    states[8].InPocket = 2;
    auto result = score.EvaluateScore();
    EXPECT_FALSE(result.HasFoul);
    EXPECT_FALSE(result.HasBallInPocket);
    EXPECT_EQ(result.BallInPocketCount, 0);
    // The four parts are read separately, for solids (true) and stripes (false), and then put
    // together by hand to check the combined result.
    const float ws = score.EvaluateWhiteBallToTargetBall(true);
    const float wt = score.EvaluateWhiteBallToTargetBall(false);
    const float ps = score.EvaluateAllTargetBallToPocket(true);
    const float pt = score.EvaluateAllTargetBallToPocket(false);
    // The cast drops the fraction: 0.123456 becomes 12345. The expected values therefore repeat
    // the float operations step by step, as a different rounding could shift the integer by one.
    EXPECT_EQ(result.ScoreWhite2BallSolid, static_cast<int>(ws * 100000.0f));
    EXPECT_EQ(result.ScoreBall2PocketStripe, static_cast<int>(pt * 100000.0f));
    EXPECT_EQ(result.ScoreWhite2Ball, static_cast<int>((ws + wt) / 2.0f * 100000.0f));
    // Each part is averaged over both groups and weighs half. With ws 0.8, wt 0.4, ps 0.6 and pt
    // 0.2 this is (0.6 * 0.5 + 0.4 * 0.5) * 100000, about 50000.
    EXPECT_EQ(result.Score, static_cast<int>(((ws + wt) / 2.0f * 0.5f + (ps + pt) / 2.0f * 0.5f) * 100000.0f / 1.0f));
    EXPECT_GT(result.Score, 0);

    // Ball 10 is still in the in-play list, so the count goes by the records alone. Pocket 0 is a
    // real pocket and counts, unlike -1; with the cue ball and the black ignored, the four records
    // give 2.
    states[10].InPocket = 4;
    states[3].InPocket = 0;
    result = score.EvaluateScore();
    EXPECT_TRUE(result.HasBallInPocket);
    EXPECT_EQ(result.BallInPocketCount, 2);

    // The records of balls 10 and 3 are still set, so this also shows that a foul suppresses the
    // report of pocketed balls.
    scene.Sim().gameState().foulReason = 10;
    result = score.EvaluateScore();
    EXPECT_TRUE(result.HasFoul);
    EXPECT_EQ(result.Score, 0);
    EXPECT_EQ(result.ScoreBall2Pocket, 0);
    EXPECT_FALSE(result.HasBallInPocket);
}

TEST_F(OpenTableScore, AfterASimulatedBreak) {
    auto& sim = scene.Sim();
    // Asserted rather than expected, since the checks below mean nothing if the shot did not run.
    ASSERT_TRUE(sim.RunShot(3800.0f, 0.0f, 0.0f, 0.0f, CueVector(scene.Table().HeadSpot, scene.Table().FootSpot), 0.0f,
                            true, 7));
    const auto first = score.EvaluateScore();
    // Whether this break fouls is not fixed here; the result only has to agree with the
    // simulator's own state.
    EXPECT_EQ(first.HasFoul, sim.gameState().foulReason > 0);
    EXPECT_GE(first.Score, 0);
    // 100000 stands for a combined value of 1, the upper end of the scale.
    EXPECT_LE(first.Score, 100000);
    EXPECT_EQ(score.EvaluateScore(), first) << "reading the table changes nothing";
}

TEST(TableScoreMathTools, BandAndRectangle) {
    const float3 a{0.0f, 0.0f, 0.0f};
    const float3 b{1.0f, 0.0f, 0.0f};
    struct Case {
        float3 p;
        bool inside;
    };
    // With a half-width of 0.1, z = 0.1 lies on the edge and is inside while 0.11 is not. Along
    // the segment, x = 0 and x = 1 are inside, but -0.01 and 1.01 are past the ends.
    const Case cases[] = {
        {{0.5f, 0.0f, 0.0f}, true},   {{0.5f, 0.0f, 0.1f}, true},    {{0.5f, 0.0f, -0.1f}, true},
        {{0.5f, 0.0f, 0.11f}, false}, {{-0.01f, 0.0f, 0.0f}, false}, {{1.01f, 0.0f, 0.0f}, false},
        {{0.0f, 0.0f, 0.05f}, true},  {{1.0f, 5.0f, 0.0f}, true}, // y is ignored
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TableScoreMathTools::IsBallInLine(a, b, c.p, 0.1f), c.inside) << c.p.x << "," << c.p.z;
        EXPECT_EQ(TableScoreMathTools::IsBallInLine(b, a, c.p, 0.1f), c.inside) << "either direction";
    }
    // Fixes the sign convention: the x axis followed by the z axis gives +1.
    EXPECT_EQ(TableScoreMathTools::CrossV2(float3{1.0f, 0.0f, 0.0f}, float3{0.0f, 0.0f, 1.0f}), 1.0f);
}

} // namespace
