// The opponent's table geometry on the built-in table (pocket 0 the corner at
// (+x, -z), 1 the side pocket at (0, -z), 4 the one at (0, +z)).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "physics/BallListener.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/PocketListener.h"
#include "physics/table/TableDataController.h"
#include "scenes/AiTable.h"

using Engine::float2;
using Engine::float3;
using Voru::App::AiTable;
using Voru::Core::Physics::BallListener;
using P = Voru::Core::Physics::PhysicsStaticParams;

namespace {

class Geometry : public ::testing::Test {
protected:
    Geometry() {
        table.Place({{0, {0.0f, 0.0f, 0.0f}}}, false);
        player = table.MakePlayer(Voru::App::DefaultRow(), {});
        player->InitTableEdges();
    }

    // A ball list of our own: index = position in the list.
    std::vector<BallListener*> Balls(const std::vector<std::pair<int, float3>>& layout) {
        std::vector<BallListener*> list;
        for (const auto& [id, pos] : layout) {
            auto b = std::make_unique<BallListener>();
            b->ID = id;
            b->Number = id;
            b->PhysicsPosition = pos;
            list.push_back(b.get());
            owned.push_back(std::move(b));
        }
        return list;
    }
    const Voru::Core::Physics::PocketListener& Pocket(int id) const {
        return table.scene.Table().PocketListeners[static_cast<size_t>(id)];
    }

    AiTable table{VORU_CONTENT_DIR};
    std::unique_ptr<AiTable::Player> player;
    std::vector<std::unique_ptr<BallListener>> owned;
};

} // namespace

TEST_F(Geometry, OutsideTestOfTheBedPolygon) {
    ASSERT_EQ(player->TableVertexes.size(), 24u);
    EXPECT_FALSE(player->CheckOutOfWalls({0.0f, 0.0f, 0.0f}));
    EXPECT_FALSE(player->CheckOutOfWalls({1.1f, 0.0f, 0.55f}));
    EXPECT_TRUE(player->CheckOutOfWalls({2.0f, 0.0f, 0.0f}));
    EXPECT_TRUE(player->CheckOutOfWalls({0.0f, 0.0f, -0.7f}));
    // On a vertex: outside (no angle is defined there).
    const float2 v = player->TableVertexes[3];
    EXPECT_TRUE(player->CheckOutOfWalls({v.x, 0.0f, v.y}));
    // No polygon yet: every point is outside.
    AiTable other{VORU_CONTENT_DIR};
    other.Rack();
    auto fresh = other.MakePlayer(Voru::App::DefaultRow(), {});
    EXPECT_TRUE(fresh->CheckOutOfWalls({0.0f, 0.0f, 0.0f}));
}

TEST_F(Geometry, SegmentAndRayTests) {
    const float3 p1{0.0f, 0.0f, 0.0f};
    const float3 p2{0.5f, 0.0f, 0.0f};
    struct Case {
        float3 ball;
        bool segment;
        bool ray;
    };
    const std::vector<Case> cases = {
        {{0.25f, 0.0f, 0.05f}, true, true},   // beside the path
        {{0.25f, 0.0f, 0.07f}, false, false}, // more than a diameter off it
        {{0.54f, 0.0f, 0.03f}, true, true},   // just behind p2, touching a ball placed there
        {{0.55f, 0.0f, 0.05f}, false, true},  // behind p2, off it: only the ray (no end) sees it
        {{0.9f, 0.0f, 0.0f}, false, true},    // far ahead on the line
        {{-0.1f, 0.0f, 0.0f}, false, false},  // behind p1
    };
    for (const Case& c : cases) {
        const auto list = Balls({{0, p1}, {5, c.ball}});
        EXPECT_EQ(player->FindAnyBallInRect(p1, p2, -1, list), c.segment) << c.ball.x << "," << c.ball.z;
        EXPECT_EQ(player->FindAnyBallInRect2(p1, p2, -1, list), c.ray) << c.ball.x << "," << c.ball.z;
        // The banned ball, the cue ball and list index 0 never block.
        EXPECT_FALSE(player->FindAnyBallInRect(p1, p2, 5, list));
        EXPECT_FALSE(player->FindAnyBallInRectWithout2Ball(p1, p2, 3, 5, list));
        EXPECT_FALSE(player->FindAnyBallInRect(p1, p2, -1, Balls({{5, c.ball}})));
        EXPECT_FALSE(player->FindAnyBallInRect2(p1, p2, -1, Balls({{3, p1}, {0, c.ball}})));
    }
    // A path of no length: a ball touching its end still blocks, one further off does not.
    EXPECT_TRUE(player->FindAnyBallInRect(p2, p2, -1, Balls({{0, p1}, {5, {0.55f, 0.0f, 0.0f}}})));
    EXPECT_FALSE(player->FindAnyBallInRect(p2, p2, -1, Balls({{0, p1}, {5, {0.6f, 0.0f, 0.0f}}})));
}

TEST_F(Geometry, PotFromTheCuePosition) {
    const float3 A = Pocket(0).P24CenterPoint3;
    const float3 dir = Engine::normalizesafe(float3{-1.0f, 0.0f, 1.0f});
    const float3 ball = A + dir * 0.4f;
    const auto list = Balls({{0, ball + dir * 0.3f}, {9, ball}});
    float score = 0.0f;
    float3 target;
    // Straight in: the cosine of the cut is 1, the contact point one diameter before the ball.
    ASSERT_TRUE(player->CalculateShotScore(*list[1], Pocket(0), list, list[0]->PhysicsPosition, score, target));
    EXPECT_NEAR(score, 1.0f, 1e-5f);
    EXPECT_NEAR(Engine::length(target - ball), 2.0f * P::BallRadius, 1e-5f);
    // From the pocket side of the ball: refused.
    EXPECT_FALSE(player->CalculateShotScore(*list[1], Pocket(0), list, ball - dir * 0.2f, score, target));
    EXPECT_EQ(score, 0.0f);
    // The cue ball itself and a ball off the table never score.
    EXPECT_FALSE(player->CalculateShotScore(*list[0], Pocket(0), list, ball, score, target));
    list[1]->ballIsOut = true;
    EXPECT_FALSE(player->CalculateShotScore(*list[1], Pocket(0), list, list[0]->PhysicsPosition, score, target));
    list[1]->ballIsOut = false;
    // A ball on the way to the pocket blocks.
    const auto blocked = Balls({{0, ball + dir * 0.3f}, {9, ball}, {3, A + dir * 0.2f}});
    EXPECT_FALSE(
        player->CalculateShotScore(*blocked[1], Pocket(0), blocked, blocked[0]->PhysicsPosition, score, target));

    // Past the mouth line already: 0.5 with the aim point as target, from any side.
    const auto inMouth = Balls({{0, {0.0f, 0.0f, 0.0f}}, {9, {1.13f, 0.0f, -0.58f}}});
    bool inPocket = false;
    ASSERT_TRUE(player->BalltoPocket(*inMouth[1], Pocket(0), inMouth, target, inPocket));
    EXPECT_TRUE(inPocket);
    EXPECT_EQ(target, A);
    ASSERT_TRUE(player->CalculateShotScore(*inMouth[1], Pocket(0), inMouth, {1.0f, 0.0f, -0.58f}, score, target));
    EXPECT_EQ(score, 0.5f);
}

TEST_F(Geometry, SidePocketJawRefusesShallowLines) {
    float3 target;
    bool inPocket = false;
    // Along the cushion into a side pocket the jaw point is within a radius of the line.
    for (int pocket : {1, 4}) {
        const float z = pocket == 1 ? -0.55f : 0.55f;
        const auto shallow = Balls({{0, {-0.8f, 0.0f, 0.0f}}, {9, {-0.4f, 0.0f, z}}});
        EXPECT_FALSE(player->BalltoPocket(*shallow[1], Pocket(pocket), shallow, target, inPocket)) << pocket;
        const auto square = Balls({{0, {0.0f, 0.0f, 0.0f}}, {9, {0.0f, 0.0f, z * 0.5f}}});
        EXPECT_TRUE(player->BalltoPocket(*square[1], Pocket(pocket), square, target, inPocket)) << pocket;
    }
    // A corner pocket has no jaw test: the same kind of line along the long cushion is fine.
    const auto corner = Balls({{0, {0.0f, 0.0f, 0.0f}}, {9, {0.6f, 0.0f, -0.53f}}});
    EXPECT_TRUE(player->BalltoPocket(*corner[1], Pocket(0), corner, target, inPocket));
}

TEST_F(Geometry, DirectHitWindow) {
    const float Eps = 1e-6f;
    const float3 cue{0.0f, 0.0f, 0.0f};
    const float3 target{0.5f, 0.0f, 0.0f};
    // Not led by the cue ball: empty.
    EXPECT_EQ(player->CanHitBall(*Balls({{3, cue}, {9, target}})[1], Balls({{3, cue}, {9, target}})),
              (float2{1.0f, -1.0f}));
    // Nothing nearer: the full window shrunk by Eps on each side.
    const auto open = Balls({{0, cue}, {9, target}, {4, {-0.3f, 0.0f, 0.0f}}, {5, {0.9f, 0.0f, 0.0f}}});
    const float half = static_cast<float>(std::asin(static_cast<double>(2.0f * P::BallRadius / 0.5f)));
    const float2 w = player->CanHitBall(*open[1], open);
    EXPECT_FLOAT_EQ(w.x, -half + Eps);
    EXPECT_FLOAT_EQ(w.y, half - Eps);
    // A nearer ball on the +z side narrows the low end; one on the -z side the high end.
    const auto plusZ = Balls({{0, cue}, {9, target}, {4, {0.25f, 0.0f, 0.07f}}});
    const float2 wp = player->CanHitBall(*plusZ[1], plusZ);
    EXPECT_GT(wp.x, w.x);
    EXPECT_FLOAT_EQ(wp.y, w.y);
    const auto minusZ = Balls({{0, cue}, {9, target}, {4, {0.25f, 0.0f, -0.07f}}});
    const float2 wm = player->CanHitBall(*minusZ[1], minusZ);
    EXPECT_FLOAT_EQ(wm.x, w.x);
    EXPECT_LT(wm.y, w.y);
    // Blocked on the line: no window.
    const auto blocked = Balls({{0, cue}, {9, target}, {4, {0.25f, 0.0f, 0.0f}}});
    const float2 wb = player->CanHitBall(*blocked[1], blocked);
    EXPECT_FALSE(wb.x < wb.y);
    // Touching balls: the arcsine argument is clamped, the window stays a number.
    const auto touching = Balls({{0, cue}, {9, {0.05f, 0.0f, 0.0f}}});
    const float2 wt = player->CanHitBall(*touching[1], touching);
    EXPECT_FLOAT_EQ(wt.y, static_cast<float>(std::asin(1.0)) - Eps);
}

TEST_F(Geometry, PlacementTests) {
    table.Place({{0, {0.0f, 0.0f, 0.0f}}, {3, {0.3f, 0.0f, 0.0f}}}, false);
    EXPECT_FALSE(player->CheckPlaceCanPutABall({0.33f, 0.0f, 0.0f}));
    EXPECT_TRUE(player->CheckPlaceCanPutABall({0.3f + 2.0f * P::BallRadius + 1e-4f, 0.0f, 0.0f}));
    // Index 0 of the live list (the cue ball) is not a neighbour.
    EXPECT_TRUE(player->CheckPlaceCanPutABall({0.0f, 0.0f, 0.0f}));
    // The area by the break flag: behind the head string at the break, anywhere after.
    EXPECT_FALSE(player->CheckWhiteBallOutOutWalls({0.5f, 0.0f, 0.0f}));
    EXPECT_TRUE(player->CheckWhiteBallOutOutWalls({1.14f, 0.0f, 0.0f}));
    table.manager->gameState().tableIsOpened = true;
    EXPECT_TRUE(player->CheckWhiteBallOutOutWalls({0.5f, 0.0f, 0.0f}));
    EXPECT_FALSE(player->CheckWhiteBallOutOutWalls({-0.8f, 0.0f, 0.0f}));
    // The not-target segment test ignores the targets themselves.
    player->targetList = {table.manager->ballsListener[3].get()};
    EXPECT_FALSE(player->FindAnyNotTargetBallInRect({0.0f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.0f}));
    player->targetList.clear();
    EXPECT_TRUE(player->FindAnyNotTargetBallInRect({0.0f, 0.0f, 0.0f}, {0.6f, 0.0f, 0.0f}));
}
