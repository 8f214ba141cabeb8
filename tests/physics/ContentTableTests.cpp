// The shipped layout and parameter set are the fixture of every later physics, rules
// and opponent test: these checks pin what the later code builds in about them.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"

using namespace Voru::Core::Physics;
using Engine::float2;
using Engine::float3;
using P = PhysicsStaticParams;

namespace {

std::string ReadContent(const char* name) {
    std::ifstream in(std::string(VORU_CONTENT_DIR) + "/" + name, std::ios::binary);
    EXPECT_TRUE(in) << name;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

class ContentTable : public ::testing::Test {
protected:
    TableData data;
    TableDataController table;
    void SetUp() override {
        P::ResetToDefaults();
        TableConfig config = TableConfig::Parse(ReadContent("TableConfig.json"));
        ASSERT_EQ(config.TableDatas.size(), 1u);
        data = config.TableDatas[0];
        table.InitTable(data, 0.0f, 0.0f, 1.0f, 1.0f);
    }
};

// The opponent's kick-shot lines are the lines of ball centres touching the cushions.
constexpr float kAimX = 1.120525f;
constexpr float kAimZ = 0.5683575f;

TEST_F(ContentTable, SixPocketsInTableOrder) {
    ASSERT_EQ(data.Pockets.size(), 6u);
    const int side[] = {0, 1, 0, 0, 1, 0};
    // Corner, side, corner along -z from +x to -x, then corner, side, corner along +z.
    const float sx[] = {1, 0, -1, -1, 0, 1};
    const float sz[] = {-1, -1, -1, 1, 1, 1};
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(data.Pockets[i].IsSidePocket, side[i]) << i;
        float3 c = table.PocketListeners[i].HoleCenter;
        EXPECT_EQ(Engine::sign(c.x), sx[i]) << i;
        EXPECT_EQ(Engine::sign(c.z), sz[i]) << i;
        EXPECT_EQ(c.y, 0.0f);
        EXPECT_EQ(data.Pockets[i].AdjacentEdges,
                  (std::vector<int>{static_cast<int>((i + 5) % 6), static_cast<int>(i)}));
    }
    EXPECT_EQ(table.BoardListeners.size(), 6u);
    EXPECT_EQ(table.CornerListeners.size(), 12u);
}

TEST_F(ContentTable, CushionNosesSitOneRadiusOutsideTheAimLines) {
    const float R = P::BallRadius;
    // The long straight segment of each side is its cushion nose.
    const float expected[] = {-(kAimZ + R), -(kAimX + R), kAimZ + R, kAimX + R};
    const int sides[] = {0, 2, 3, 5};
    for (int k = 0; k < 4; ++k) {
        const BoardListener& s = table.BoardListeners[sides[k]];
        const Board* longest = nullptr;
        for (const Board& b : s.Boards) {
            if (!longest || Engine::lengthsq(b.P2 - b.P1) > Engine::lengthsq(longest->P2 - longest->P1)) {
                longest = &b;
            }
        }
        ASSERT_NE(longest, nullptr);
        const bool alongX = sides[k] == 0 || sides[k] == 3;
        const float coord = alongX ? longest->P1.y : longest->P1.x;
        EXPECT_NEAR(coord, expected[k], 1e-6f) << "side " << sides[k];
        EXPECT_EQ(alongX ? longest->P2.y : longest->P2.x, coord);
    }
    // Side 1 (between pockets 1 and 2) lies on the same long cushion as side 0.
    EXPECT_NEAR(table.BoardListeners[1].Boards[1].P1.y, -(kAimZ + R), 1e-6f);
}

TEST_F(ContentTable, EverySegmentFacesThePlayingSide) {
    // The cushion test takes a ball approaching a segment P1 -> P2 when
    // cross(P2 - P1, v) <= 0: its playing side is the left of P2 - P1. Just left of
    // every segment is the playing surface (with the pocket mouths), just right is not.
    for (const BoardListener& s : table.BoardListeners) {
        for (const Board& b : s.Boards) {
            float2 d = Engine::normalizesafe(b.P2 - b.P1);
            float2 left{-d.y, d.x};
            float2 mid = (b.P1 + b.P2) * 0.5f;
            float2 in = mid + left * 0.002f;
            float2 out = mid - left * 0.002f;
            EXPECT_TRUE(MathHelper::PointInSpace(table, {in.x, 0, in.y}, AreaEnum::PhysicsTableArea)) << s.id;
            EXPECT_FALSE(MathHelper::PointInSpace(table, {out.x, 0, out.y}, AreaEnum::PhysicsTableArea)) << s.id;
        }
    }
    // Sides 2 and 5 (the short cushions) have no boundary corners: one straight segment.
    EXPECT_EQ(table.BoardListeners[2].Boards.size(), 1u);
    EXPECT_EQ(table.BoardListeners[5].Boards.size(), 1u);
}

TEST_F(ContentTable, MouthLinesSeparateTableFromHole) {
    // The pocket test counts a ball as in once (pos.z - p1.y)(pos.x - p3.x) -
    // (pos.z - p3.y)(pos.x - p1.x) > 0 for the listener's P1 and P3.
    auto crossed = [](const PocketListener& p, float3 pos) {
        return (pos.z - p.P1.y) * (pos.x - p.P3.x) - (pos.z - p.P3.y) * (pos.x - p.P1.x) > 0.0f;
    };
    const float R = P::BallRadius;
    for (const PocketListener& p : table.PocketListeners) {
        EXPECT_FALSE(crossed(p, {0, 0, 0})) << p.id;
        EXPECT_TRUE(crossed(p, p.HoleCenter + (p.HoleCenter - float3{p.P24CenterPoint3}) * 2.0f)) << p.id;
        // A ball resting against a cushion nose next to the pocket is not in the hole.
        float3 onRail{p.HoleCenter.x == 0.0f ? 0.0f : Engine::sign(p.HoleCenter.x) * (kAimX - 0.2f), 0.0f,
                      Engine::sign(p.HoleCenter.z) * kAimZ};
        EXPECT_GT(Engine::length(onRail - p.HoleCenter), p.HoleRadius) << p.id;
        EXPECT_GT(p.HoleRadius, R);
    }
}

TEST_F(ContentTable, SpotsAreasAndSafeArea) {
    EXPECT_LT(table.HeadSpot.x, 0.0f);
    EXPECT_GT(table.FootSpot.x, 0.0f);
    EXPECT_EQ(table.HeadSpot.z, 0.0f);
    EXPECT_EQ(table.FootSpot.z, 0.0f);
    ASSERT_TRUE(data.RootPos);
    EXPECT_EQ(data.RootPos->x, 0.0);
    EXPECT_EQ(data.RootPos->y, 0.0);
    EXPECT_EQ(data.RootPos->z, 0.0);
    EXPECT_TRUE(MathHelper::CircleInSpace(table, table.HeadSpot, AreaEnum::FirstMoveArea));
    EXPECT_TRUE(MathHelper::CircleInSpace(table, table.HeadSpot, AreaEnum::PermittedArea));
    EXPECT_FALSE(MathHelper::CircleInSpace(table, table.FootSpot, AreaEnum::FirstMoveArea));
    EXPECT_TRUE(MathHelper::CircleInSpace(table, table.FootSpot, AreaEnum::PermittedArea));
    // A ball centre on the head string is allowed after the head-string fix.
    EXPECT_TRUE(MathHelper::CircleInSpace(table, {table.HeadSpot.x - 0.001f, 0, 0.2f}, AreaEnum::FirstMoveArea));
    // The ball-centre rectangle of the aim lines lies on the table.
    for (float3 p : {float3{kAimX - 0.2f, 0, kAimZ}, float3{-kAimX + 0.2f, 0, -kAimZ}, float3{0.3f, 0, kAimZ}}) {
        EXPECT_TRUE(MathHelper::PointInSpace(table, p, AreaEnum::PhysicsTableArea));
        EXPECT_TRUE(MathHelper::PointInSpace(table, p, AreaEnum::TableArea));
    }
    EXPECT_TRUE(table.needCheckSafeArea);
    EXPECT_FALSE(table.needCalculateArea);
    ASSERT_TRUE(table.PhysicsSafeArea.isAreaValid);
    int pocket = 0;
    std::array<int, 2> sides{};
    EXPECT_TRUE(table.PhysicsSafeArea.IsPointInSafeArea(table.HeadSpot, pocket, sides));
    EXPECT_FALSE(table.PhysicsSafeArea.IsPointInSafeArea({kAimX, 0, 0}, pocket, sides));
    EXPECT_EQ(sides[0], 5); // the +x short cushion is side 5
}

// The inner box of the safe area gives the full test's answer and last-test fields: over
// a grid across the whole bed and beyond, and on the box's own edges and one float
// beyond them.
TEST_F(ContentTable, TheSafeAreasInnerBoxAnswersAsTheFullTest) {
    PhysicsSafeArea& area = table.PhysicsSafeArea;
    ASSERT_TRUE(area.hasInnerBox);
    const Engine::float4 box = area.innerBox;
    EXPECT_GT(box.z - box.x, 1.0f) << "the box covers most of the bed";
    EXPECT_GT(box.w - box.y, 0.4f);
    std::vector<float3> points;
    for (float x = -1.3f; x <= 1.3f; x += 0.0137f) {
        for (float z = -0.7f; z <= 0.7f; z += 0.0119f) {
            points.push_back({x, 0.0f, z});
        }
    }
    const float inf = std::numeric_limits<float>::infinity();
    for (float x : {box.x, box.z, std::nextafter(box.x, -inf), std::nextafter(box.z, inf)}) {
        for (float z : {box.y, box.w, std::nextafter(box.y, -inf), std::nextafter(box.w, inf), 0.0f}) {
            points.push_back({x, 0.0f, z});
        }
    }
    int inBox = 0;
    for (float3 p : points) {
        int pocketFull = 7, pocketFast = 7;
        std::array<int, 2> sidesFull{7, 7}, sidesFast{7, 7};
        const bool full = area.IsPointInSafeArea(p, pocketFull, sidesFull);
        const std::vector<bool> outsideFull = area.isOutside;
        const int countFull = area.outsideCount;
        // Leave other last-test fields behind first, as a previous ball would.
        area.IsPointInSafeArea({-1.0f, 0.0f, -0.45f}, pocketFast, sidesFast);
        const bool fast = area.IsPointInSafeAreaFast(p, pocketFast, sidesFast);
        inBox += p.x >= box.x && p.x <= box.z && p.z >= box.y && p.z <= box.w;
        EXPECT_EQ(fast, full) << p.x << ", " << p.z;
        EXPECT_EQ(pocketFast, pocketFull) << p.x << ", " << p.z;
        EXPECT_EQ(sidesFast, sidesFull) << p.x << ", " << p.z;
        EXPECT_EQ(area.isOutside, outsideFull) << p.x << ", " << p.z;
        EXPECT_EQ(area.outsideCount, countFull) << p.x << ", " << p.z;
    }
    EXPECT_GT(inBox, 1000);
}

// A kept answer is read back, and its last-test fields restored, as the test gives them,
// only for the same point of the same built area.
TEST_F(ContentTable, AKeptSafeAreaAnswerIsTheTestsAnswerForTheSamePointOnly) {
    PhysicsSafeArea& area = table.PhysicsSafeArea;
    PhysicsSafeArea::Memo memo;
    for (float3 p : {float3{-1.0f, 0.0f, -0.45f}, float3{0.0f, 0.0f, -0.45f}, float3{0.2f, 0.0f, 0.1f},
                     float3{1.05f, 0.0f, 0.3f}}) {
        int pocket = 7;
        std::array<int, 2> sides{7, 7};
        const bool full = area.IsPointInSafeArea(p, pocket, sides);
        const std::vector<bool> outside = area.isOutside;
        const int count = area.outsideCount;
        int keptPocket = 7;
        std::array<int, 2> keptSides{7, 7};
        bool kept = true;
        area.IsPointInSafeAreaFast(p, keptPocket, keptSides, memo, kept); // keeps it
        EXPECT_FALSE(kept);
        area.IsPointInSafeArea({0.9f, 0.0f, 0.45f}, keptPocket, keptSides);
        EXPECT_EQ(area.IsPointInSafeAreaFast(p, keptPocket, keptSides, memo, kept), full);
        EXPECT_TRUE(kept);
        area.RestoreLastTest(memo);
        EXPECT_EQ(keptPocket, pocket);
        EXPECT_EQ(keptSides, sides);
        EXPECT_EQ(area.isOutside, outside);
        EXPECT_EQ(area.outsideCount, count);
    }
    // Another point, or a rebuilt area in the same place, asks the test again.
    const PhysicsSafeArea::Memo last = memo;
    int pocket = 0;
    std::array<int, 2> sides{};
    bool kept = true;
    area.IsPointInSafeAreaFast({1.05f, 0.0f, std::nextafter(0.3f, 1.0f)}, pocket, sides, memo, kept);
    EXPECT_FALSE(kept);
    EXPECT_NE(memo.zBits, last.zBits);
    area = PhysicsSafeArea(table.PocketListeners, table.BoardListeners, true);
    EXPECT_NE(area.generation, last.generation);
    memo = last;
    area.IsPointInSafeAreaFast({1.05f, 0.0f, 0.3f}, pocket, sides, memo, kept);
    EXPECT_FALSE(kept);
    EXPECT_EQ(memo.generation, area.generation);
}

// Answers into memos, with the last-test fields set from the last memo, are the full
// test's: over a grid across the bed and beyond, at random points, one float either side
// of every edge line of the area along the edge (where the order of the edges could
// matter), and at small offsets from the edge lines all along them (where a cell of the
// answers' grid is left open or its index rounds to the neighbour).
TEST_F(ContentTable, SafeAreaAnswersIntoMemosAreTheFullTests) {
    PhysicsSafeArea& area = table.PhysicsSafeArea;
    ASSERT_TRUE(area.AnswersIntoMemos());
    std::vector<float3> points;
    for (float x = -1.3f; x <= 1.3f; x += 0.0131f) {
        for (float z = -0.7f; z <= 0.7f; z += 0.0127f) {
            points.push_back({x, 0.0f, z});
        }
    }
    const float inf = std::numeric_limits<float>::infinity();
    for (const PhySafeAreaEdge& side : area.AreaEdges) {
        for (size_t j = 0; j < side.Vertexs.size(); ++j) {
            for (float t : {0.0f, 0.25f, 0.5f, 0.999f, 1.0f}) {
                const float2 q = side.Vertexs[j] + side.Edges[j] * t;
                for (float dx : {-inf, 0.0f, inf}) {
                    for (float dz : {-inf, 0.0f, inf}) {
                        const float x = dx == 0.0f ? q.x : std::nextafter(q.x, dx);
                        const float z = dz == 0.0f ? q.y : std::nextafter(q.y, dz);
                        points.push_back({x, 0.0f, z});
                    }
                }
            }
        }
    }
    std::mt19937 rng(14);
    std::uniform_real_distribution<float> ux(-1.5f, 1.5f);
    std::uniform_real_distribution<float> uz(-0.8f, 0.8f);
    for (int k = 0; k < 100000; ++k) {
        points.push_back({ux(rng), 0.0f, uz(rng)});
    }
    for (const PhySafeAreaEdge& side : area.AreaEdges) {
        for (size_t j = 0; j < side.Vertexs.size(); ++j) {
            for (int t = -20; t <= 420; ++t) {
                const float2 q = side.Vertexs[j] + side.Edges[j] * (static_cast<float>(t) / 400.0f);
                for (float d : {-1e-3f, -1e-4f, -1e-5f, -1e-6f, 1e-6f, 1e-5f, 1e-4f, 1e-3f}) {
                    points.push_back({q.x + d, 0.0f, q.y});
                    points.push_back({q.x, 0.0f, q.y + d});
                }
            }
        }
    }
    points.push_back({std::numeric_limits<float>::quiet_NaN(), 0.0f, 0.0f});
    points.push_back({inf, 0.0f, 0.1f});
    points.push_back({0.1f, 0.0f, -inf});
    std::vector<PhysicsSafeArea::Memo> memos(2);
    // Also one memo for every point in turn, as a ball does that goes from cell to cell.
    PhysicsSafeArea::Memo walk;
    int outside = 0;
    for (size_t k = 0; k < points.size(); ++k) {
        const float3 p = points[k];
        int pocket = 7;
        std::array<int, 2> sides{7, 7};
        const bool full = area.IsPointInSafeArea(p, pocket, sides);
        const std::vector<bool> outsideFull = area.isOutside;
        const int countFull = area.outsideCount;
        outside += !full;
        // Leave other last-test fields behind first, as a previous ball would.
        int otherPocket = 7;
        std::array<int, 2> otherSides{7, 7};
        area.IsPointInSafeArea({-1.0f, 0.0f, -0.45f}, otherPocket, otherSides);
        // The memo's answer is the full test's, and restoring it leaves the full test's fields.
        const auto expectFull = [&](const PhysicsSafeArea::Memo& m) {
            EXPECT_EQ(m.inside, full) << p.x << ", " << p.z;
            EXPECT_EQ(m.pocketId, pocket) << p.x << ", " << p.z;
            EXPECT_EQ(m.boarderList, sides) << p.x << ", " << p.z;
            area.RestoreLastTest(m);
            EXPECT_EQ(area.isOutside, outsideFull) << p.x << ", " << p.z;
            EXPECT_EQ(area.outsideCount, countFull) << p.x << ", " << p.z;
        };
        PhysicsSafeArea::Memo& memo = memos[k % 2];
        for (int ask = 0; ask < 2; ++ask) { // computed, then kept
            expectFull(area.Answer(p, memo));
        }
        expectFull(area.Answer(p, walk));
    }
    EXPECT_GT(outside, 1000);
}

TEST(ContentParams, TestSceneSetAppliesCleanly) {
    P::ResetToDefaults();
    Engine::Debug::Capture capture;
    P::LogToParams(ReadContent("PhysicsParams.json"));
    EXPECT_TRUE(capture.Contains("Replay params : {"));
    EXPECT_EQ(P::slideFriction, 30.0f);
    EXPECT_EQ(P::rollMinusFactor, 0.0007589744f);
    EXPECT_EQ(P::rolldrag, 0.007f);
    EXPECT_EQ(P::bounceEnergyLostBallLower, 0.88f);
    EXPECT_EQ(P::BaseForceValue, 2600);
    EXPECT_EQ(P::BallRadius, 0.031307694f); // untouched
    P::ResetToDefaults();
}

} // namespace
