// Fixed ball layouts and their placement on a test rack: the stored form, racking,
// clamping into the permitted area, overlap refusal and pushing balls apart.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "match/map/GameTestManager.h"
#include "match/map/MapConfigure.h"
#include "match/map/MapDataManager.h"
#include "match/map/MapEditorUtils.h"
#include "match/map/MapResourceManager.h"
#include "match/map/MoveTest.h"
#include "match/map/lua/MapBinding.h"
#include "physics/MathHelper.h"
#include "physics/PhysicsStaticParams.h"
#include "physics/table/TableDataController.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/MeshFilter.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/Random.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Transform.h"
#include "platform/lua/LuaState.h"
#include "tests/platform/engine/EngineTestSupport.h"

using BallVoru::Mechanics::Ball;
using Engine::float3;
using Voru::Core::Physics::MathHelper;
using Voru::Core::Physics::PhysicsStaticParams;
using Voru::Core::Physics::TableDataController;

namespace {

// A rectangle 2 x 1, wound the way the inner-side test reads table areas.
const std::vector<float3> kArea{{1, 0, -0.5f}, {-1, 0, -0.5f}, {-1, 0, 0.5f}, {1, 0, 0.5f}};

// The tests work on static state: the ball list, the permitted area, the physics parameters and
// the table configuration. Each test starts from InitData with the two lists emptied, and TearDown
// undoes its changes so that they cannot leak into the next one.
class MapPlacement : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Copied before InitData and the test body run, because tests overwrite the table rows in
        // place and TearDown needs the earlier ones.
        savedConfig = TableDataController::TableConfigData;
        MapEditorUtils::InitData();
        MapEditorUtils::balls.clear();
        MapEditorUtils::PermittedArea.clear();
    }
    void TearDown() override {
        PhysicsStaticParams::ResetToDefaults();
        TableDataController::TableConfigData = savedConfig;
        // The static list refers to balls created by this test, so it is emptied before the base
        // class ends the engine session.
        MapEditorUtils::balls.clear();
        MapEditorUtils::PermittedArea.clear();
        Engine::Prefabs::Reset();
        EngineTest::TearDown();
    }
    // The placement scene: "Mechanics" with the test manager, 16 ball templates (the
    // cue ball's with its area marker), a barrier prefab.
    GameTestManager* Scene() {
        auto* mechanics = Engine::GameObject::Create("Mechanics");
        auto* manager = mechanics->AddComponent<GameTestManager>();
        manager->ballsRoot = &Engine::GameObject::Create("Balls")->transform();
        // A template's index is also the id of the ball racked from it, so index 0 has to be the
        // cue ball.
        for (int i = 0; i < 16; ++i) {
            auto* t = Engine::GameObject::Create("Ball_" + std::to_string(i));
            t->AddComponent<Ball>();
            if (i == 0)
                Engine::GameObject::Create("QuadAreaMarker", &t->transform());
            t->SetActive(false);
            manager->ballObject.push_back(t);
        }
        // ballObject holds only 16 templates, so barrier balls 16 to 19 of a twenty-ball rack come
        // from this prefab. TearDown removes the registration through Prefabs::Reset.
        Engine::Prefabs::Register(GameTestManager::BarrierPrefab,
                                  [](Engine::GameObject& g) { g.AddComponent<Ball>(); });
        return manager;
    }
    // Adds one ball straight to the static list without racking, so a test can choose overlapping
    // or outlying places. The id matters because overlap messages name balls by it. The returned
    // pointer does not own the ball.
    Ball* Put(int id, float3 at) {
        auto* b = Engine::GameObject::Create("b" + std::to_string(id))->AddComponent<Ball>();
        b->id = id;
        b->transform().SetLocalPosition(at);
        MapEditorUtils::balls.emplace_back(b);
        return b;
    }

    Voru::Core::Physics::TableConfig savedConfig;
    // As a member it is capturing before SetUp runs, so it also holds what InitData logs. Counts
    // taken in a test therefore include messages from SetUp.
    Engine::Debug::Capture log;
};

TEST_F(MapPlacement, InitDataSetsTheEditorBallSizeAndKeepsLayoutsWithoutALocalConfiguration) {
    const int v = PhysicsStaticParams::PhysicsVersion;
    EXPECT_EQ(PhysicsStaticParams::BallRadius, 0.03429f);
    // The squared radius and squared diameter go through the same version-dependent rounding as
    // the stored values, which is what lets them be compared exactly. Unrounded they are about
    // 0.0011758 and 0.0047032.
    EXPECT_EQ(PhysicsStaticParams::r_2, MathHelper::FixFloat(0.0011758042f, v));
    EXPECT_EQ(PhysicsStaticParams::d_2, MathHelper::FixFloat(4 * (0.03429f * 0.03429f), v));
    // An empty local configuration must leave the loaded tables alone instead of replacing them
    // with nothing.
    EXPECT_EQ(TableDataController::TableConfigData.TableDatas.size(), savedConfig.TableDatas.size());
    EXPECT_TRUE(log.Contains("the local table configuration is empty"));
}

TEST_F(MapPlacement, InitSceneRacksSixteenForNoCountAndTakesTheLastMatchingTableRow) {
    // A reference to the static rows themselves, so the edits below are what InitScene reads.
    auto& rows = TableDataController::TableConfigData.TableDatas;
    rows.clear();
    rows.resize(3);
    rows[0].TablePrefabName = "Pre_Table_Gen_Classic_01";
    // Rows 0 and 2 share a name but differ in area, so the result shows which one wins: the single
    // point {9, 0, 9} must be replaced by the three points of row 2.
    rows[0].PermittedArea = {{9, 0, 9}};
    rows[1].TablePrefabName = "Other";
    rows[2].TablePrefabName = "Pre_Table_Gen_Classic_01";
    rows[2].PermittedArea = {{1, 0, 2}, {3, 0, 4}, {5, 0, 6}};
    Scene();
    // A count of 0 stands for a full rack, hence the 16 balls expected next.
    MapEditorUtils::InitScene(0, 16, "any", "");
    ASSERT_EQ(MapEditorUtils::balls.size(), 16u);
    EXPECT_EQ(MapEditorUtils::PermittedArea, (std::vector<float3>{{1, 0, 2}, {3, 0, 4}, {5, 0, 6}}));
    Ball* cue = MapEditorUtils::balls[0].Get();
    ASSERT_TRUE(cue);
    EXPECT_FALSE(cue->transform().Find("QuadAreaMarker")->gameObject()->activeSelf());
    EXPECT_EQ(cue->type, BallType::Cue);

    // A table name without a row leaves the area as it was.
    MapEditorUtils::InitScene(16, 16, "", "Missing");
    // The three points are still those of row 2, left from the first InitScene call.
    EXPECT_EQ(MapEditorUtils::PermittedArea.size(), 3u);
}

TEST_F(MapPlacement, TheTestRackPlacesTwentyBallsOnceAndKeepsThemOnASecondInit) {
    GameTestManager* manager = Scene();
    manager->Init(20, 16, "", "");
    ASSERT_EQ(manager->balls.size(), 20u);
    auto pos = [&](int k) { return manager->balls[static_cast<size_t>(k)]->transform().localPosition(); };
    EXPECT_EQ(pos(0), (float3{-0.56f, 0, 0}));
    EXPECT_EQ(pos(1), (float3{0.56f, 0, 0}));
    // Each row lies sqrt(3) radii behind the one before, 1.7320508 * 0.03429 = 0.059392, and
    // starts one radius further to the side. Neighbours in adjacent rows are then sqrt(3 + 1) = 2
    // radii apart, so they just touch.
    EXPECT_EQ(pos(2), (float3{0.56f + 0.059392024f, 0, -0.03429f}));
    // Rows of 1, 2, 3, 4 and 5 balls use up ids 1 to 15, so ball 15 ends the fifth row: four row
    // steps back and four radii to the side, z = 0.13716.
    EXPECT_EQ(pos(15), (float3{0.56f + 4 * 0.059392024f, 0, 4 * 0.03429f}));
    // Barriers have no place in the triangle. They wait at the origin and carry -1 because they
    // have no number.
    for (int k = 16; k < 20; ++k) {
        EXPECT_EQ(pos(k), (float3{})) << k;
        EXPECT_EQ(manager->balls[static_cast<size_t>(k)]->type, BallType::Barrier);
        EXPECT_EQ(manager->balls[static_cast<size_t>(k)]->ballNumber, -1);
    }
    for (int k = 0; k < 20; ++k) {
        EXPECT_EQ(manager->balls[static_cast<size_t>(k)]->id, k);
        EXPECT_EQ(manager->balls[static_cast<size_t>(k)]->transform().localScale(), (float3{1.24f, 1.24f, 1.24f}));
    }
    EXPECT_EQ(manager->balls[7]->ballNumber, 7);
    // Offsets are kept as row steps and sideways steps. Counting the apex as entry 0, entry 4 is
    // the middle of the third row: two rows back, no sideways shift.
    EXPECT_EQ(manager->_delta[4], (Engine::float2{2, 0}));

    Ball* first = manager->balls[3].Get();
    // Moved off its racked place so that a second Init that racked again would be noticed.
    first->transform().SetLocalPosition({0.1f, 0, 0.1f});
    manager->Init(20, 16, "", "");
    EXPECT_EQ(manager->balls[3].Get(), first);
    EXPECT_EQ(first->transform().localPosition(), (float3{0.1f, 0, 0.1f})) << "kept, not re-racked";
    // Positions must not be appended a second time, which would make 40.
    EXPECT_EQ(manager->_positions.size(), 20u);
}

TEST_F(MapPlacement, TheTestRackPutsTheGroundMaterialOnTheGround) {
    const auto file = temp.path() / "content/Art/Art_scene/Stage/CommonItem/Mat_Ground_01.mat";
    // An output stream does not create missing directories, so without this the material file
    // would never be written.
    std::filesystem::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the whole file is on disk before
    // Init reads it.
    std::ofstream(file) << R"({"shader": "Voru/Ground", "colors": {"_Color": [0.2, 0.4, 0.2, 1]}})";
    auto* ground = Engine::CreatePrimitive(Engine::PrimitiveType::Quad);
    ground->SetName("Ground");
    GameTestManager* manager = Scene();
    manager->Init(16, 16, "ignored", "ignored");
    const auto& material = ground->GetComponent<Engine::MeshRenderer>()->sharedMaterial();
    EXPECT_EQ(material->name, "Mat_Ground_01");
    EXPECT_EQ(material->GetColor("_Color").y, 0.4f);
}

TEST_F(MapPlacement, ARackThatCannotBeBuiltSpawnsNothing) {
    GameTestManager* manager = Scene();
    // Here the second number exceeds the first. The next call asks for 17, one more than there are
    // templates. The list is checked after both, so neither call may leave a partial rack behind.
    manager->Init(10, 12, "", "");
    manager->Init(20, 17, "", "");
    EXPECT_TRUE(manager->balls.empty());
    EXPECT_TRUE(log.Contains("cannot be racked"));
}

TEST_F(MapPlacement, ClampProbes) {
    const float R = PhysicsStaticParams::BallRadius;
    std::vector<Ball*> none;
    // Inside and clear: untouched.
    EXPECT_EQ(MapEditorUtils::ClampCircleInSpace(1, {0.2f, 0, 0.1f}, kArea, none), (float3{0.2f, 0, 0.1f}));
    // Outside near the middle of an edge: one radius inside that edge.
    float3 edge = MapEditorUtils::ClampCircleInSpace(1, {0, 0, -0.52f}, kArea, none);
    // The point is 0.02 beyond the edge at z = -0.5. It moves to -0.5 + 0.03429 = -0.46571, and x
    // stays as it was.
    EXPECT_NEAR(edge.x, 0, 1e-6f);
    EXPECT_NEAR(edge.z, -0.5f + R, 1e-6f);
    // Outside near a corner: the circle touching both edges.
    float3 corner = MapEditorUtils::ClampCircleInSpace(1, {1.02f, 0, -0.52f}, kArea, none);
    // The point is 0.02 beyond two edges at once, so both coordinates are corrected, giving about
    // (0.96571, 0, -0.46571).
    EXPECT_NEAR(corner.x, 1 - R, 1e-5f);
    EXPECT_NEAR(corner.z, -0.5f + R, 1e-5f);
    // No polygon, or too few vertices for one.
    EXPECT_EQ(MapEditorUtils::ClampCircleInSpace(1, {2, 0, 2}, {}, none), (float3{}));
    EXPECT_EQ(MapEditorUtils::ClampCircleInSpace(1, {2, 0, 2}, std::vector<float3>{{0, 0, 0}, {1, 0, 0}}, none),
              (float3{}));
    // One error for each refused polygon. The zero vector returned on refusal is also a valid
    // place on the table, so the log is what tells the two apart.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    EXPECT_TRUE(log.Contains("ClampCircleInSpace wrong vertexs"));
    // An overlap at the place: refused, naming both balls.
    Ball* seven = Put(7, {0.21f, 0, 0.1f});
    // Ball 7 is 0.01 from the probed place, well under the two radii (0.06858) that centres must
    // keep.
    std::vector<Ball*> near{seven};
    EXPECT_EQ(MapEditorUtils::ClampCircleInSpace(5, {0.2f, 0, 0.1f}, kArea, near), (float3{}));
    EXPECT_TRUE(log.Contains("Balls illegal! id1:5  id2:7"));
    // A ball is not in its own way.
    EXPECT_NE(MapEditorUtils::ClampCircleInSpace(7, {0.2f, 0, 0.1f}, kArea, near), (float3{}));
}

TEST_F(MapPlacement, CheckBallPosCorrectsEdgeBallsAndStopsAtAnOverlap) {
    MapEditorUtils::PermittedArea = kArea;
    Ball* inside = Put(1, {0, 0, 0});
    Ball* edge = Put(2, {0.5f, 0, 0.51f});
    Ball* pocketed = Put(3, {5, 0, 5});
    // A pocketed ball is left out of the check, so it may stay far outside the area without being
    // clamped.
    pocketed->SetInPocket(true);
    EXPECT_TRUE(MapEditorUtils::CheckBallPos());
    EXPECT_EQ(inside->transform().localPosition(), (float3{}));
    EXPECT_NEAR(edge->transform().localPosition().z, 0.5f - PhysicsStaticParams::BallRadius, 1e-6f);
    EXPECT_EQ(pocketed->transform().localPosition(), (float3{5, 0, 5}));
    // The message is Chinese for "corrected a ball at the edge" and gives its id.
    EXPECT_TRUE(log.Contains("已修正贴边球，ID:2"));

    // Clamping brings this ball to z = 0.46571, only 0.01571 from ball 5, so the check fails
    // although the two places asked for were 0.07 apart and did not overlap.
    Put(4, {0.3f, 0, 0.52f});
    Put(5, {0.3f, 0, 0.45f}); // where ball 4 will be clamped to
    EXPECT_FALSE(MapEditorUtils::CheckBallPos());
    EXPECT_TRUE(log.Contains("Balls illegal! id1:4  id2:5"));
}

TEST_F(MapPlacement, FixBallPosPushesApartOnlyWhenTooClose) {
    const float R = PhysicsStaticParams::BallRadius;
    // The first ball stays fixed and the second is moved. These are about 0.224 apart, so x and z
    // are kept, while the height is dropped to 0.
    EXPECT_EQ(MapEditorUtils::FixBallPos({0, 0, 0}, {0.2f, 0.3f, 0.1f}), (float3{0.2f, 0, 0.1f}));
    float3 pushed = MapEditorUtils::FixBallPos({0, 0, 0}, {0.01f, 0, 0.02f});
    // Balls 0.0224 apart are separated to two radii plus a 0.001 gap, 0.06958. The push follows
    // the line between the centres, so z stays twice x: about (0.0311, 0, 0.0622).
    EXPECT_NEAR(std::hypot(pushed.x, pushed.z), 2 * R + 0.001f, 1e-6f);
    EXPECT_NEAR(pushed.z / pushed.x, 2.0f, 1e-4f);
    float3 same = MapEditorUtils::FixBallPos({0.3f, 0, 0.1f}, {0.3f, 0, 0.1f});
    // Coinciding centres give no direction to push along, so the ball goes along +x, here to
    // 0.36958.
    EXPECT_EQ(same, (float3{0.3f + (2 * R + 0.001f), 0, 0.1f}));
}

TEST_F(MapPlacement, ApplyingALayoutIgnoresEntriesBeyondTheRack) {
    Ball* a = Put(0, {});
    // Two entries against a single ball: the first is applied, and the second must be dropped with
    // a message instead of indexing past the list.
    std::vector<MapBallInfo> info(2);
    info[0].Pos = {0.1f, 0, 0.2f};
    // Equal y and w parts make a quarter turn about the vertical axis.
    info[0].Rot = {0, 0.7071068f, 0, 0.7071068f};
    info[0].InPocket = 3;
    MapEditorUtils::SetBallsPostionFromConfig(info);
    EXPECT_EQ(a->transform().localPosition(), (float3{0.1f, 0, 0.2f}));
    EXPECT_EQ(a->transform().localRotation().y, 0.7071068f);
    EXPECT_TRUE(a->inPocket());
    EXPECT_TRUE(log.Contains("the rest are ignored"));

    // A fixed seed makes the fifty triples the same on every run.
    Engine::Random::InitState(3);
    auto rot = MapEditorUtils::GenerateRamdomBallEulerRotArray(50);
    ASSERT_EQ(rot.size(), 50u);
    for (float3 r : rot)
        for (float c : {r.x, r.y, r.z})
            EXPECT_TRUE(c >= 0 && c <= 359 && c == std::floor(c)) << c;
}

TEST(MapLayouts, TheShippedLayoutReadsBackAsWritten) {
    std::ifstream in(std::string(VORU_CONTENT_DIR) + "/" + MapResourceManager::path + "/1.json");
    std::stringstream text;
    // If the file cannot be opened the text simply stays empty, and the failure shows up in the
    // parsing below.
    text << in.rdbuf();
    auto map = MapConfigure::FromJson(text.str());
    EXPECT_EQ(map->ID, 1);
    EXPECT_TRUE(map->IsSolid);
    // A fatal check, because the next lines index into the list.
    ASSERT_EQ(map->BallInfos.size(), 16u);
    EXPECT_EQ(map->BallInfos[0].Type, BallType::Cue);
    EXPECT_EQ(map->BallInfos[0].Pos, (MapVector3{-0.56f, 0, 0}));
    auto again = MapConfigure::FromJson(map->ToJson().dump());
    EXPECT_EQ(again->BallInfos, map->BallInfos);
    // Key order shows that fields are written as declared: sorted by name, BallInfos would come
    // before ID.
    EXPECT_EQ(map->ToJson().begin().key(), "ID") << "fields by name, in declared order";
}

TEST(MapLayouts, BadLayoutsAreRefusedNamingTheMember) {
    // Each pair holds a faulty text and the part of the message that must locate the fault, down
    // to the array index and nested member.
    const std::pair<const char*, const char*> bad[] = {
        {"[]", "not an object"},
        {R"({"ID": "one"})", "MapConfigure.ID"},
        {R"({"BallInfos": [{"Type": 5}]})", "MapConfigure.BallInfos[0].Type"},
        {R"({"BallInfos": [{"Pos": {"x": "a"}}]})", "MapConfigure.BallInfos[0].Pos.x"},
        {"{", "map layout"},
    };
    for (const auto& [text, names] : bad) {
        try {
            MapConfigure::FromJson(text);
            // Reached only if FromJson accepts the text, which fails the test for that entry.
            ADD_FAILURE() << text;
        } catch (const Engine::JsonError& e) {
            EXPECT_NE(std::string(e.what()).find(names), std::string::npos) << e.what();
        }
    }
}

TEST(MapScripts, RecordsAreMadeAndEditedFromScripts) {
    Lua::LuaState state;
    MapBinding::Bind(state);
    MapConfigure native;
    // The script gets a pointer to the native record, so its edits are made on this very object
    // and can be checked from C++ afterwards.
    state.SetGlobal("map", &native);
    state.DoString(R"(
        local b = MapBallInfo.New()
        assert(b.InPocket == -1)
        b.ID = 4 b.Number = 9 b.Type = 2
        b.Pos = MapVector3.New(0.5, 0, -0.25)
        b.Rot = MapQuaternion.New(0, 0, 0, 1)
        local made = MapConfigure.New()
        assert(made.ID == 0 and #made.BallInfos == 0)
        map.ID = 7
        map.IsSolid = true
        map.BallInfos:Add(b)
        path = MapResourceManager.path
        MapResourceManager.CreateMapAsset(1, true, {1}, {}, {}, {}, {}, {})
        assert(map == map)
    )");
    EXPECT_EQ(state.GetValue("path").AsText().value_or(""), "Maps/ChristmasClearance");
    const MapConfigure* map = &native;
    ASSERT_EQ(map->BallInfos.size(), 1u);
    // The script stored the plain number 2, which has to arrive as the enum value.
    EXPECT_EQ(map->BallInfos[0].Type, BallType::Barrier);
    EXPECT_EQ(map->BallInfos[0].Pos, (MapVector3{0.5f, 0, -0.25f}));
    EXPECT_EQ(map->ID, 7);
}

} // namespace

namespace {

class IconFlight : public EngineTest::EngineTest {};

TEST_F(IconFlight, TheIconFliesFromStartToEndOnTheSpaceKeyAndItsCurveKeysAreLogged) {
    // Capturing has to start before the icon is activated, since the curve keys are logged at that
    // point.
    Engine::Debug::Capture log;
    auto* start = Engine::GameObject::Create("Start");
    start->transform().SetPosition({0, 0, 0});
    auto* end = Engine::GameObject::Create("End");
    end->transform().SetPosition({2, 0, 0});
    auto* icon = Engine::GameObject::Create("Icon");
    // Kept inactive until all fields are filled in, because activation already reads the curve.
    icon->SetActive(false);
    auto* own = icon->AddComponent<Engine::Animation>();
    own->AddClip(MoveTest::FlyInClip, 0.45f);
    auto* test = icon->AddComponent<MoveTest>();
    test->curve = Engine::AnimationCurve({{0, 0, 1, 1, 0.5f, 0.25f}, {1, 1, 1, 1}});
    test->startTrans3 = start;
    test->endTrans3 = end;
    test->offestPos = {0, 2, 0};
    test->middleTime = 0.5f;
    test->anim = own;
    icon->SetActive(true);
    // The six numbers of the first key in the order they were given, joined by underscores.
    EXPECT_TRUE(log.Contains("0___________________0___________________0___________________1___________________1"
                             "___________________0.5___________________0.25"));
    // A quadratic curve at t = 0.5 weighs its points 0.25, 0.5 and 0.25: x = 0.25 * 2 = 0.5 and y
    // = 0.5 * 2 = 1.
    EXPECT_EQ(MoveTest::Bezier({0, 0, 0}, {0, 2, 0}, {2, 0, 0}, 0.5f), (float3{0.5f, 1, 0}));

    Frames(1);
    // The key is down for a single frame, which must be enough to start the flight.
    Engine::Input::PressKey(Engine::KeyCode::Space);
    Frames(1);
    Engine::Input::ReleaseKey(Engine::KeyCode::Space);
    EXPECT_TRUE(own->isPlaying);
    float highest = 0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        highest = std::max(highest, icon->transform().position().y);
    }
    // A control point 2 high lifts the curve to 1 at its middle, while a straight path would stay
    // at 0. The limit of 0.9 allows for frames that miss the exact peak.
    EXPECT_GT(highest, 0.9f) << "the path bends through the curve's middle";
    EXPECT_EQ(icon->transform().position(), (float3{2, 0, 0}));
}

} // namespace

namespace {

class TerrainIndex : public EngineTest::EngineTest {};

TEST_F(TerrainIndex, TwoMeshesAreJoinedAndTheirVerticesFiledByCell) {
    MapDataManager& index = MapDataManager::Instance();
    index.InitMapData(); // no terrain: nothing
    auto* terrain = Engine::GameObject::Create("dixing_Test001");
    // Hangs a mesh under the terrain object. Normals are computed last because they depend on both
    // vertices and triangles.
    auto add = [&](const char* name, std::vector<float3> v, std::vector<int> t) {
        auto* f = Engine::GameObject::Create(name, &terrain->transform())->AddComponent<Engine::MeshFilter>();
        f->mesh = std::make_shared<Engine::Mesh>();
        f->mesh->SetVertices(v);
        f->mesh->SetTriangles(t);
        f->mesh->RecalculateNormals();
    };
    add("a", {{0.5f, 0.5f, 0}, {1.5f, 0.2f, 0}, {0.2f, 1.7f, 0}}, {0, 1, 2});
    add("b", {{-1.5f, -2.5f, 0}, {-0.5f, -2.2f, 0}, {-1.2f, -0.7f, 0}}, {0, 2, 1});
    index.InitMapData();
    // The second mesh's indices are shifted by the three vertices of the first, so its {0, 2, 1}
    // becomes {3, 5, 4} with the winding kept.
    EXPECT_EQ(index.triangleIndexes, (std::vector<int>{0, 1, 2, 3, 5, 4}));
    ASSERT_EQ(index.triangles.size(), 2u);
    EXPECT_EQ(index.triangles[1].id, 1);
    EXPECT_EQ(index.triangles[1].v[1], 5);
    EXPECT_EQ(index.vertexTriangles[4], (std::vector<int>{1}));
    EXPECT_EQ(index.normals.size(), 6u);
    EXPECT_EQ(index.cells[0], (std::vector<int>{0}));
    // Truncation makes cell 0 reach from -1 to 1 on each axis, so points on both sides of zero can
    // share it.
    EXPECT_EQ(index.cells[-2], (std::vector<int>{4})) << "(-0.5, -2.2) truncates toward zero to (0, -2)";
    EXPECT_EQ(MapDataManager::CellKey({-1.5f, -2.5f, 0}), -1 * 10000 + -2);
    // Coordinates too large for an int are held at the int limits before the key is formed, and
    // the product then needs 64 bits.
    EXPECT_EQ(MapDataManager::CellKey({1e30f, -1e30f, 0}), 2147483647LL * 10000 - 2147483648LL);
    // Cell (1, 0) has key 1 * 10000 + 0 and holds only vertex 1.
    EXPECT_EQ(index.cells[MapDataManager::CellKey({1.5f, 0.2f, 0})], (std::vector<int>{1}));
}

} // namespace
