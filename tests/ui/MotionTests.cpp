/*
 * Checks path splines, easing curves, the turn timer ring and the knob control, first from C++ and
 * then, for splines and curves, from scripts. Spline results are compared with independent
 * calculations: the Bézier formula, finite differences and a fine polyline. The control tests set
 * component fields and static hooks, call the components directly and read back images and
 * transforms.
 */
#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "tests/ui/UITestFixture.h"
#include "ui/motion/AEAnimationCurve.h"
#include "ui/motion/Camera3DRotator.h"
#include "ui/motion/CircularTimeController.h"
#include "ui/motion/PathSpline.h"

using namespace Engine;

namespace {

// Arc length by a fine polyline, for comparison.
float Polyline(const PathSpline& s, float t1) {
    float len = 0.0f;
    float3 last = s.Evaluate(0.0f);
    for (int i = 1; i <= 20000; ++i) {
        const float3 p = s.Evaluate(t1 * static_cast<float>(i) / 20000.0f);
        len += length(p - last);
        last = p;
    }
    return len;
}

TEST(PathSplineTest, AStraightQuadraticHasItsLengthAndIsWalkedByLength) {
    const PathSpline s = PathSpline::CreateWithBezierControlPoints({0, 0, 0}, {5, 0, 0}, {10, 0, 0});
    EXPECT_NEAR(s.TotalLength, 10.0f, 1e-4f);
    const float3 mid = s.EvaluateS(5.0f);
    EXPECT_NEAR(mid.x, 5.0f, 1e-4f);
    EXPECT_EQ(mid.y, 0.0f);
    // Uneven control points: the parameter is not the length, the length still is.
    const PathSpline u = PathSpline::CreateWithBezierControlPoints({0, 0, 0}, {1, 0, 0}, {10, 0, 0});
    EXPECT_NEAR(u.TotalLength, 10.0f, 1e-4f);
    EXPECT_NEAR(u.EvaluateS(2.5f).x, 2.5f, 0.05f);
}

TEST(PathSplineTest, CubicBezierMatchesItsControlPointsDerivativesAndLength) {
    const float3 p0{0, 0, 0}, p1{0, 4, 0}, p2{6, 4, 1}, p3{6, 0, 2};
    const PathSpline s = PathSpline::CreateWithBezierControlPoints(p0, p1, p2, p3);
    // A cubic is stored as four coefficients, one for each power of t.
    ASSERT_EQ(s.ParamsList.size(), 4u);
    for (float t : {0.0f, 0.3f, 1.0f}) {
        const float u = 1.0f - t;
        // The Bernstein form, worked out from the control points alone, so it does not share the
        // spline's coefficients.
        const float3 q = p0 * (u * u * u) + p1 * (3 * u * u * t) + p2 * (3 * u * t * t) + p3 * (t * t * t);
        const float3 e = s.Evaluate(t);
        EXPECT_NEAR(e.x, q.x, 1e-4f);
        EXPECT_NEAR(e.y, q.y, 1e-4f);
        EXPECT_NEAR(e.z, q.z, 1e-4f);
    }
    const float h = 1e-3f, t = 0.4f;
    // The central difference approximates the slope from two nearby points. Its step of 0.001 is a
    // compromise: smaller steps would let float rounding dominate.
    const float3 d = s.GetDerivativeValue(t), fd = (s.Evaluate(t + h) - s.Evaluate(t - h)) / (2 * h);
    const float3 d2 = s.GetDerivative2Value(t),
                 fd2 = (s.GetDerivativeValue(t + h) - s.GetDerivativeValue(t - h)) / (2 * h);
    EXPECT_NEAR(d.x, fd.x, 1e-2f);
    EXPECT_NEAR(d.y, fd.y, 1e-2f);
    EXPECT_NEAR(d2.x, fd2.x, 1e-2f);
    EXPECT_NEAR(d2.z, fd2.z, 1e-2f);
    EXPECT_NEAR(s.TotalLength, Polyline(s, 1.0f), 0.05f);
    // The argument is the end parameter, so this is the length of the part from t = 0 to 0.5.
    EXPECT_NEAR(s.GaussLengendrePathLength(0.5f), Polyline(s, 0.5f), 0.05f);
}

TEST(PathSplineTest, DegenerateCurvesGiveFiniteValues) {
    // Three ways to have no length: no coefficients, a single constant one, and three equal
    // control points. Dividing by length or speed would give NaN in these cases, so any requested
    // length must map to t = 0.
    for (const PathSpline& s : {PathSpline::CreateWithParams({}), PathSpline::CreateWithParams({{2, 3, 4}}),
                                PathSpline::CreateWithBezierControlPoints({1, 1, 1}, {1, 1, 1}, {1, 1, 1})}) {
        EXPECT_EQ(s.TotalLength, 0.0f);
        EXPECT_EQ(s.ConvertPathLengthToT(3.0f), 0.0f);
        EXPECT_TRUE(std::isfinite(s.EvaluateS(3.0f).x));
    }
}

TEST(AEAnimationCurveTest, HandlesBecomeTangents) {
    constexpr float kMax = std::numeric_limits<float>::max();
    const AnimationCurve flat = AEAnimationCurve::GenerateAnimCurve(0, 0, 1, 1);
    ASSERT_EQ(flat.keys.size(), 2u);
    // Both handles lie on their own keys, so the slope would be 0 / 0; the largest float stands in
    // for it as a vertical tangent.
    EXPECT_EQ(flat.keys[0].outTangent, kMax);
    EXPECT_EQ(flat.keys[0].inTangent, kMax);
    EXPECT_EQ(flat.keys[1].inTangent, kMax);
    const AnimationCurve ease = AEAnimationCurve::GenerateAnimCurve(0.25f, 0.1f, 0.25f, 1.0f);
    // The first slope is 0.1 / 0.25 = 0.4. The second is measured back from the end point: (1 - 1)
    // / (1 - 0.25) = 0.
    EXPECT_FLOAT_EQ(ease.keys[0].outTangent, 0.4f);
    EXPECT_FLOAT_EQ(ease.keys[1].inTangent, 0.0f);
    EXPECT_EQ(ease.keys[1].time, 1.0f);
    EXPECT_EQ(ease.keys[1].value, 1.0f);
    EXPECT_EQ(ease.Evaluate(1.0f), 1.0f);
}

// Controls -------------------------------------------------------------------------------

class Controls : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override {
        // The hook is static and the ring test stores a lambda that refers to its own local
        // variable, so it must not outlive that test.
        CircularTimeController::MainPlayerHasTurn = nullptr;
        Runtime::Reset();
    }
};

TEST_F(Controls, TheTurnRingEmptiesAndReddensOnThePlayerWhoHasTheTurn) {
    GameObject* go = GameObject::Create("Timer");
    auto* timer = go->AddComponent<CircularTimeController>();
    Image* mine = GameObject::Create("Mine", &go->transform())->AddComponent<Image>();
    Image* theirs = GameObject::Create("Theirs", &go->transform())->AddComponent<Image>();
    timer->slider1 = mine;
    timer->slider2 = theirs;
    bool myTurn = true;
    CircularTimeController::MainPlayerHasTurn = [&] { return myTurn; };
    timer->OnUpdateTime(0.95f);
    EXPECT_EQ(mine->color(), (Color{1, 0, 0, 1}));
    // The argument is the elapsed share, so the ring shows what is left: 1 - 0.95 = 0.05. The ring
    // of the player who is waiting stays full.
    EXPECT_NEAR(mine->fillAmount(), 0.05f, 1e-6f);
    EXPECT_EQ(theirs->fillAmount(), 1.0f);
    myTurn = false;
    // With the turn passed on, the other ring is driven. At 0 elapsed it is full and has its faint
    // starting colour instead of red.
    timer->OnUpdateTime(0.0f);
    EXPECT_FLOAT_EQ(theirs->color().g, 0.9f);
    EXPECT_FLOAT_EQ(theirs->color().a, 0.1f);
    EXPECT_EQ(theirs->fillAmount(), 1.0f);
    CircularTimeController::MainPlayerHasTurn = nullptr;
    timer->OnUpdateTime(0.5f);
    EXPECT_EQ(theirs->fillAmount(), 0.5f) << "without a rules layer: the opponent's ring";
}

TEST_F(Controls, TheKnobMovesWithinItsAreaAndAPressHandsControlBack) {
    GameObject* go = GameObject::Create("Rotator");
    go->AddComponent<RectTransform>()->sizeDelta = {200.0f, 200.0f};
    auto* knob = GameObject::Create("Knob", &go->transform())->AddComponent<RectTransform>();
    knob->sizeDelta = {40.0f, 40.0f};
    knob->transform().SetLocalPosition({7.0f, 8.0f, 0.0f});
    auto* r = go->AddComponent<Camera3DRotator>();
    r->point = knob;
    // The component was added before its knob was assigned, so it is switched off and on again to
    // start with the knob in place.
    r->SetEnabled(false);
    r->SetEnabled(true);
    Runtime::RunFrame(0.02f);
    // Half the area minus half the knob, 100 - 20 = 80, so the knob's edge stays inside the area.
    EXPECT_EQ(r->radius, 80.0f);
    EXPECT_EQ(r->localPosition, (float3{7.0f, 8.0f, 0.0f}));
    r->SetPointTargetingPosition({0.6f, 0.8f});
    // The target is given as a share of the radius: 0.6 × 80 = 48 and 0.8 × 80 = 64.
    EXPECT_NEAR(knob->transform().localPosition().x, 48.0f, 1e-4f);
    EXPECT_NEAR(knob->transform().localPosition().y, 64.0f, 1e-4f);
    r->Resset();
    EXPECT_TRUE(r->canControl);
    // Resetting moves the knob to the centre, not back to the recorded start at (7, 8).
    EXPECT_EQ(knob->transform().localPosition(), (float3{}));
    r->OnPointerDown({});
    EXPECT_FALSE(r->canControl);
}

// Scripts ---------------------------------------------------------------------------------

class MotionScripts : public UITest::UIFixture {};

TEST_F(MotionScripts, BuildAndWalkPathsAndEasingCurves) {
    // Results are left as globals on purpose, because the checks read them by global name; only
    // the helper objects are local.
    Run("local s = PathSpline.CreateWithBezierControlPoints({x = 0, y = 0, z = 0}, {x = 5, y = 0, z = 0}, "
        "{x = 10, y = 0, z = 0}) len = s.TotalLength mid = s:EvaluateS(5).x n = #s.ParamsList "
        "local c = PathSpline.CreateWithParams({{x = 1, y = 0, z = 0}, {x = 0, y = 2, z = 0}}) at = c:Evaluate(3) "
        "local e = AEAnimationCurve.GenerateAnimCurve(0.25, 0.1, 0.25, 1) keys = e.length half = e:Evaluate(1)");
    EXPECT_NEAR(state->GetValue("len").AsNumber().value_or(0), 10.0, 1e-4);
    EXPECT_NEAR(state->GetValue("mid").AsNumber().value_or(0), 5.0, 1e-4);
    EXPECT_EQ(state->GetValue("n").AsNumber().value_or(0), 3);
    // Splits the vector into two numbers, which the checks can read as globals. Coefficients run
    // from the highest power down, so at t = 3 the point is (1, 0) × 3 + (0, 2) = (3, 2), and t is
    // not clamped to 1.
    Run("ax, ay = at.x, at.y");
    EXPECT_EQ(state->GetValue("ax").AsNumber().value_or(0), 3.0);
    EXPECT_EQ(state->GetValue("ay").AsNumber().value_or(0), 2.0);
    EXPECT_EQ(state->GetValue("keys").AsNumber().value_or(0), 2);
    // The curve is sampled at its end time 1, where the last key's value is 1.
    EXPECT_EQ(state->GetValue("half").AsNumber().value_or(0), 1.0);
}

TEST_F(MotionScripts, RefusesBadArgumentsWithAScriptError) {
    // Covers numbers in place of vectors, a string in place of a list, numbers as control points,
    // and an assignment to the read-only total length. Each must surface as an exception from Run
    // instead of being ignored.
    for (const char* bad : {"PathSpline.CreateWithParams({1, 2})", "PathSpline.CreateWithParams('x')",
                            "PathSpline.CreateWithBezierControlPoints({x = 1}, 2, 3)",
                            "local s = PathSpline.CreateWithParams({}) s.TotalLength = 3"}) {
        EXPECT_THROW(Run(bad), std::exception) << bad;
    }
}

} // namespace
