// The guide line's drawable pieces: line pieces and their pool, the polygon test, and
// the drawer turning finished runs into pieces, colours, widths, fades, ghosts and scrolling.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <vector>

#include "match/TrajectoryManager.h"
#include "match/guideline/BallColor.h"
#include "match/guideline/GuideLineCircleManager.h"
#include "match/guideline/Polygen.h"
#include "match/guideline/Trajectory.h"
#include "match/guideline/TrajectoryObjVoru.h"
#include "physics/PhysicsStaticParams.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Renderer.h"
#include "platform/math/Angles.h"
#include "rules/GameRuleStaticParams.h"
#include "rules/PlayModeController.h"
#include "tests/platform/engine/EngineTestSupport.h"

using Engine::float2;
using Engine::float3;
using Engine::float4;
using Engine::GameObject;
using P = Voru::Core::Physics::PhysicsStaticParams;
using Voru::Core::Rule::GameRuleStaticParams;

namespace {

// ---- Polygen ----

bool SlopeForm(const Polygen& poly, float3 p) {
    // A second way to test a point, used to check Polygen against. It asks which side of each
    // edge's line z = a * x + b the point is on. The point is inside when all sides agree with the
    // first, which works for both windings.
    bool first = false;
    for (size_t i = 0; i < poly.a.size(); ++i) {
        const float line = poly.a[i] * p.x + poly.b[i];
        // k is set for an edge that runs towards decreasing x, where left lies below the line. For
        // the edge (1,1) to (0,1) the line is z = 1, so a point at z = 0.5 is on its left.
        const bool s = poly.k[i] ? p.z < line : p.z > line;
        if (i == 0) {
            first = s;
        } else if (s != first) {
            return false;
        }
    }
    return true;
}

TEST(Polygen, ProbesOfASquareInBothWindings) {
    // The same square in both orders. Inside points are left of all edges in the first and left of
    // none in the second.
    const std::vector<float2> ccw{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    const std::vector<float2> cw{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    struct Probe {
        float3 p;
        bool inside;
    };
    const Probe probes[] = {
        {{0.5f, 0, 0.5f}, true},
        {{0.01f, 0, 0.99f}, true},
        {{1.5f, 0, 0.5f}, false},
        {{0.5f, 0, -0.1f}, false},
    };
    // On an edge (one parallel to x, one parallel to z) the edge's side is "not left",
    // as in the slope form: outside in counter-clockwise order, inside in clockwise order.
    const float3 onEdges[] = {{0.5f, 0, 0.0f}, {1.0f, 0, 0.5f}};
    for (const auto* winding : {&ccw, &cw}) {
        Polygen poly;
        poly.Init(*winding);
        ASSERT_EQ(poly.a.size(), 4u);
        ASSERT_EQ(poly.k.size(), 4u);
        for (const auto& probe : probes) {
            EXPECT_EQ(poly.CheckPointOnPolygen(probe.p), probe.inside) << probe.p.x << "," << probe.p.z;
        }
        for (const auto& p : onEdges) {
            // The side test is strict, so a point on an edge counts as not left. In clockwise
            // order that agrees with the other edges and the point is inside. In counter-clockwise
            // order it disagrees and the point is outside.
            EXPECT_EQ(poly.CheckPointOnPolygen(p), winding == &cw) << p.x << "," << p.z;
        }
    }
    // The edges parallel to z still have their slope values filled (infinite).
    Polygen poly;
    poly.Init(ccw);
    // Edge 1 runs from (1,0) to (1,1). Its x does not change, so the slope divides by zero, and as
    // x does not decrease, k stays false.
    EXPECT_TRUE(std::isinf(poly.a[1]));
    EXPECT_FALSE(poly.k[1]);
    EXPECT_TRUE(poly.k[2]) << "(1,1) -> (0,1) runs towards decreasing x";
}

// Covers both ways to have too few vertices: no Init at all, and an Init with two. The two are
// stored, but even the midpoint between them is not inside.
TEST(Polygen, FewerThanThreeVerticesHoldNothing) {
    Polygen poly;
    EXPECT_FALSE(poly.CheckPointOnPolygen({0, 0, 0}));
    const std::vector<float3> two{{0, 5, 0}, {1, 5, 1}};
    poly.Init(two);
    EXPECT_EQ(poly.vertices.size(), 2u);
    EXPECT_FALSE(poly.CheckPointOnPolygen({0.5f, 0, 0.5f}));
}

TEST(Polygen, EqualToTheSlopeFormOnSlantedPolygons) {
    // Heights are dropped: vertices are the points' x and z.
    const std::vector<float3> pts{{-1, 3, -0.5f}, {1.2f, 3, -0.8f}, {1.6f, 3, 0.9f}, {-0.3f, 3, 1.4f}};
    // No edge of this polygon is parallel to z, so the slopes are finite and SlopeForm gives valid
    // answers to compare with.
    Polygen poly;
    poly.Init(pts);
    EXPECT_EQ(poly.vertices[2], (float2{1.6f, 0.9f}));
    // A fixed seed keeps the sample points the same from run to run, so a mismatch can be
    // reproduced.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> d(-2.0f, 2.0f);
    int inside = 0;
    for (int i = 0; i < 2000; ++i) {
        const float3 p{d(rng), 0, d(rng)};
        EXPECT_EQ(poly.CheckPointOnPolygen(p), SlopeForm(poly, p)) << p.x << "," << p.z;
        inside += poly.CheckPointOnPolygen(p) ? 1 : 0;
    }
    // Guards against a test that compares only outside points. The polygon covers about 3.9 of the
    // 16 square units sampled, so roughly 490 of the 2000 points should be inside.
    EXPECT_GT(inside, 100);
}

// ---- Line pieces ----

class Pieces : public EngineTest::EngineTest {
protected:
    void TearDown() override {
        // The setting is static, and one test raises it to 1. Left there, it would reduce the
        // polylines of later tests to their ends.
        GameRuleStaticParams::TrajectorySimplify = 0.0f;
        EngineTest::TearDown();
    }
    // isDeviated marks a piece that can be drawn as a widening cone. A regular piece has it false.
    Trajectory* Make(bool deviated) {
        auto* obj = GameObject::Create("Piece");
        obj->AddComponent<Engine::LineRenderer>();
        auto* piece = obj->AddComponent<Trajectory>();
        piece->isDeviated = deviated;
        return piece;
    }
};

TEST_F(Pieces, PointsEndsCountAndSimplify) {
    Trajectory* t = Make(false);
    // The second point lies 0.0001 off the straight line between its neighbours, the third is a
    // right-angled corner.
    const std::vector<float3> pts{{0, 0, 0}, {1, 0, 0.0001f}, {2, 0, 0}, {2, 0, 1}};
    t->SetPositions(pts);
    EXPECT_EQ(t->positionCount(), 4);
    EXPECT_EQ(t->startPos, (float4{0, 0, 0, 0}));
    EXPECT_EQ(t->endPos, (float4{2, 0, 1, 0}));
    t->Simplify();
    EXPECT_EQ(t->positionCount(), 3) << "the point within the tolerance goes, the corner stays";
    EXPECT_EQ(t->line()->GetPosition(1), (float3{2, 0, 0}));

    // With the setting at 1, SetPositions itself drops the inner points, without a call to
    // Simplify. Even the corner at (2, 0, 0) goes.
    GameRuleStaticParams::TrajectorySimplify = 1.0f;
    t->SetPositions(pts);
    EXPECT_EQ(t->positionCount(), 2) << "straight pieces: the ends only";
    EXPECT_EQ(t->line()->GetPosition(1), (float3{2, 0, 1}));
    // An empty list must reset the stored ends. Otherwise they would still describe the previous
    // line.
    t->SetPositions(std::span<const float3>{});
    EXPECT_EQ(t->startPos, float4{});
    EXPECT_EQ(t->endPos, float4{});

    t->SetPositionCount(3);
    t->SetPositionCount(-1);
    EXPECT_EQ(t->positionCount(), 3) << "a negative count is ignored";
}

TEST_F(Pieces, WidthsAndConeProperties) {
    Trajectory* regular = Make(false);
    regular->SetPositions(std::vector<float3>{{0, 0, 0}, {1, 0, 0}});
    regular->SetWidth(3, 0.06f);
    EXPECT_FLOAT_EQ(regular->line()->startWidth(), 0.06f);
    EXPECT_FLOAT_EQ(regular->line()->endWidth(), 0.06f);
    // HasFloat tells whether SetWidth has written a property. A regular piece gets Sharpen but
    // none of the cone's values.
    EXPECT_TRUE(regular->line()->material().HasFloat("Sharpen"));
    EXPECT_FALSE(regular->line()->material().HasFloat("CircleOffset"));

    // The cue ball's permanent piece is no cone.
    Trajectory* cue = Make(true);
    // The first argument is the ball. Ball 0 is left out of the cone shape even though this piece
    // is marked as deviated.
    cue->SetWidth(0, 0.06f);
    EXPECT_FALSE(cue->line()->material().HasFloat("CircleOffset"));

    Trajectory* cone = Make(true);
    // The piece has no points yet and so no length to widen over, which leaves both ends at the
    // same width.
    cone->SetWidth(5, 0.06f);
    const auto& m = cone->line()->material();
    EXPECT_FLOAT_EQ(cone->line()->startWidth(), 0.06f);
    EXPECT_FLOAT_EQ(cone->line()->endWidth(), 0.06f);
    EXPECT_FLOAT_EQ(m.GetFloat("CircleOffset"), -0.07f);
    EXPECT_FLOAT_EQ(m.GetFloat("ToggleShape"), 1.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("CircleLerp"), 0.006f);

    cone->SetPositions(std::vector<float3>{{0, 0, 0}, {0.3f, 0, 0.4f}});
    // The end width depends on the length, so the width has to be set again once the points have
    // changed.
    cone->SetWidth(5, 0.06f);
    // The piece is 0.5 long (0.3 and 0.4 along the axes). The largest deviation carries the ball
    // sideways by 0.5 * tan(angle). The width grows by that distance in ball radii, so a spread of
    // one radius would double the 0.06.
    const float end = (0.5f * std::tan(P::MaxDeviationAngle * Engine::Deg2Rad) / P::BallRadius + 1.0f) * 0.06f;
    EXPECT_FLOAT_EQ(cone->line()->startWidth(), 0.06f);
    EXPECT_FLOAT_EQ(cone->line()->endWidth(), end);
    EXPECT_FLOAT_EQ(cone->line()->widthCurve.Evaluate(0.5f), (0.06f + end) / 2) << "linear";
    EXPECT_FLOAT_EQ(m.GetFloat("CircleOffset"), 39.3f);
    EXPECT_FLOAT_EQ(m.GetFloat("ToggleShape"), 0.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("CircleRadius"), 1.25f);
    EXPECT_FLOAT_EQ(m.GetFloat("CircleWidth"), 10.0f);
    EXPECT_FLOAT_EQ(m.GetFloat("CircleLerp"), -0.1f);
    EXPECT_FLOAT_EQ(m.GetFloat("EndWidth"), end);
    EXPECT_EQ(m.GetVector("EndPos"), (float4{0.3f, 0, 0.4f, 0}));
}

TEST_F(Pieces, FadeKeys) {
    struct Case {
        float length;
        bool in, out;
        std::vector<Engine::GradientAlphaKey> keys;
    };
    // A key is an alpha and a time along the line. The fade-out starts at 1 - 0.15 / length, but
    // not before the middle: for length 0.2 that gives 0.25, and 0.5 is used.
    const Case cases[] = {
        {0.2f, true, true, {{0, 0}, {1, 0.02f}, {1, 0.5f}, {0, 1}}}, // short: fades from the middle
        {1.5f, false, true, {{1, 0}, {1, 0.9f}, {0, 1}}},            // 1 - 0.15 / 1.5
        {1.5f, true, false, {{0, 0}, {1, 0.02f}, {1, 1}}},
        {1.5f, false, false, {{1, 0}, {1, 1}}},
    };
    for (const auto& c : cases) {
        Trajectory* t = Make(false);
        const Engine::GradientColorKey red{{1, 0, 0, 1}, 0.0f};
        // A fade may replace the alpha keys but has to leave the colour, which is set separately.
        t->line()->colorGradient.colorKeys = {red};
        t->SetPositions(std::vector<float3>{{0, 0, 0}, {c.length, 0, 0}});
        t->SetFadeOut(c.in, c.out);
        const auto& keys = t->line()->colorGradient.alphaKeys;
        ASSERT_EQ(keys.size(), c.keys.size()) << c.length;
        for (size_t i = 0; i < keys.size(); ++i) {
            EXPECT_FLOAT_EQ(keys[i].alpha, c.keys[i].alpha);
            EXPECT_FLOAT_EQ(keys[i].time, c.keys[i].time);
        }
        EXPECT_EQ(t->line()->colorGradient.colorKeys, (std::vector{red})) << "colour keys kept";
    }
    Trajectory* empty = Make(false);
    // With no points the length is zero and the fade's start could not be divided out, so the keys
    // must stay as they were.
    const auto before = empty->line()->colorGradient.alphaKeys;
    empty->SetFadeOut(true, true);
    EXPECT_EQ(empty->line()->colorGradient.alphaKeys, before) << "no points: nothing";
}

TEST_F(Pieces, OffsetsColoursAndMaterials) {
    auto shared = std::make_shared<Engine::Material>("line");
    Trajectory* a = Make(false);
    Trajectory* b = Make(true);
    a->SetMarkerMaterial(shared);
    b->SetMarkerMaterial(shared);
    a->SetBgColor({1, 0, 0, 1});
    a->SetOutlineColor({0, 1, 0, 1});
    a->SetMarkerColor({0, 0, 1, 1}, 0.25f);
    // The colour was set through the other piece. Pieces that share a material are coloured
    // together, so one call per ball is enough.
    EXPECT_EQ(b->line()->sharedMaterial()->GetColor("BgColor"), (float4{1, 0, 0, 1})) << "one shared material";
    EXPECT_EQ(shared->GetColor("BorderColor"), (float4{0, 1, 0, 1}));
    EXPECT_FLOAT_EQ(shared->GetFloat("ArrowAlphaMulti"), 0.25f);

    // The same offset goes to a different property by kind of piece: negated to OffsetX on a
    // regular one, unchanged to PannerXSpeed on a deviated one.
    a->SetOffset(4, 0.3f);
    b->SetOffset(4, 0.3f);
    EXPECT_FLOAT_EQ(a->line()->material().GetFloat("OffsetX"), -0.3f);
    EXPECT_FLOAT_EQ(b->line()->material().GetFloat("PannerXSpeed"), 0.3f);
    EXPECT_FALSE(shared->HasFloat("OffsetX")) << "offsets go to the piece's own instance";
    EXPECT_EQ(a->line()->material().GetColor("BgColor"), (float4{1, 0, 0, 1})) << "the instance copies the shared one";
}

TEST_F(Pieces, ThePoolKeepsThePermanentPieceLast) {
    auto* tpl = GameObject::Create("Line");
    tpl->AddComponent<Engine::LineRenderer>()->sharedMaterial()->name = "lineMat";
    tpl->AddComponent<Trajectory>();
    auto* cone = GameObject::Create("Cone");
    cone->AddComponent<Engine::LineRenderer>()->sharedMaterial()->name = "coneMat";
    cone->AddComponent<Trajectory>();
    std::vector<Engine::Transform*> parents;
    for (int i = 0; i < 3; ++i) {
        parents.push_back(&GameObject::Create("P" + std::to_string(i))->transform());
    }
    TrajectoryObjVoru pool(tpl, cone, parents);
    ASSERT_EQ(pool.lineMats.size(), 3u);
    // Balls must not share a material, or colouring one ball's path would colour the others as
    // well.
    EXPECT_NE(pool.lineMats[1], pool.lineMats[2]);
    for (int i = 0; i < 3; ++i) {
        auto* list = pool.GetSpawnDic(i);
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->size(), 1u);
        EXPECT_TRUE(list->front()->isDeviated);
        EXPECT_EQ(list->front()->transform().parent(), parents[static_cast<size_t>(i)]);
    }
    // Ball 0's permanent piece uses the plain line material and the others the cone's, in keeping
    // with SetWidth, which gives ball 0 no cone.
    EXPECT_EQ(pool.GetSpawnDic(0)->front()->line()->sharedMaterial(), pool.lineMats[0]);
    EXPECT_EQ(pool.GetSpawnDic(1)->front()->line()->sharedMaterial()->name, "coneMat");
    Trajectory* permanent = pool.GetSpawnDic(1)->back();

    Trajectory* r1 = pool.Spawn(1);
    Trajectory* r2 = pool.Spawn(1);
    // New pieces go in front of the permanent one, which keeps its place at the end. The drawer
    // relies on this when it takes the last entry as permanent.
    EXPECT_EQ(*pool.GetSpawnDic(1), (std::vector<Trajectory*>{r1, r2, permanent}));
    EXPECT_FALSE(r1->isDeviated);
    EXPECT_EQ(r1->line()->sharedMaterial(), pool.lineMats[1]);

    permanent->SetPositions(std::vector<float3>{{0, 0, 0}, {1, 0, 0}});
    int index = 2;
    pool.Despawn(1, permanent, index);
    // The permanent piece is emptied but stays in the list, so the caller's index has nothing to
    // make up for.
    EXPECT_EQ(index, 2);
    EXPECT_EQ(permanent->positionCount(), 0);
    EXPECT_EQ(pool.GetSpawnDic(1)->back(), permanent);

    index = 0;
    pool.Despawn(1, r1, index);
    // Removing entry 0 moves r2 into its place. With the index set back to -1, the walker's next
    // increment lands on 0 and so on r2.
    EXPECT_EQ(index, -1) << "a walker does not skip the next piece";
    EXPECT_EQ(*pool.GetSpawnDic(1), (std::vector<Trajectory*>{r2, permanent}));
    EXPECT_EQ(pool.Spawn(1), r1) << "idle pieces are used first";

    // The reused piece goes in just before the permanent one and not into its old place, so r2 now
    // comes first.
    EXPECT_EQ(*pool.GetSpawnDic(1), (std::vector<Trajectory*>{r2, r1, permanent}));
    pool.SetOffset(1, 1, 0.5f);
    EXPECT_FLOAT_EQ(r1->line()->material().GetFloat("OffsetX"), -0.5f);
    pool.SetOffset(1, 9, 0.5f); // beyond the list: nothing

    pool.DespawnAll();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pool.GetSpawnDic(i)->size(), 1u);
        EXPECT_TRUE(pool.GetSpawnDic(i)->back()->isDeviated);
    }
    // voru holds the idle pieces. Both regular ones of ball 1 are back in it, while the permanent
    // one stays in the ball's list.
    EXPECT_EQ(pool.voru[1].size(), 2u);
    // Only three parents were given, so ball 7 has no list. Both calls answer with null, which
    // callers have to expect for an unknown ball.
    EXPECT_EQ(pool.GetSpawnDic(7), nullptr);
    EXPECT_EQ(pool.Spawn(7), nullptr);
}

TEST_F(Pieces, CircleMarkers) {
    auto* tpl = GameObject::Create("Circle");
    auto* host = GameObject::Create("Circles")->AddComponent<GuideLineCircleManager>();
    host->Init(); // no template: none
    EXPECT_TRUE(host->circleInstances.empty());
    host->circlePrefab = tpl;
    host->maxCount = 4;
    // Init can be run again once a template is set, and then makes maxCount instances.
    host->Init();
    ASSERT_EQ(host->circleInstances.size(), 4u);
    host->Reset();
    for (auto& c : host->circleInstances) {
        EXPECT_FALSE(c->activeSelf());
    }
}

// ---- Colours ----

TEST(BallColorSet, ParseAndDefaults) {
    // Only some of the fields are given, to show that the rest fall back to the defaults one by
    // one and do not fail the parse.
    const auto c = BallColor::Parse(R"({"ballColors": [[1,0,0,1],[0,1,0,0.5]], "ballColorAlphaMultis": [1, 0.5],
                                        "ballChecker_incorrect": [0.9,0.1,0.1,1],
                                        "ballPath_marker_incorrect_alphaMulti": 0.25})");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->ballColors.size(), 2u);
    EXPECT_EQ(c->ballColors[1], (float4{0, 1, 0, 0.5f}));
    EXPECT_EQ(c->ballChecker_incorrect, (float4{0.9f, 0.1f, 0.1f, 1}));
    EXPECT_EQ(c->ballChecker_correct, BallColor::Defaults().ballChecker_correct) << "left out: default";
    EXPECT_FLOAT_EQ(c->ballPath_marker_incorrect_alphaMulti, 0.25f);
    // A single wrong value rejects the whole text. The cases are empty text, a root that is no
    // object, a wrong type, three components where four are needed, a component that is no number,
    // and 1e999, which is too large for a double.
    for (const char* bad : {"", "[]", "{\"ballColors\": 3}", "{\"ballChecker_correct\": [1,2,3]}",
                            "{\"ballChecker_correct\": [1,2,3,\"x\"]}", "{\"ballColorAlphaMultis\": [1e999]}"}) {
        EXPECT_FALSE(BallColor::Parse(bad)) << bad;
    }
}

// ---- The drawer ----

class Drawing : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        root = GameObject::Create("Root");
        drawer = root->AddComponent<TrajectoryManager>();
        // Replaces the rule check by a lookup in wrongBalls. The set is read at the time of the
        // call, so a test can fill it after SetUp.
        drawer->FindException = [this](int id) { return wrongBalls.count(id) != 0; };
    }
    void TearDown() override {
        // The rule type is static, and the colour test switches it to nine-ball.
        Voru::Core::Rule::PlayModeController::ruleType = Voru::Core::Rule::RuleType::EightBall;
        EngineTest::TearDown();
    }
    // Call this before Init, which loads the file. Without it Init logs an error and uses the
    // default colours.
    void WriteColours(const std::string& json) {
        const auto dir = temp.path() / "content" / "Internal" / "Settings";
        std::filesystem::create_directories(dir);
        std::ofstream(dir / "BallColor.json") << json;
    }
    // The live list of a ball, regular pieces first and the permanent one last. It exists only
    // after Init.
    std::vector<Trajectory*>& Pieces(int ball) { return *drawer->trajectoryVoru->GetSpawnDic(ball); }
    // Evenly spaced points with both ends included: Line(2, 3, 3) gives x = 2, 2.5 and 3. It needs
    // at least two points, as the step divides by points - 1.
    static std::vector<float3> Line(float x0, float x1, int points) {
        std::vector<float3> out;
        for (int i = 0; i < points; ++i) {
            out.push_back({x0 + (x1 - x0) * static_cast<float>(i) / static_cast<float>(points - 1), 0, 0});
        }
        return out;
    }
    Engine::Debug::Capture quiet; // the missing colour asset's error
    GameObject* root = nullptr;
    TrajectoryManager* drawer = nullptr;
    std::set<int> wrongBalls;
};

TEST_F(Drawing, InitBuildsParentsPoolsAndWidths) {
    Engine::Debug::Capture log;
    drawer->Init(16);
    EXPECT_TRUE(log.Contains("Can't load ballsColor !!"));
    EXPECT_EQ(drawer->ballColors.ballChecker_correct, BallColor::Defaults().ballChecker_correct);
    ASSERT_EQ(drawer->trajectoryParent.size(), 16u);
    EXPECT_EQ(drawer->trajectoryParent[3]->gameObject()->name(), "TrajectoryParent 3");
    EXPECT_EQ(drawer->ballCheckerParent->localPosition(), (float3{0, -0.001f, 0}));
    EXPECT_FLOAT_EQ(drawer->trajectoryWidth, 0.06f) << "no cue ball view: scale 1";
    EXPECT_EQ(drawer->CueBallTrajectoryPre->transform().localScale(), (float3{0.06f, 0.06f, 0.06f}));
    for (int i = 0; i < 16; ++i) {
        ASSERT_EQ(Pieces(i).size(), 1u);
    }
    // A second Init builds anew rather than adding a second set.
    drawer->Init(16);
    EXPECT_EQ(root->transform().Find("TrajectoryParent 3") != nullptr, true);
    int parents = 0;
    for (int i = 0; i < root->transform().childCount(); ++i) {
        // Find alone would be content with duplicates, so the parents of one name are counted.
        parents += root->transform().GetChild(i)->gameObject()->name() == "TrajectoryParent 0" ? 1 : 0;
    }
    EXPECT_EQ(parents, 1);
}

TEST_F(Drawing, PiecesPerPolyline) {
    drawer->Init(16);
    // Cue ball: two polylines -> two regular pieces, permanent hidden. Ball 3: one
    // polyline of 3 points -> the permanent piece, straightened to 6 points.
    drawer->trajectoryPositions[0] = {Line(0, 1, 8), Line(1, 1.5f, 10)};
    drawer->trajectoryPositions[3] = {Line(2, 3, 3)};
    drawer->RefreshTrajectory();
    // Two regular pieces for the two polylines plus the permanent one, which is left empty.
    ASSERT_EQ(Pieces(0).size(), 3u);
    EXPECT_EQ(Pieces(0)[0]->positionCount(), 8);
    EXPECT_EQ(Pieces(0)[1]->positionCount(), 10);
    EXPECT_EQ(Pieces(0)[2]->positionCount(), 0);
    EXPECT_TRUE(Pieces(0)[2]->isDeviated);
    ASSERT_EQ(Pieces(3).size(), 1u);
    ASSERT_EQ(Pieces(3)[0]->positionCount(), 6);
    // Six points over a length of 1 are 0.2 apart, so the second is at 2.2.
    EXPECT_FLOAT_EQ(Pieces(3)[0]->line()->GetPosition(1).x, 2.2f);
    EXPECT_EQ(Pieces(3)[0]->line()->GetPosition(5), (float3{3, 0, 0}));

    // Fewer lines next time: the surplus regular pieces go back; none for a ball: all go.
    drawer->trajectoryPositions[0] = {Line(0, 1, 8)};
    drawer->trajectoryPositions[3].clear();
    drawer->RefreshTrajectory();
    ASSERT_EQ(Pieces(0).size(), 1u);
    // A single polyline goes to the permanent piece. The cue ball's keeps its 8 points, while that
    // of ball 3 above was resampled to 6.
    EXPECT_EQ(Pieces(0)[0]->positionCount(), 8);
    EXPECT_EQ(Pieces(3)[0]->positionCount(), 0);
    // Both regular pieces are idle now, since the one remaining polyline took the permanent piece.
    EXPECT_EQ(drawer->trajectoryVoru->voru[0].size(), 2u);
}

TEST_F(Drawing, ColoursWidthsAndFades) {
    // The colour table ends at ball 2, which leaves ball 9 without an entry of its own.
    WriteColours(R"({"ballColors": [[1,1,1,1],[1,0.8,0,1],[0,0,1,1]], "ballColorAlphaMultis": [1, 0.9, 0.8],
        "ballPath_bg_correct": [0,0,0,1], "ballPath_bg_incorrect_cueBall": [1,0,0,1],
        "ballPath_bg_incorrect_otherBall": [0.5,0,0,1], "ballPath_outline_correct": [0,1,0,1],
        "ballPath_outline_incorrect_cueBall": [1,0,1,1], "ballPath_outline_incorrect_otherBall": [0.5,0,0.5,1],
        "ballPath_marker_incorrect": [0.2,0.2,0.2,1], "ballPath_marker_incorrect_alphaMulti": 0.3})");
    drawer->Init(16);
    const auto colour = [&](int ball, int k, const char* name) {
        return Pieces(ball)[static_cast<size_t>(k)]->line()->sharedMaterial()->GetColor(name);
    };
    drawer->trajectoryPositions[0] = {Line(0, 1, 8)};
    drawer->trajectoryPositions[1] = {Line(0, 1, 8), Line(1, 2, 8)};
    drawer->trajectoryPositions[2] = {Line(0, 1, 8)};
    drawer->trajectoryPositions[9] = {Line(0, 1, 8)};
    // Two separate sources of "wrong" are set: findException colours the cue ball's path, and the
    // lookup per ball colours those of object balls. Ball 1 is in neither and shows the correct
    // colours.
    wrongBalls = {2};
    drawer->findException = true;
    drawer->RefreshTrajectory();

    EXPECT_EQ(colour(0, 0, "BgColor"), (float4{1, 0, 0, 1}));
    EXPECT_EQ(colour(0, 0, "BorderColor"), (float4{1, 0, 1, 1}));
    EXPECT_EQ(colour(0, 0, "ArrowColor"), (float4{0.2f, 0.2f, 0.2f, 1}));
    EXPECT_EQ(colour(1, 0, "BgColor"), (float4{0, 0, 0, 1}));
    EXPECT_EQ(colour(1, 0, "ArrowColor"), (float4{1, 0.8f, 0, 1}));
    EXPECT_EQ(colour(2, 0, "BgColor"), (float4{0.5f, 0, 0, 1}));
    EXPECT_EQ(colour(2, 0, "BorderColor"), (float4{0.5f, 0, 0.5f, 1}));
    EXPECT_EQ(colour(2, 0, "ArrowColor"), (float4{0, 0, 1, 1})) << "an object ball keeps its marker colour";
    // A ball without a table entry takes the incorrect marker's colour and alpha factor, although
    // its path is not wrong.
    EXPECT_EQ(colour(9, 0, "ArrowColor"), (float4{0.2f, 0.2f, 0.2f, 1})) << "past the colour table";
    EXPECT_FLOAT_EQ(Pieces(9)[0]->line()->sharedMaterial()->GetFloat("ArrowAlphaMulti"), 0.3f);

    // Nine-ball: only the cue ball's outline can show wrong.
    Voru::Core::Rule::PlayModeController::ruleType = Voru::Core::Rule::RuleType::NineBall;
    // The rule type is read while drawing, so the change shows after another refresh. Ball 2 then
    // keeps its wrong background but gets the correct outline.
    drawer->RefreshTrajectory();
    EXPECT_EQ(colour(2, 0, "BorderColor"), (float4{0, 1, 0, 1}));
    EXPECT_EQ(colour(2, 0, "BgColor"), (float4{0.5f, 0, 0, 1}));
    EXPECT_EQ(colour(0, 0, "BorderColor"), (float4{1, 0, 1, 1}));

    // Widths: the drawer's width everywhere; ball 2's permanent piece is a cone.
    EXPECT_FLOAT_EQ(Pieces(0)[0]->line()->startWidth(), drawer->trajectoryWidth);
    EXPECT_FLOAT_EQ(Pieces(2)[0]->line()->startWidth(), drawer->trajectoryWidth);
    // Ball 2 has one polyline and so uses its permanent piece, which widens. Ball 1 has two and
    // uses regular pieces, whose width stays the same.
    EXPECT_GT(Pieces(2)[0]->line()->endWidth(), drawer->trajectoryWidth);
    EXPECT_FLOAT_EQ(Pieces(1)[0]->line()->endWidth(), drawer->trajectoryWidth);

    // Fades: the cue ball's single piece fades in only; an object ball's in and out;
    // of ball 1's pieces [r0, r1, permanent] r0 fades in, r1 fades out.
    const auto first = [&](int ball, int k) {
        // Alpha of the first key, which is 0 when the piece fades in and 1 when it does not. The
        // last key tells the same about fading out.
        return Pieces(ball)[static_cast<size_t>(k)]->line()->colorGradient.alphaKeys.front().alpha;
    };
    const auto last = [&](int ball, int k) {
        return Pieces(ball)[static_cast<size_t>(k)]->line()->colorGradient.alphaKeys.back().alpha;
    };
    EXPECT_EQ(first(0, 0), 0.0f);
    EXPECT_EQ(last(0, 0), 1.0f);
    EXPECT_EQ(first(2, 0), 0.0f);
    EXPECT_EQ(last(2, 0), 0.0f);
    EXPECT_EQ(first(1, 0), 0.0f);
    EXPECT_EQ(last(1, 0), 1.0f);
    EXPECT_EQ(first(1, 1), 1.0f);
    EXPECT_EQ(last(1, 1), 0.0f);
}

TEST_F(Drawing, GhostBallsAndHide) {
    drawer->Init(16);
    // The first two ghosts share a spot on purpose. Their heights grow by 0.0001 with the index,
    // which keeps them from lying in one plane.
    drawer->ballCheckerPositions = {{1, 0, 0}, {1, 0, 0}, {2, 0, 3}};
    drawer->trajectoryPositions[0] = {Line(0, 1, 8)};
    drawer->RefreshTrajectory();
    ASSERT_EQ(drawer->ballCheckersShown.size(), 3u);
    const auto& ghosts = drawer->ballCheckersShown;
    EXPECT_NEAR(ghosts[0]->transform().position().y, 0.0001f, 1e-8f);
    EXPECT_NEAR(ghosts[1]->transform().position().y, 0.0002f, 1e-8f) << "stacked ghosts do not share a height";
    EXPECT_FLOAT_EQ(ghosts[2]->transform().position().z, 3.0f);
    EXPECT_EQ(ghosts[0]->material().GetColor("TintColor"), drawer->ballColors.ballChecker_correct);

    drawer->ballCheckerPositions = {{1, 0, 0}};
    drawer->findException = true;
    drawer->RefreshTrajectory();
    ASSERT_EQ(drawer->ballCheckersShown.size(), 1u);
    EXPECT_EQ(drawer->ballCheckersShown[0]->material().GetColor("TintColor"), drawer->ballColors.ballChecker_incorrect);
    // Three ghosts were shown and one is still needed, so two are idle. Idle ghosts are kept for
    // reuse and parked far from the table.
    ASSERT_EQ(drawer->ballCheckerVoru.size(), 2u);
    EXPECT_EQ(drawer->ballCheckerVoru[0]->transform().position(), (float3{10000, 10000, 10000}));

    drawer->needRefreshTrajectory = true;
    // Hiding has to cancel the pending draw too, or the next frame would bring the line back.
    drawer->HideTrajectory();
    EXPECT_FALSE(drawer->needRefreshTrajectory);
    EXPECT_TRUE(drawer->ballCheckersShown.empty());
    EXPECT_EQ(Pieces(0)[0]->positionCount(), 0);
    Frames(1);
    EXPECT_EQ(Pieces(0)[0]->positionCount(), 0) << "nothing pending";

    // A pending draw runs late in the frame.
    drawer->needRefreshTrajectory = true;
    Frames(1);
    // The polylines themselves were not cleared by hiding, so the same 8 points can be drawn
    // again.
    EXPECT_EQ(Pieces(0)[0]->positionCount(), 8);
    EXPECT_FALSE(drawer->needRefreshTrajectory);
}

TEST_F(Drawing, ScrollingKeepsItsPhaseAcrossRuns) {
    drawer->Init(16);
    drawer->trajectoryPositions[0] = {Line(0, 1, 8), Line(1, 2, 8)};
    drawer->trajectoryPositions[4] = {Line(0, 1, 8)};
    drawer->showTrajectoryBallIds = {0, 4};
    // Speeds and offsets run parallel to the polylines, one entry per piece: two for ball 0 and
    // one for ball 4.
    drawer->trajectorySpeeds[0] = {2.0f, 1.0f};
    drawer->trajectoryOffsets[0] = {0.0f, 0.0f};
    drawer->trajectorySpeeds[4] = {3.0f};
    drawer->trajectoryOffsets[4] = {0.0f};
    drawer->RefreshTrajectory();
    drawer->ScrollTrajectory(0.5f);
    // A step changes an offset by -dt * speed * factor. Here that is -0.5 * 2, so the offset
    // becomes the negated factor.
    const float cue0 = -0.5f * 2.0f * drawer->trajectorySpeedCueBall;
    EXPECT_FLOAT_EQ(drawer->trajectoryOffsets[0][0], cue0);
    EXPECT_FLOAT_EQ(drawer->trajectoryOffsets[4][0], -0.5f * 3.0f * drawer->trajectorySpeedOther)
        << "an object ball with one piece scrolls by the other factor";
    // The stored offset keeps growing, and just the value handed to the material is wrapped: a
    // stored 2.3 would be written as -0.3.
    EXPECT_FLOAT_EQ(Pieces(0)[0]->line()->material().GetFloat("OffsetX"), -std::fmod(cue0, 1.0f));
    EXPECT_FLOAT_EQ(Pieces(4)[0]->line()->material().GetFloat("PannerXSpeed"),
                    std::fmod(drawer->trajectoryOffsets[4][0], 1.0f));
    for (int i = 0; i < 10; ++i) {
        drawer->ScrollTrajectory(0.5f);
    }
    const float offset = drawer->trajectoryOffsets[0][0];
    // One step before the loop and ten in it make about eleven times cue0. An offset above 1 is
    // needed for the wrapping check to mean anything.
    EXPECT_GT(offset, 1.0f);
    EXPECT_FLOAT_EQ(Pieces(0)[0]->line()->material().GetFloat("OffsetX"), -std::fmod(offset, 1.0f)) << "wrapped";

    drawer->ResetBeforePredic();
    // A new run brings its own speeds, so these are cleared. Clearing the offsets too would make
    // the pattern jump each time the aim changes.
    EXPECT_TRUE(drawer->trajectorySpeeds[0].empty());
    EXPECT_EQ(drawer->trajectoryOffsets[0][0], offset) << "the phase survives a new run";
}

} // namespace
