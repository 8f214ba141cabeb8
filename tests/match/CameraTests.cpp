// Camera framing: the footprint of a pitched camera, the best yaw and distance for a
// set of table points, the smallest enclosing circle, the tuning table and the camera
// component's forwards to its script module.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "core/Lua/LuaBinderCustom.h"
#include "match/camera/CameraStaticParams.h"
#include "match/camera/SmallestEnclosingCircle.h"
#include "match/camera/Trapezoid.h"
#include "match/camera/lua/CameraBinding.h"
#include "match/camera/lua/CameraController.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Screen.h"
#include "platform/engine/TimeSeededRandom.h"
#include "platform/math/Angles.h"
#include "tests/core/ScriptHostTestSupport.h"

using Engine::float3;

namespace {

class CameraFraming : public EngineTest::EngineTest {
protected:
    // The square screen gives a ratio of 1, so the horizontal view equals the vertical 40 degrees.
    // The pitch is set last because the edge angles need both numbers: 60 - 20 = 40 for the far
    // edge and 60 + 20 = 80 for the near one.
    void SetUp() override {
        EngineTest::SetUp();
        Engine::Screen::SetResolution(1000, 1000);
        auto* go = Engine::GameObject::Create("Camera");
        camera = go->AddComponent<Engine::Camera>();
        camera->fieldOfView = 40;
        trap = go->AddComponent<Trapezoid>();
        trap->theta = 60;
        trap->InitWithScreen();
        trap->InitWithCamera(*camera);
        trap->SetTheta(60);
    }
    // The near length the points need at the yaw the solver chose.
    float NeededAtChosenYaw(const std::vector<float3>& points) const {
        // The solver stores its yaw in radians less a quarter turn. Adding that back and rounding
        // restores the whole degree, for example 4.5378561 to 350, so the lengths computed here
        // match the solver's own exactly instead of differing in the last bits.
        float yaw = std::round((trap->markedAngleRadian + 1.5707964f) * Engine::Rad2Deg);
        float u = 0;
        for (const float3& p : points) {
            float3 rel = Trapezoid::GetRelativeCoordinationForPoint(p, trap->markedCenter, yaw);
            // The point that needs the most decides, since one near length has to cover them all.
            u = std::max(u, trap->FindUnderDistanceForRelativeCord(rel.x, rel.z));
        }
        return u;
    }

    Engine::Camera* camera = nullptr;
    Trapezoid* trap = nullptr;
    Engine::Debug::Capture capture;
};

TEST_F(CameraFraming, FootprintOfASixtyDegreePitchWithAFortyDegreeView) {
    EXPECT_FLOAT_EQ(trap->screenRatio, 1.0f);
    EXPECT_NEAR(trap->anglePOVx, 40.0f, 1e-4f);
    EXPECT_FLOAT_EQ(trap->angleThetaMinus, 40.0f);
    EXPECT_FLOAT_EQ(trap->angleThetaPlus, 80.0f);
    // The far part of the footprint is sin 80 / sin 40 = 1.532 times as long as the near part,
    // both measured from the point the camera looks at.
    EXPECT_FLOAT_EQ(trap->upperHeightToUnderHeight, 1.5320889f);
    EXPECT_FLOAT_EQ(trap->upperCenteralHalfAngleRadian, 0.7446241f);
    EXPECT_FLOAT_EQ(trap->underCenteralHalfAngleRadian, 0.7446241f);
    EXPECT_FLOAT_EQ(trap->clipAngleRadian, 0.1912964f);
    // Sine rule in the triangle of camera, centre and near edge: a near length of 1 needs a
    // distance of sin 80 / sin 20 = 2.879.
    EXPECT_FLOAT_EQ(trap->CalcCamDistByTrapSize(1), 2.8793852f);
    // A point one unit beyond the centre lies in the longer far part, so it needs a near length of
    // only 1 / 1.532 = 0.6527; one unit towards the camera needs the full 1.
    EXPECT_FLOAT_EQ(trap->FindUnderDistanceForRelativeCord(0, 1), 0.6527036f);
    EXPECT_FLOAT_EQ(trap->FindUnderDistanceForRelativeCord(0, -1), 1.0f);
    EXPECT_TRUE(capture.Contains("anglePOVy = 40, anglePOVx = 40"));
    EXPECT_TRUE(capture.Contains("angleThetaMinus = 40, angleThetaPlus = 80"));
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
}

TEST_F(CameraFraming, RelativeCoordinatesDropTheHeight) {
    // The heights 5 and -3 play no part. At yaw 90 an offset along world x turns into -1 on z, the
    // side nearest the camera.
    float3 r = Trapezoid::GetRelativeCoordinationForPoint({1, 5, 0}, {0, -3, 0}, 90);
    EXPECT_NEAR(r.x, 0, 1e-6f);
    EXPECT_EQ(r.y, 0);
    EXPECT_NEAR(r.z, -1, 1e-6f);
}

// With no spread every yaw needs the same length, 0, and the result is the last one tried, 350: an
// equal need replaces the earlier choice. Changing that comparison to a strict one would change
// the yaw kept here.
TEST_F(CameraFraming, NothingOrOnePointNeedsNoDistanceAndEndsOnTheLastYaw) {
    const float lastYaw = 350 * Engine::Deg2Rad - 1.5707964f;
    trap->SetBestCamAngle({});
    // The centre's height is the fixed 0.028 and not the height of the points, as the single point
    // at 0.1 shows below.
    EXPECT_EQ(trap->markedCenter, (float3{0, 0.028f, 0}));
    EXPECT_FLOAT_EQ(trap->markedAngleRadian, 4.5378561f);
    EXPECT_EQ(trap->markedAngleRadian, lastYaw);
    EXPECT_EQ(trap->markedDistance, 0);

    trap->SetBestCamAngle(std::vector<float3>{{0.4f, 0.1f, -0.3f}});
    EXPECT_EQ(trap->markedCenter, (float3{0.4f, 0.028f, -0.3f}));
    EXPECT_EQ(trap->markedAngleRadian, lastYaw);
    EXPECT_EQ(trap->markedDistance, 0);
    EXPECT_EQ(trap->markedCamPos, trap->markedCenter);
    EXPECT_EQ(trap->markedSecondCamPos, trap->markedCenter);
}

TEST_F(CameraFraming, TheMarginEntersOnTheSizeAndOnTheDistance) {
    std::vector<float3> points{{-0.9f, 0, -0.4f}, {0.8f, 0, 0.45f}, {0.2f, 0, -0.42f}, {-0.5f, 0, 0.3f}};
    trap->SetBestCamAngle(points);
    float u = NeededAtChosenYaw(points);
    ASSERT_GT(u, 0);
    // The margin of 1.1 is applied twice, so the camera stands 1.21 times as far away as the bare
    // need: about 3.484 * u at this pitch. The comparison is exact, so the order of the
    // multiplications matters too.
    EXPECT_EQ(trap->markedDistance, 1.1f * trap->CalcCamDistByTrapSize(u * 1.1f));
    // No yaw on the grid frames the points with a smaller near length.
    for (int a = 0; a < 360; a += 10) {
        // Recomputes the need at each of the 36 yaws about the centre the solver marked; the
        // chosen yaw is among them and must be the smallest.
        float h = 0;
        for (const float3& p : points) {
            float3 rel = Trapezoid::GetRelativeCoordinationForPoint(p, trap->markedCenter, static_cast<float>(a));
            h = std::max(h, trap->FindUnderDistanceForRelativeCord(rel.x, rel.z));
        }
        EXPECT_GE(h, u) << "yaw " << a;
    }
    // The camera stands back along the chosen yaw, raised by the pitch.
    float d = trap->markedDistance;
    // At a pitch of 60 the distance d splits into 0.866 * d of height and 0.5 * d along the table.
    EXPECT_NEAR(trap->markedCamPos.y - trap->markedCenter.y, std::sin(60 * Engine::Deg2Rad) * d, 1e-5f);
    EXPECT_NEAR(std::hypot(trap->markedCamPos.x - trap->markedCenter.x, trap->markedCamPos.z - trap->markedCenter.z),
                std::cos(60 * Engine::Deg2Rad) * d, 1e-5f);
    EXPECT_FALSE(trap->positiveRotation);
    EXPECT_EQ(trap->markedSecondCamPos, trap->markedCamPos) << "no second offset: both positions agree";

    // The offset moves the second position over the table only; its height must stay exactly that
    // of the first.
    trap->secondOffsetAngle = 15;
    trap->SetBestCamAngle(points);
    EXPECT_NE(trap->markedSecondCamPos, trap->markedCamPos);
    EXPECT_EQ(trap->markedSecondCamPos.y, trap->markedCamPos.y);
}

TEST_F(CameraFraming, ANegativeNeededLengthIsReportedAndReturned) {
    // Sets the derived angles by hand to values the set-up would not give, which drives the length
    // below zero. The result is logged and still returned as it is, not clamped to 0.
    trap->clipAngleRadian = -1.0f;
    trap->underCenteralHalfAngleRadian = 0.5f;
    trap->upperCenteralHalfAngleRadian = 0.7f;
    float r = trap->FindUnderDistanceForRelativeCord(1, 0.5f);
    EXPECT_LT(r, 0);
    EXPECT_TRUE(capture.Contains("result < 0"));
}

struct CircleCase {
    const char* name;
    std::vector<Point> points;
    Circle expected;
};

class SmallestCircle : public ::testing::TestWithParam<CircleCase> {
protected:
    // Fixed seeds outlast the object that set them, so they are released after each case to keep
    // later tests independent.
    void TearDown() override { Engine::TimeSeededRandom::UnfixSeeds(); }
};

// The smallest circle is unique, so neither the order of the input nor the solver's random draws
// may change it beyond rounding. The shuffles build on each other from one fixed generator, so
// twelve orders are tried per case.
TEST_P(SmallestCircle, IsFoundInEveryOrderUnderEverySeed) {
    const CircleCase& c = GetParam();
    std::vector<Point> points = c.points;
    std::mt19937 order(7);
    for (std::uint64_t seed = 0; seed < 12; ++seed) {
        Engine::TimeSeededRandom::FixSeeds(seed);
        std::shuffle(points.begin(), points.end(), order);
        // Copied after the shuffle and before the call, to prove that the solver does not reorder
        // the list it was given.
        const std::vector<Point> before = points;
        Circle got = SmallestEnclosingCircle::MakeCircle(points);
        EXPECT_NEAR(got.c.x, c.expected.c.x, 1e-12) << c.name;
        EXPECT_NEAR(got.c.y, c.expected.c.y, 1e-12) << c.name;
        EXPECT_NEAR(got.r, c.expected.r, 1e-12) << c.name;
        EXPECT_TRUE(got.Contains(points)) << c.name;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_TRUE(points[i].x == before[i].x && points[i].y == before[i].y) << "the caller's list is kept";
    }
}

// The right triangle has a hypotenuse of 10, so its circle has radius 5 about the midpoint (3, 4).
// In the collinear triple the outer points are sqrt(18) apart, which halves to sqrt(4.5). Cases
// are named by index because test names can't hold the spaces and colons of the descriptions.
INSTANTIATE_TEST_SUITE_P(
    Camera, SmallestCircle,
    ::testing::Values(CircleCase{"one point", {{2, 3}}, {{2, 3}, 0}},
                      CircleCase{"two points: their diameter", {{0, 0}, {4, 0}}, {{2, 0}, 2}},
                      CircleCase{
                          "obtuse triangle: the longest side's diameter", {{0, 0}, {4, 0}, {2, 0.5}}, {{2, 0}, 2}},
                      CircleCase{"collinear triple", {{0, 0}, {1, 1}, {3, 3}}, {{1.5, 1.5}, std::sqrt(4.5)}},
                      CircleCase{"right triangle", {{0, 0}, {6, 0}, {0, 8}}, {{3, 4}, 5}},
                      CircleCase{"square with its centre",
                                 {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}, {0, 0}, {0.5, -0.2}},
                                 {{0, 0}, std::sqrt(2.0)}}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

TEST(SmallestCircleSteps, EmptyInvalidCollinearAndTheContainmentTolerance) {
    // A negative radius stands for no circle. Callers have to test for it, since a radius of 0 is
    // the valid answer for a single point.
    EXPECT_LT(SmallestEnclosingCircle::MakeCircle({}).r, 0);
    EXPECT_LT(SmallestEnclosingCircle::MakeCircumcircle({0, 0}, {1, 1}, {2, 2}).r, 0);
    Circle unit{{0, 0}, 1};
    // The tolerance lies between these two: 5e-15 outside a unit circle is rounding and counts as
    // inside, 1e-13 is not.
    EXPECT_TRUE(unit.Contains(Point(1 + 5e-15, 0)));
    EXPECT_FALSE(unit.Contains(Point(1 + 1e-13, 0)));
    EXPECT_TRUE(unit.Contains(std::vector<Point>{}));
    // Many random points: one circle, the same in every run.
    std::mt19937 gen(3);
    std::uniform_real_distribution<double> u(-1, 1);
    std::vector<Point> cloud;
    for (int i = 0; i < 500; ++i)
        cloud.emplace_back(u(gen), u(gen) * 0.5);
    // No seed is fixed here, so the runs may take different paths and are compared within 1e-12
    // rather than bit for bit.
    Circle first = SmallestEnclosingCircle::MakeCircle(cloud);
    EXPECT_TRUE(first.Contains(cloud));
    for (int run = 0; run < 5; ++run) {
        Circle again = SmallestEnclosingCircle::MakeCircle(cloud);
        EXPECT_NEAR(again.r, first.r, 1e-12);
        EXPECT_NEAR(again.c.x, first.c.x, 1e-12);
    }
}

class CameraScripts : public CoreTest::ScriptHost {
protected:
    void SetUp() override {
        ScriptHost::SetUp();
        // The binder is registered here, before a test calls StartHost, so that the camera types
        // are known to the script state it starts.
        LuaBinderCustom::AddBinder(CameraBinding::Bind);
    }
    Engine::Debug::Capture capture;
};

TEST_F(CameraScripts, TheTuningTableStartsWithItsValuesAndTakesWrites) {
    Lua::LuaState& state = StartHost();
    struct Value {
        const char* name;
        float value;
    };
    // The list is expanded from the macro that holds the parameters, so a new entry is covered at
    // once. The count and the three names below then catch an entry added, dropped or moved.
    const Value expected[] = {
#define VORU_CAMERA_PARAM_EXPECT(name, value) {#name, value},
        VORU_CAMERA_STATIC_PARAMS(VORU_CAMERA_PARAM_EXPECT)
#undef VORU_CAMERA_PARAM_EXPECT
    };
    ASSERT_EQ(std::size(expected), 46u);
    EXPECT_STREQ(expected[0].name, "minCamDist");
    EXPECT_STREQ(expected[25].name, "featureTheta");
    EXPECT_STREQ(expected[45].name, "nearClip2D");
    for (const Value& v : expected) {
        state.DoString(std::string("probe = CameraStaticParams.") + v.name);
        // The script number is a double, so the expected float is widened the same way; comparing
        // with a decimal literal would fail for values a float can't hold exactly.
        EXPECT_EQ(state.GetValue("probe").AsNumber().value_or(-1), static_cast<double>(v.value)) << v.name;
    }
    // The table is static and outlives the test, so the old value is kept and written back.
    const float pinned = CameraStaticParams::pinnedCamAngle;
    state.DoString("CameraStaticParams.pinnedCamAngle = 80");
    EXPECT_EQ(CameraStaticParams::pinnedCamAngle, 80.0f);
    CameraStaticParams::pinnedCamAngle = pinned;
}

TEST_F(CameraScripts, TheComponentForwardsToItsModuleAndSaysNothingWhenItGoes) {
    WriteScript("LCameraController.lua", R"(
        local M = {}
        function M.Awake(go) trace = trace .. "Awake(" .. go.name .. ");" end
        function M.Update() frames = (frames or 0) + 1 end
        function M.OnDestroy() trace = trace .. "OnDestroy;" end
        function M.MoveByImples(v) trace = trace .. "Move(" .. v.x .. "," .. v.z .. ");" end
        function M.SetPositionFromClient(v) trace = trace .. "Set(" .. v.y .. ");" end
        function M.RotateAround(p, axis, angle) trace = trace .. "Rotate(" .. p.x .. "," .. axis.y .. "," .. angle .. ");" end
        return M
    )");
    Lua::LuaState& state = StartHost();
    auto* go = Engine::GameObject::Create("TableCamera");
    auto* cam = go->AddComponent<CameraController>();
    // Hands the script the same component, so the calls from C++ and from Lua end in one trace and
    // their order can be checked.
    state.SetGlobal("cam", cam);
    cam->MoveByImples({1, 0, 2});
    state.DoString("cam:SetPositionFromClient({x = 0, y = 3, z = 0}) cam:RotateAround({x = 4, y = 0, z = 0}, {x = 0, y "
                   "= 1, z = 0}, 90)");
    Frames(2);
    EXPECT_EQ(state.GetValue("frames").AsNumber().value_or(0), 2);
    // One more frame runs after the destroy so that the removal can take effect. The module does
    // define OnDestroy, yet the trace ends with the rotation: the component goes without calling
    // it. The numbers print as 1.0 and 90.0 because they reach the script as floats.
    Engine::Object::Destroy(go);
    Frames(1);
    EXPECT_EQ(Trace(), "Awake(TableCamera);Move(1.0,2.0);Set(3.0);Rotate(4.0,1.0,90.0);");
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 0u);
}

TEST_F(CameraScripts, AModuleWithoutAnOperationIsAnError) {
    WriteScript("LCameraController.lua", "return {}\n");
    StartHost();
    auto* cam = Engine::GameObject::Create("TableCamera")->AddComponent<CameraController>();
    // A missing function is logged under its name and the call returns, so the caller carries on.
    cam->MoveByImples({1, 0, 2});
    EXPECT_TRUE(capture.Contains("LCameraController has no function MoveByImples"));
}

TEST_F(CameraScripts, TheFramingSolverIsScriptable) {
    Lua::LuaState& state = StartHost();
    Engine::Screen::SetResolution(1000, 1000);
    auto* go = Engine::GameObject::Create("Camera");
    go->AddComponent<Engine::Camera>()->fieldOfView = 40;
    auto* trap = go->AddComponent<Trapezoid>();
    trap->theta = 60;
    trap->InitWithScreen();
    trap->InitWithCamera(*go->GetComponent<Engine::Camera>());
    state.SetGlobal("trap", trap);
    state.DoString(R"(
        trap:SetTheta(60)
        trap:SetBestCamAngle({{x = -1, y = 0, z = 0}, {x = 1, y = 0, z = 0}})
        dist = trap.markedDistance
        cx = trap.markedCenter.x
        pos = trap.positiveRotation
    )");
    EXPECT_GT(state.GetValue("dist").AsNumber().value_or(0), 0);
    // The fallback of 9 makes a missing value fail, where a fallback of 0 would pass as the
    // expected centre between -1 and 1.
    EXPECT_NEAR(state.GetValue("cx").AsNumber().value_or(9), 0, 1e-9);
    // A float survives the trip through a Lua double unchanged, so exact equality holds.
    EXPECT_EQ(trap->markedDistance, static_cast<float>(state.GetValue("dist").AsNumber().value_or(0)));
}

} // namespace
