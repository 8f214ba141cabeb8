/*
 * Builds tables from JSON layouts and checks the geometry that comes out. TableConfig::Parse turns
 * text into TableData, InitTable turns that into pockets, cushion boards, corners and area
 * polygons, and MathHelper and PhysicsSafeArea then answer position queries on the finished
 * controller. The ball radius is a static parameter that enters the geometry, so the fixture
 * resets the parameters before it builds. The later tests feed in broken layouts, which throw
 * TableConfigError or are logged, and check that earlier data survives a refusal.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "physics/BallListener.h"
#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"

using namespace Voru::Core::Physics;
using Engine::float2;
using Engine::float3;
using P = PhysicsStaticParams;

namespace {

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    EXPECT_TRUE(in) << "cannot open " << path;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TableData LoadFirst(const std::string& path) {
    TableConfig config = TableConfig::Parse(ReadFile(path));
    EXPECT_FALSE(config.TableDatas.empty());
    // front() on an empty vector is undefined, so an empty config gives a default TableData after
    // the recorded failure.
    return config.TableDatas.empty() ? TableData{} : config.TableDatas.front();
}

std::string SmallTablePath() {
    return std::string(VORU_FIXTURES_DIR) + "/tables/SmallTable.json";
}
std::string ContentTablePath() {
    return std::string(VORU_CONTENT_DIR) + "/TableConfig.json";
}

void ExpectF2(float2 actual, float2 expected, const std::string& what) {
    // The comparison is exact, so expected values have to repeat the order of operations used in
    // the build or they can differ in the last bit.
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
}

class SmallTable : public ::testing::Test {
protected:
    TableData data = LoadFirst(SmallTablePath());
    TableDataController table;
    void SetUp() override {
        // Must come before InitTable, because BallRadius goes into the inset mouth points and the
        // first-move area.
        P::ResetToDefaults();
        // 0.2 is the widening factor seen on pocket 1, 0.5 the one on pocket 0, and 0.3 the
        // feature distance of pocket 1.
        table.InitTable(data, 0.2f, 0.5f, 0.3f, 0.1f);
    }
};

TEST_F(SmallTable, ReadsTheLayoutMembers) {
    EXPECT_EQ(data.ID, 7);
    EXPECT_EQ(data.TablePrefabName, "Small");
    ASSERT_TRUE(data.RootPos);
    EXPECT_EQ(data.RootPos->y, 0.25);
    EXPECT_EQ(data.Pockets.size(), 4u);
    EXPECT_EQ(data.Pockets[3].AdjacentEdges, (std::vector<int>{2, 3}));
    EXPECT_EQ(data.Pockets[1].IsSidePocket, 0); // missing member keeps its default
    EXPECT_TRUE(data.Pockets[1].ColliderName.empty());
    EXPECT_FALSE(data.TableSize); // missing point stays empty
    EXPECT_EQ(data.BoundaryCorners.size(), 6u);
}

TEST_F(SmallTable, PocketsTakeTheLayoutPointsInOrderP3P4P1P2AndWiden) {
    ASSERT_EQ(table.PocketListeners.size(), 4u);
    const PocketListener& p0 = table.PocketListeners[0];
    EXPECT_EQ(p0.id, 0);
    ExpectF2(p0.P1, {0.95f, -0.6f}, "P1 = layout P3");
    // The y of a float2 holds the table's z. The shift is 0.1 * 0.5 = 0.05, so P2 goes from z
    // -0.55 to -0.6, and P4 below from x 1.05 to 1.1.
    ExpectF2(p0.P2, float2{0.9f, -0.55f} + float2{0.0f, -1.0f} * 0.1f * 0.5f, "P2 = layout P4, widened -z");
    ExpectF2(p0.P3, {1.1f, -0.45f}, "P3 = layout P1");
    ExpectF2(p0.P4, float2{1.05f, -0.4f} + float2{1.0f, 0.0f} * 0.1f * 0.5f, "P4 = layout P2, widened +x");
    EXPECT_EQ(p0.HoleCenter, (float3{1.05f, 0.0f, -0.55f}));
    EXPECT_EQ(p0.HoleRadius, 0.06f);
    EXPECT_EQ(p0.OpenAngle, 90.0f);
    EXPECT_EQ(p0.adjacentEdgeList, (std::vector<int>{3, 0}));
    ExpectF2(p0.P24CenterPoint2, (p0.P2 + p0.P4) * 0.5f, "P24 centre");
    // Pocket 1 takes the side-pocket factor and distance.
    const PocketListener& p1 = table.PocketListeners[1];
    ExpectF2(p1.P2, float2{-1.05f, -0.4f} + float2{-1.0f, 0.0f} * 0.1f * 0.2f, "side factor on pocket 1");
    // Unit vector from the middle of P2 and P4 towards the middle of P1 and P3; posForFeature lies
    // 0.3 along it from the latter.
    float2 n = Engine::normalizesafe(p1.P1 + p1.P3 - p1.P2 - p1.P4);
    EXPECT_EQ(p1.posForFeature.x, (p1.P1.x + p1.P3.x) * 0.5f + n.x * 0.3f);
    EXPECT_EQ(p1.posForFeature.z, (p1.P1.y + p1.P3.y) * 0.5f + n.y * 0.3f);
    // Inset mouth points lie one radius in from the mouth points.
    EXPECT_NEAR(Engine::length(p0.q1 - p0.P1), P::BallRadius * std::sqrt(3.0f), 0.02f);
}

TEST_F(SmallTable, SidesRunBackwardsAlongTheirChains) {
    ASSERT_EQ(table.BoardListeners.size(), 4u);
    const BoardListener& s0 = table.BoardListeners[0];
    EXPECT_EQ(s0.id, 0);
    // Four chain points q0 to q3 make three boards; board i runs from q(i+1) back to q(i).
    ASSERT_EQ(s0.Boards.size(), 3u); // P4 of pocket 0, two corners, P2 of pocket 1
    ExpectF2(s0.Boards[0].P1, {0.88f, -0.5f}, "board 0 P1 = q1");
    // This is the layout value, z -0.55, not the listener's widened -0.6: boards end at the
    // unwidened points.
    ExpectF2(s0.Boards[0].P2, {0.9f, -0.55f}, "board 0 P2 = q0 (unwidened P4)");
    ExpectF2(s0.Boards[2].P1, {-0.9f, -0.55f}, "board 2 P1 = q3 (unwidened P2)");
    ExpectF2(s0.Boards[2].P2, {-0.88f, -0.5f}, "board 2 P2 = q2");
    // Side 3 has no boundary corners: one segment from pocket 3's P4 to pocket 0's P2.
    const BoardListener& s3 = table.BoardListeners[3];
    ASSERT_EQ(s3.Boards.size(), 1u);
    // Reversed like the others: P1 is the end at pocket 0 and P2 the start at pocket 3.
    ExpectF2(s3.Boards[0].P1, {1.05f, -0.4f}, "side 3 P1");
    ExpectF2(s3.Boards[0].P2, {1.05f, 0.4f}, "side 3 P2");
}

TEST_F(SmallTable, CornersUseTheWidenedJawPoints) {
    // There are two corners per side: 2i where side i starts and 2i + 1 where it ends.
    ASSERT_EQ(table.CornerListeners.size(), 8u);
    const PocketListener& p0 = table.PocketListeners[0];
    const PocketListener& p1 = table.PocketListeners[1];
    const CornerListener& c0 = table.CornerListeners[0];
    EXPECT_EQ(c0.id, 0);
    // The position is the unwidened chain end, while the jaw vector on the next line uses widened
    // points: (0.9, -0.6) - (0.95, -0.6) = (-0.05, 0).
    ExpectF2(c0.cornerposition, {0.9f, -0.55f}, "corner 0 at q0");
    ExpectF2(c0.cornervector1, p0.P2 - p0.P1, "corner 0 vector1");
    ExpectF2(c0.cornervector2, float2{0.88f, -0.5f} - float2{0.9f, -0.55f}, "corner 0 vector2");
    const CornerListener& c1 = table.CornerListeners[1];
    ExpectF2(c1.cornerposition, {-0.9f, -0.55f}, "corner 1 at qm");
    ExpectF2(c1.cornervector1, float2{-0.9f, -0.55f} - float2{-0.88f, -0.5f}, "corner 1 vector1");
    ExpectF2(c1.cornervector2, p1.P3 - p1.P4, "corner 1 vector2");
    const CornerListener& c7 = table.CornerListeners[7];
    EXPECT_EQ(c7.id, 7);
    ExpectF2(c7.cornerposition, {1.05f, -0.4f}, "corner 7");
    ExpectF2(c7.cornervector2, p0.P3 - p0.P4, "corner 7 vector2 wraps to pocket 0");
}

TEST_F(SmallTable, SpotsAreasAndFlags) {
    EXPECT_EQ(table.FootSpot, (float3{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(table.HeadSpot, (float3{-0.5f, 0.0f, 0.1f}));
    // Only the x of the head spot is kept; its z of 0.1 becomes 0.
    EXPECT_EQ(table.HeadSpotLine, (float3{-0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(table.PermittedArea.size(), 4u);
    EXPECT_EQ(table.TableArea[1], (float3{-1.0f, 0.0f, -0.5f}));
    // The head-string edge (vertices 2 and 3) moves one radius toward the foot.
    ASSERT_EQ(table.FirstMoveArea.size(), 4u);
    // The first argument is the neighbouring vertex on the same edge, so vertex 2 slides one
    // radius away from it along x, to about -0.4687, and keeps its z of 0.5.
    EXPECT_EQ(table.FirstMoveArea[2],
              MathHelper::FixFirstMoveHeadSpotLineVertex({-1, 0, 0.5f}, {-0.5f, 0, 0.5f}, P::BallRadius));
    EXPECT_EQ(table.FirstMoveArea[3],
              MathHelper::FixFirstMoveHeadSpotLineVertex({-1, 0, -0.5f}, {-0.5f, 0, -0.5f}, P::BallRadius));
    EXPECT_NEAR(table.FirstMoveArea[2].x, -0.5f + P::BallRadius, 1e-6f);
    EXPECT_EQ(table.FirstMoveArea[0], (float3{-1.0f, 0.0f, -0.5f}));
    EXPECT_TRUE(table.needCalculateArea);
    EXPECT_TRUE(table.needCheckSafeArea);
    EXPECT_TRUE(table.PhysicsSafeArea.isAreaValid);
}

TEST_F(SmallTable, PhysicsTableAreaWalksJawsAndInnerChainPoints) {
    const PocketListener& p0 = table.PocketListeners[0];
    // 4 jaw points per pocket and the 6 inner chain points of sides 0 to 2.
    ASSERT_EQ(table.PhysicsTableArea.size(), 22u);
    // In the order P4, P3, P1, P2 the outline goes round the pocket mouth without crossing itself:
    // (1.1, -0.4), (1.1, -0.45), (0.95, -0.6), (0.9, -0.6).
    EXPECT_EQ(table.PhysicsTableArea[0], (float3{p0.P4.x, 0.0f, p0.P4.y}));
    EXPECT_EQ(table.PhysicsTableArea[1], (float3{p0.P3.x, 0.0f, p0.P3.y}));
    EXPECT_EQ(table.PhysicsTableArea[2], (float3{p0.P1.x, 0.0f, p0.P1.y}));
    EXPECT_EQ(table.PhysicsTableArea[3], (float3{p0.P2.x, 0.0f, p0.P2.y}));
    EXPECT_EQ(table.PhysicsTableArea[4], (float3{0.88f, 0.0f, -0.5f}));
    EXPECT_EQ(table.PhysicsTableArea[5], (float3{-0.88f, 0.0f, -0.5f}));
    // Pocket 3's jaws close the polygon: side 3 adds no inner point.
    const PocketListener& p3 = table.PocketListeners[3];
    EXPECT_EQ(table.PhysicsTableArea[21], (float3{p3.P2.x, 0.0f, p3.P2.y}));
    EXPECT_TRUE(MathHelper::PointInSpace(table, {0, 0, 0}, AreaEnum::PhysicsTableArea));
    EXPECT_FALSE(MathHelper::PointInSpace(table, {1.2f, 0, 0}, AreaEnum::PhysicsTableArea));
}

TEST_F(SmallTable, SafeAreaNamesTheNearestOutsideSides) {
    // Starts at a value that is no pocket or side here, so the -1 values below show that both
    // outputs are written even for a point inside.
    int pocket = 99;
    std::array<int, 2> sides{99, 99};
    EXPECT_TRUE(table.PhysicsSafeArea.IsPointInSafeArea({0, 0, 0}, pocket, sides));
    EXPECT_EQ(pocket, -1);
    EXPECT_EQ(sides, (std::array<int, 2>{-1, -1}));
    // Near the bottom cushion, away from the corners: only side 0 is outside.
    EXPECT_FALSE(table.PhysicsSafeArea.IsPointInSafeArea({0.0f, 0, -0.45f}, pocket, sides));
    // outsideCount describes the latest query, so it is read before the next one.
    EXPECT_EQ(table.PhysicsSafeArea.outsideCount, 1);
    EXPECT_EQ(pocket, 0);
    EXPECT_EQ(sides, (std::array<int, 2>{0, -1}));
    // In the corner by pocket 1: sides 0 and 1 are outside; side 1 starts at the nearer
    // pocket centre, and the side before it is side 0.
    EXPECT_FALSE(table.PhysicsSafeArea.IsPointInSafeArea({-0.95f, 0, -0.45f}, pocket, sides));
    EXPECT_EQ(table.PhysicsSafeArea.outsideCount, 2);
    EXPECT_EQ(pocket, 1);
    EXPECT_EQ(sides, (std::array<int, 2>{1, 0}));
}

TEST_F(SmallTable, PocketQueries) {
    EXPECT_EQ(table.GetPocketRadius(2), 0.06f);
    EXPECT_EQ(table.GetPocketCenter(3), (float3{1.05f, 0.0f, 0.55f}));
    Engine::Debug::Capture capture;
    // An id outside the list gives a zero result and one logged error, not an exception.
    EXPECT_EQ(table.GetPocketCenter(9), float3{});
    EXPECT_EQ(table.GetPocketOpenAngle(-1), 0.0f);
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(capture.Contains("Pocket center hasn't initialized"));
}

TEST_F(SmallTable, ReactivateOnAFreeSpotAndBesideABall) {
    bool ok = false;
    float3 at;
    std::vector<BallListener*> none;
    MathHelper::ReactivateBallInCube(table, P::BallRadius, AreaEnum::PermittedArea, ok, at, table.FootSpot, none, 0);
    EXPECT_TRUE(ok);
    EXPECT_EQ(at, table.FootSpot);

    BallListener blocker;
    blocker.ID = 5;
    blocker.PhysicsPosition = table.FootSpot;
    std::vector<BallListener*> balls{&blocker};
    MathHelper::ReactivateBallInCube(table, P::BallRadius, AreaEnum::PermittedArea, ok, at, table.FootSpot, balls, 0);
    EXPECT_TRUE(ok);
    // d_2 is the squared ball diameter, so the new place clears the blocker without touching it;
    // the next two checks show that it lies towards +x or +z from the spot.
    EXPECT_GT(Engine::lengthsq(at - table.FootSpot), P::d_2);
    EXPECT_GE(at.x, table.FootSpot.x);
    EXPECT_GE(at.z, table.FootSpot.z);

    Engine::Debug::Capture capture;
    MathHelper::ReactivateBallInCube(table, P::BallRadius, AreaEnum::PermittedArea, ok, at, {5, 0, 5}, none, 0);
    // ok was still true from the call before, so this call has written false. The position is then
    // only the request handed back, and a caller has to look at ok first.
    EXPECT_FALSE(ok);
    EXPECT_EQ(at, (float3{5, 0, 5}));
    EXPECT_TRUE(capture.Contains("Failed to place white ball"));
}

TEST_F(SmallTable, ClampCircleInSpaceKeepsTheBallInside) {
    std::vector<BallListener*> none;
    // checkPos is static and lives on between calls, so it is cleared to keep earlier tests from
    // mattering.
    MathHelper::checkPos = {};
    float3 p = MathHelper::ClampCircleInSpace(table, {0.3f, 0, -0.7f}, AreaEnum::PermittedArea, none);
    // The ball centre stays one radius inside the edge at z = -0.5, at about -0.4687; x is free
    // and keeps its value.
    EXPECT_NEAR(p.z, -0.5f + P::BallRadius, 1e-5f);
    EXPECT_NEAR(p.x, 0.3f, 1e-5f);
    // Into the corner: both edges one radius away.
    p = MathHelper::ClampCircleInSpace(table, {1.3f, 0, 0.9f}, AreaEnum::PermittedArea, none);
    EXPECT_NEAR(p.x, 1.0f - P::BallRadius, 1e-5f);
    EXPECT_NEAR(p.z, 0.5f - P::BallRadius, 1e-5f);
    Engine::Debug::Capture capture;
    TableDataController empty;
    // A controller that was never initialised has no polygon to clamp to, so the answer is the
    // zero point with a logged message.
    EXPECT_EQ(MathHelper::ClampCircleInSpace(empty, {1, 0, 1}, AreaEnum::PermittedArea, none), float3{});
    EXPECT_TRUE(capture.Contains("ClampCircleInSpace wrong vertexs"));
}

// The inset mouth points divide each edge by its length (a reciprocal scale differs
// in the last bit for this edge), and a point given twice adds nothing.
TEST(PocketListener, InsetMouthPointsDivideByTheEdgeLengths) {
    P::ResetToDefaults();
    // Hexadecimal literals fix the exact bits, which a last-bit difference depends on.
    const float2 p1{0x1.0a3d7p-3f, -0x1.2e147ap-1f};
    const float2 p3{0.0f, 0.0f};
    const float2 p4{0x1.a9fbe8p-5f, -0x1.4fdf3cp-1f};
    const int edges[] = {0};
    // Width factor 0 keeps P2 and P4 where they are; P2 repeats P1.
    PocketListener pocket(0, p1, p1, p3, p4, float3{}, 0.06f, edges, 90.0f, 0.0f, 0.1f);
    auto divide = [](float2 v, float2 d) {
        // Each component is divided by the length itself; multiplying by 1 / len would round
        // twice.
        const float len = std::sqrt(d.x * d.x + d.y * d.y);
        return float2{v.x / len, v.y / len};
    };
    auto perp = [&](float2 d) { return divide(float2{d.y, -d.x}, d); };
    auto dir = [&](float2 d) { return divide(d, d); };
    const float R = P::BallRadius;
    // The float2{} term stands for the edge between P1 and P2: the points coincide, so its normal
    // counts as zero, where dividing 0 by a length of 0 would give NaN.
    ExpectF2(pocket.q1, p1 + R * (perp(p1 - p3) + float2{} + dir(p1 - p3)), "q1");
    ExpectF2(pocket.q2, p3 + R * (perp(p1 - p3) - perp(p3 - p4) - dir(p1 - p3)), "q2");
}

TEST(TableData, CopiesAreDeepAndDropPocketPoints) {
    TableData data = LoadFirst(SmallTablePath());
    data.Pockets[0].PocketPoints.push_back({1, 2, 3});
    TableData copy(&data);
    EXPECT_TRUE(copy.Pockets[0].PocketPoints.empty());
    EXPECT_EQ(copy.Pockets[0].P1->x, data.Pockets[0].P1->x);
    copy.Pockets[0].P1->x = 9.0;
    EXPECT_NE(data.Pockets[0].P1->x, 9.0);
    // A null source is allowed and gives an empty layout.
    TableData none(nullptr);
    EXPECT_TRUE(none.Pockets.empty());
}

TEST(TableData, VectorFromSceneGoesThroughTheTruncation) {
    P::ResetToDefaults();
    JsonVector3 v(float3{0.0123456f, -3.14159265f, 0.0f});
    EXPECT_DOUBLE_EQ(v.x, MathHelper::FixFloatToDouble(0.0123456f, 0));
    EXPECT_DOUBLE_EQ(v.y, MathHelper::FixFloatToDouble(-3.14159265f, 0));
}

// Layouts that cannot be built: the error names what is wrong and the controller
// keeps what it had.
struct BadLayout {
    // Becomes part of the gtest name, so it must be unique and may hold only letters, digits and
    // underscores.
    const char* name;
    const char* edit; // applied to the small layout's JSON text by Patch()
    const char* mention;
};

std::string Patch(std::string text, const std::string& edit) {
    // edit is "old=>new", replacing the first occurrence.
    size_t sep = edit.find("=>");
    // The split is at the first arrow, so the text to replace cannot contain one. The edit "{=>{{"
    // gives from "{" and to "{{", which doubles the opening brace.
    std::string from = edit.substr(0, sep);
    std::string to = edit.substr(sep + 2);
    size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) {
        text.replace(at, from.size(), to);
    }
    return text;
}

class BadLayouts : public ::testing::TestWithParam<BadLayout> {};

TEST_P(BadLayouts, AreRefusedWithAClearMessage) {
    const BadLayout& c = GetParam();
    const std::string text = Patch(ReadFile(SmallTablePath()), c.edit);
    TableDataController table;
    // A good table is built first, so there is something to keep when the bad layout is refused.
    table.InitTable(LoadFirst(ContentTablePath()), 0, 0, 1, 1);
    const size_t pockets = table.PocketListeners.size();
    try {
        // The refusal may come from Parse or from InitTable, so both stand inside the try.
        TableConfig config = TableConfig::Parse(text);
        ASSERT_FALSE(config.TableDatas.empty());
        table.InitTable(config.TableDatas[0], 0, 0, 1, 1);
        ADD_FAILURE() << "accepted";
    } catch (const TableConfigError& e) {
        EXPECT_NE(std::string(e.what()).find(c.mention), std::string::npos) << e.what();
    }
    EXPECT_EQ(table.PocketListeners.size(), pockets);
}

// Except in NotJson, an edit has to leave the text valid JSON, or the parser would complain before
// the intended check. That is why NoPockets and TablesNotArray park the old array under an unused
// name. Some limits in numbers: sides run from 0 to 3, so edge 4 is refused; the first-move area
// has four vertices, so a fix index of 4 is too high; and 1e300 fits a double but not a float.
INSTANTIATE_TEST_SUITE_P(
    Layouts, BadLayouts,
    ::testing::Values(
        BadLayout{"NotJson", "{=>{{", "not valid JSON"},
        BadLayout{"MissingPoint", R"("P3": {"x": -1.1, "y": 0, "z": -0.45},=>)", "Pockets[1].P3: missing"},
        BadLayout{"MissingCentre", R"("PocketCenter": {"x": -1.05, "y": 0, "z": 0.55},=>)",
                  "Pockets[2].PocketCenter: missing"},
        BadLayout{"NullPoint", R"("P1": {"x": 1.1, "y": 0, "z": -0.45}=>"P1": null)", "Pockets[0].P1: missing"},
        BadLayout{"PointNotObject", R"("P1": {"x": 1.1, "y": 0, "z": -0.45}=>"P1": [1, 0, 2])",
                  "Pockets[0].P1: expected an object"},
        BadLayout{"RadiusText", R"("Radius": 0.06=>"Radius": "wide")", "Pockets[0].Radius: expected a number"},
        BadLayout{"NegativeRadius", R"("Radius": 0.06=>"Radius": -1)", "Pockets[0].Radius"},
        // Values that parse but make no table.
        BadLayout{"ZeroRadius", R"("Radius": 0.06=>"Radius": 0)",
                  "Pockets[0].Radius: a pocket radius must be positive"},
        BadLayout{"SameJawPoints", R"("P2": {"x": 1.05, "y": 0, "z": -0.4}=>"P2": {"x": 1.1, "y": 0, "z": -0.45})",
                  "Pockets[0].P2: the same point as P1"},
        BadLayout{"EdgeBeyondTheSides", R"("AdjacentEdges": [3, 0]=>"AdjacentEdges": [4, 0])",
                  "Pockets[0].AdjacentEdges[0]: cushion side 4 is not one of the 4 sides"},
        BadLayout{"HeadOnFoot", R"("HeadSpot": {"x": -0.5, "y": 0, "z": 0.1}=>"HeadSpot": {"x": 0.5, "y": 0, "z": 0})",
                  "HeadSpot: the same point as FootSpot"},
        BadLayout{"SpotOffTheTable", R"("FootSpot": {"x": 0.5, "y": 0, "z": 0}=>"FootSpot": {"x": 3, "y": 0, "z": 0})",
                  "FootSpot: lies outside TableArea"},
        BadLayout{"HugeCoordinate", R"("x": 0.88,=>"x": 1e300,)", "BoundaryCorners[0].Point"},
        BadLayout{"NoPockets", R"("Pockets": [=>"Pockets": [], "Unused": [)", "at least one pocket"},
        BadLayout{"NoHeadSpot", R"("HeadSpot": {"x": -0.5, "y": 0, "z": 0.1},=>)", "HeadSpot: missing"},
        BadLayout{"FixIndexOutside", R"("FirstMoveFixIndex": 2=>"FirstMoveFixIndex": 4)", "FirstMoveFixIndex"},
        BadLayout{"HeadStringAlongZ", R"("FirstMoveFixIndex": 2=>"FirstMoveFixIndex": 1)", "FirstMoveArea"},
        BadLayout{"IdText", R"("ID": 7=>"ID": "seven")", "TableDatas[0].ID: expected an integer"},
        BadLayout{"TablesNotArray", R"("TableDatas": [=>"TableDatas": 5, "Old": [)", "TableDatas: expected an array"}),
    [](const ::testing::TestParamInfo<BadLayout>& info) { return std::string(info.param.name); });

TEST(TableConfigStr, BadTextKeepsTheParsedLayouts) {
    TableDataController::TableConfigStr(ReadFile(SmallTablePath()));
    ASSERT_EQ(TableDataController::TableConfigData.TableDatas.size(), 1u);
    // The throw must come before the static data is replaced; the checks below find layout 7 still
    // there.
    EXPECT_THROW(TableDataController::TableConfigStr("{\"TableDatas\": 5}"), TableConfigError);
    EXPECT_EQ(TableDataController::TableConfigData.TableDatas.size(), 1u);
    EXPECT_EQ(TableDataController::TableConfigData.TableDatas[0].ID, 7);
    // Static data outlives the test, so it is emptied for the next one.
    TableDataController::TableConfigData = {};
}

TEST(TableConfig, OutOfOrderCornersAreReportedAndLeftUnused) {
    std::string text = Patch(ReadFile(SmallTablePath()),
                             R"({"BoundaryId": 0, "Point": {"x": 0.88=>{"BoundaryId": 2, "Point": {"x": 0.88)");
    TableDataController table;
    Engine::Debug::Capture capture;
    table.InitTable(TableConfig::Parse(text).TableDatas[0], 0, 0, 1, 1);
    // The first corner now names side 2 and the one after it an earlier side, so the five corners
    // from index 1 on stay unused; this is logged, not thrown.
    EXPECT_TRUE(capture.Contains("5 points from index 1"));
    // Side 0 gets neither of its inner points and falls back to one pocket-to-pocket board instead
    // of three.
    EXPECT_EQ(table.BoardListeners[0].Boards.size(), 1u);
}

} // namespace
