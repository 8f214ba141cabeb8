/*
 * Checks an animated title that splits a source text into one object per character, places these
 * along a curve and moves them frame by frame. ResetAnim lays the characters out and, when given
 * true, plans the play as well; StartAnim plans and starts it for characters already laid out. The
 * planning tests read the list of steps, while the playback tests run frames of 1/60 s and compare
 * heights, scales and alphas with those at rest. Frame numbers count from the start of the play in
 * both.
 */
#include <cmath>
#include <memory>
#include <numbers>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/RectTransform.h"
#include "ui/BetterOutline.h"
#include "ui/CurveTextAnim.h"

namespace {

using Step = CurveTextAnim::Step;

class CurvedTitle : public ::testing::Test {
protected:
    void SetUp() override { Engine::Runtime::Reset(); }
    void TearDown() override { Engine::Runtime::Reset(); }
    // Each call makes a new title and points source at its text, so with several titles source
    // belongs to the latest.
    CurveTextAnim* Make(const char* content) {
        auto* go = Engine::GameObject::Create("title");
        go->AddComponent<Engine::RectTransform>();
        source = go->AddComponent<Engine::Text>();
        source->font = std::make_shared<Engine::Font>();
        source->fontSize = 40;
        source->SetText(content);
        auto* anim = go->AddComponent<CurveTextAnim>();
        anim->targetText = source;
        return anim;
    }
    static std::vector<Step> Entrances(const CurveTextAnim& a) {
        std::vector<Step> out;
        for (const Step& s : a.plan)
            if (s.kind == Step::Kind::Entrance)
                out.push_back(s);
        return out;
    }
    static std::vector<int> FinalFrames(const CurveTextAnim& a) {
        std::vector<int> out;
        for (const Step& s : a.plan)
            if (s.kind == Step::Kind::FinalMotion)
                out.push_back(s.frame);
        return out;
    }
    Engine::Text* source = nullptr;
};

// The middle character enters first and each further pair 3 frames later; with an even count the
// two middle ones share the first frame. The final motions begin 70 frames after the time of all
// groups: five characters form three groups, so 3 × 3 + 70 = 79, and the characters then follow
// one another at steps of 2 frames.
TEST_F(CurvedTitle, CharactersEnterFromTheMiddleOutwards) {
    CurveTextAnim* five = Make("ABCDE");
    five->ResetAnim(true);
    using K = Step::Kind;
    EXPECT_EQ(
        Entrances(*five),
        (std::vector<Step>{
            {K::Entrance, 2, 0}, {K::Entrance, 1, 3}, {K::Entrance, 3, 3}, {K::Entrance, 0, 6}, {K::Entrance, 4, 6}}));
    EXPECT_EQ(FinalFrames(*five), (std::vector<int>{79, 81, 83, 85, 87}));

    CurveTextAnim* four = Make("ABCD");
    four->startDelay = 5;
    four->ResetAnim(true);
    EXPECT_EQ(Entrances(*four),
              (std::vector<Step>{{K::Entrance, 1, 5}, {K::Entrance, 2, 5}, {K::Entrance, 0, 8}, {K::Entrance, 3, 8}}));
    // 5 is the start delay, and 6 is the time of two groups at 3 frames each.
    EXPECT_EQ(FinalFrames(*four).front(), 5 + 6 + 70);

    // Adding the later frames to this delay would overflow an int, so the sums have to stop at the
    // largest value.
    four->startDelay = 2147483647;
    four->StartAnim();
    EXPECT_EQ(FinalFrames(*four).back(), 2147483647) << "held at the end of the range";

    // With no characters there is no middle to start from, and the plan must come out empty.
    CurveTextAnim* empty = Make("");
    empty->ResetAnim(true);
    EXPECT_TRUE(empty->plan.empty());
}

TEST_F(CurvedTitle, TooFewStartOffsetsPlayNothing) {
    // The capture has to exist before ResetAnim, since the message is logged during that call.
    Engine::Debug::Capture capture;
    CurveTextAnim* anim = Make("ABC");
    anim->startMove = {1, 2, 3, 4};
    anim->ResetAnim(true);
    EXPECT_TRUE(capture.Contains(CurveTextAnim::START_MOVE_MISMATCH));
    // The mismatch stops the planning but doesn't undo the layout.
    EXPECT_TRUE(anim->plan.empty());
    EXPECT_EQ(anim->GetChilds().size(), 3u) << "the characters are still laid out";
}

TEST_F(CurvedTitle, DefaultCircleKeepsTheMiddleOnTopAtZero) {
    CurveTextAnim* anim = Make("ABCDE");
    anim->ResetAnim(false);
    const auto& c = anim->GetChilds();
    ASSERT_EQ(c.size(), 5u);
    EXPECT_FLOAT_EQ(c[2]->transform().localPosition().y, 0.0f);
    EXPECT_LT(c[0]->transform().localPosition().y, 0.0f) << "the ends fall away below the top";
    EXPECT_LT(c[0]->transform().localPosition().x, c[4]->transform().localPosition().x);
    EXPECT_EQ(c[1]->GetComponent<Engine::Text>()->text(), "B");
    EXPECT_EQ(c[0]->GetComponent<Engine::RectTransform>()->pivot.x, 0.0f) << "bottom alignment";
    // The source text is made fully transparent, as the character objects are shown in its place.
    EXPECT_EQ(source->color().a, 0.0f);

    // Rebuilding reuses the character objects.
    Engine::GameObject* last = c[4].Get();
    // The five objects go back to the pool and two are taken out again, which leaves three in
    // voru. The fifth comes out first, so it now shows X.
    source->SetText("XY");
    anim->ResetAnim(false);
    ASSERT_EQ(anim->GetChilds().size(), 2u);
    EXPECT_EQ(anim->GetChilds()[0].Get(), last) << "the pool hands out its last object first";
    EXPECT_EQ(last->GetComponent<Engine::Text>()->text(), "X");
    EXPECT_EQ(anim->voru.size(), 3u);
    anim->ClearChilds();
    EXPECT_TRUE(anim->GetChilds().empty());
}

// Each character gets its own two-colour gradient, cut from the whole by its share of the width.
// The colour at the joint has to be the same at the right of A and at the left of B, or a seam
// would show between them.
TEST_F(CurvedTitle, AHorizontalGradientIsSplitOverTheCharacters) {
    CurveTextAnim* anim = Make("AB");
    auto* gradient = source->gameObject()->AddComponent<ThirdTools::MultiGradient>();
    gradient->gradientType = ThirdTools::GradientType::Horizontal;
    gradient->colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    anim->ResetAnim(false);
    const float a = static_cast<float>(Engine::Font::Advance(U'A', 40, Engine::FontStyle::Normal));
    const float b = static_cast<float>(Engine::Font::Advance(U'B', 40, Engine::FontStyle::Normal));
    // Red falls from 255 to 0 across the text, so the joint keeps what is left after A's share of
    // the width. The cast cuts off the fraction, since the bytes are compared exactly.
    const auto mid = static_cast<std::uint8_t>(255.0f - 255.0f * (a / (a + b)));
    auto* first = anim->GetChilds()[0]->GetComponent<ThirdTools::MultiGradient>();
    auto* second = anim->GetChilds()[1]->GetComponent<ThirdTools::MultiGradient>();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(Engine::Color32::From(first->colors[0]), (Engine::Color32{255, 0, 0, 255}));
    EXPECT_EQ(Engine::Color32::From(first->colors[1]).r, mid);
    EXPECT_EQ(Engine::Color32::From(second->colors[0]).r, mid);
    EXPECT_EQ(Engine::Color32::From(second->colors[1]), (Engine::Color32{0, 0, 255, 255}));

    // Three colours: the share past a colour is not divided by the segment.
    anim->colors = {{0, 0, 0, 1}, {0, 0, 0, 1}, {1, 1, 1, 1}};
    anim->_segment = 0.5f;
    // 0.75 lies 0.25 past the middle colour, and 255 × 0.25 = 63.75 is cut to 63. At 1.0 the share
    // is 0.5, so 127.5 becomes 127. A position below 0 gets the first colour.
    EXPECT_EQ(anim->GradientColor(0.75f).r, 63) << "0.25 of the way, not 0.5";
    EXPECT_EQ(anim->GradientColor(1.0f).r, 127);
    EXPECT_EQ(anim->GradientColor(-3.0f).r, 0);
}

TEST_F(CurvedTitle, CurvesAndWaves) {
    CurveTextAnim* anim = Make("A");
    const auto p = anim->CalculateCircleChildPos(0.0f);
    EXPECT_NEAR(p.position.y, 100.0f, 1e-4f);
    EXPECT_NEAR(p.rotationZ, 0.0f, 1e-4f);
    anim->curTarget = CurveTextAnim::CurveTarget::Top;
    EXPECT_NEAR(anim->CalculateCircleChildPos(0.0f).position.y, -100.0f, 1e-4f);
    // The argument is a length along the circle, not an angle: a quarter of the circumference at
    // radius 100 leads to x = 100.
    const float quarter = 100.0f * std::numbers::pi_v<float> / 2.0f;
    anim->curTarget = CurveTextAnim::CurveTarget::Bottom;
    EXPECT_NEAR(anim->CalculateCircleChildPos(quarter).position.x, 100.0f, 1e-3f);

    anim->curType = CurveTextAnim::CurveType::Ellipse;
    // Serves as the fallback. Beyond the long axis the root would be taken of a negative number,
    // so the placement passed in comes back, with its x of 7.
    const CurveTextAnim::Placement before{{7, 8, 9}, 11};
    const auto e = anim->CalculateChildPos(6.0f, before);
    EXPECT_FLOAT_EQ(e.position.y, 8.0f) << "10 × sqrt(1 - 0.36)";
    EXPECT_EQ(anim->CalculateChildPos(12.0f, before).position.x, 7.0f) << "beyond the long axis: the previous";

    // 17 is a quarter of a wave of 68, where the sine peaks and the height is the full 10.
    EXPECT_FLOAT_EQ(anim->CalculateSinValue(17.0f), 10.0f * std::sin(0.25f * 2.0f * std::numbers::pi_v<float>));
    EXPECT_NEAR(anim->CalculateShockValue(68.0f), 0.0f, 1e-4f);
    // A straight line from 0 to 1. 34 is half of 68, so the curve gives 0.5 and the height is 0.5
    // × 10 = 5.
    anim->floatYCurve = Engine::AnimationCurve({{0, 0, 1, 1}, {1, 1, 1, 1}});
    EXPECT_NEAR(anim->CalculateCurveValue(34.0f), 5.0f, 1e-4f);
    anim->lastMoveType = CurveTextAnim::LastYMoveType::FixedValue;
    EXPECT_EQ(anim->CalculateLastMoveY(30.0f), 0.0f);
    anim->lastMoveType = CurveTextAnim::LastYMoveType::SinValue;
    EXPECT_EQ(anim->CalculateLastMoveY(17.0f), anim->CalculateSinValue(17.0f));
}

// Characters' heights, scales and alphas after a number of 1/60 s frames.
class CurvedTitlePlayback : public CurvedTitle {
protected:
    static void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Engine::Runtime::RunFrame(1.0f / 60.0f);
    }
    static float Y(const Engine::Ref<Engine::GameObject>& c) { return c->transform().localPosition().y; }
    static float Scale(const Engine::Ref<Engine::GameObject>& c) { return c->transform().localScale().x; }
    static float Alpha(const Engine::Ref<Engine::GameObject>& c) { return c->GetComponent<Engine::Text>()->color().a; }
};

// Heights are measured from each character's laid-out place. The middle one starts at -31, is at
// +14 by frame 6, then sinks and settles at 0 by frame 70. The fixed moves from frame 79 on lift a
// character by 10, take it to 2 below its place and bring it back to rest.
TEST_F(CurvedTitlePlayback, CharactersBounceInFromTheMiddleThenMakeTheirFixedMoves) {
    CurveTextAnim* anim = Make("ABCDE");
    anim->ResetAnim(false);
    const auto& c = anim->GetChilds();
    // The resting heights must be taken before StartAnim, which moves the characters to their
    // start offsets at once.
    std::vector<float> y0;
    for (const auto& ch : c)
        y0.push_back(Y(ch));
    // Added before the play starts, so that its alpha is animated along with that of the text.
    auto* outline = c[2]->AddComponent<BetterOutline>();
    ASSERT_TRUE(anim->StartAnim());
    for (size_t i = 0; i < c.size(); ++i) {
        EXPECT_FLOAT_EQ(Y(c[i]), y0[i] - 31.0f);
        EXPECT_FLOAT_EQ(Scale(c[i]), 0.8f);
        EXPECT_EQ(Alpha(c[i]), 0.0f);
    }
    EXPECT_EQ(outline->effectColor.a, 0.0f);

    Frames(6); // the middle's first key is over; the next pair entered at frame 3
    EXPECT_NEAR(Y(c[2]), y0[2] + 14.0f, 1e-3f);
    EXPECT_NEAR(Scale(c[2]), 1.12f, 1e-4f);
    EXPECT_NEAR(Alpha(c[2]), 1.0f, 1e-4f);
    EXPECT_NEAR(outline->effectColor.a, 1.0f, 1e-4f);
    EXPECT_GT(Y(c[1]), y0[1] - 31.0f);
    EXPECT_EQ(Y(c[1]), Y(c[3]) - (y0[3] - y0[1])) << "a pair moves together";
    EXPECT_EQ(Y(c[0]), y0[0] - 31.0f) << "the outer pair waits for frame 6";

    Frames(15); // frame 21: between the second key's start (6) and end (24)
    EXPECT_LT(Y(c[2]), y0[2] + 14.0f);
    EXPECT_GT(Y(c[2]), y0[2] - 12.0f);
    Frames(49); // frame 70: the middle's entrance is over
    EXPECT_NEAR(Y(c[2]), y0[2], 1e-3f);
    EXPECT_NEAR(Scale(c[2]), 1.0f, 1e-4f);

    Frames(79 + 10 - 70); // the first character's first fixed move (frame 79, 10 frames)
    EXPECT_NEAR(Y(c[0]), y0[0] + 10.0f, 1e-3f);
    // The play is now at frame 89. This character began at 81 and is 8 frames into a move of 10,
    // hence a height between 1 and 9.
    EXPECT_GT(Y(c[1]), y0[1] + 1.0f) << "its final motion started at frame 81";
    EXPECT_LT(Y(c[1]), y0[1] + 9.0f);
    Frames(24);
    EXPECT_NEAR(Y(c[0]), y0[0] - 2.0f, 1e-3f);
    // The last character began 8 frames after the first, so by now it has come to rest too and the
    // sequence is over.
    Frames(100);
    for (size_t i = 0; i < c.size(); ++i)
        EXPECT_NEAR(Y(c[i]), y0[i], 1e-3f);
    EXPECT_FALSE(anim->curSeq.IsActive());
}

TEST_F(CurvedTitlePlayback, WavesFollowTheWaveFunctionAndDisablingStopsThePlay) {
    CurveTextAnim* anim = Make("AB");
    anim->lastMoveType = CurveTextAnim::LastYMoveType::CurveValue;
    anim->floatYCurve = Engine::AnimationCurve({{0, 1, 0, 0}, {1, 1, 0, 0}}); // 1 all along
    anim->ResetAnim(false);
    const auto& c = anim->GetChilds();
    const float y0 = Y(c[0]);
    anim->StartAnim();
    // Two characters form a single group, so the first final motion starts at frame 3 + 70 = 73.
    // Ten frames later the character stands at the full height of the constant curve.
    Frames(3 + 70 + 10);
    EXPECT_NEAR(Y(c[0]), y0 + 10.0f, 1e-3f) << "curve value × floatCurveMax";

    // Disabling ends the sequence and leaves the characters at the height they had reached; they
    // don't return to rest.
    anim->SetEnabled(false);
    const float held = Y(c[1]);
    Frames(30);
    EXPECT_EQ(Y(c[1]), held);
    EXPECT_FALSE(anim->curSeq.IsActive());

    // A rebuild kills the sequence too; characters destroyed while it plays are skipped.
    anim->SetEnabled(true);
    anim->ResetAnim(true);
    Engine::Object::DestroyImmediate(anim->GetChilds()[0].Get());
    // No check follows, because the point is that steps meant for the destroyed character run
    // without failing. 200 frames take the play past the entrances and into the final motions.
    Frames(200);
}

// The fade lasts 0.5 s after a delay of 0.25 s and goes down to alpha 0, which at 60 frames a
// second means from frame 15 to frame 45.
TEST_F(CurvedTitlePlayback, FadingOutDeactivatesTheCharactersAndRestoresTheirColours) {
    CurveTextAnim* anim = Make("ABC");
    anim->ResetAnim(false);
    const auto& c = anim->GetChilds();
    auto* outline = c[1]->AddComponent<BetterOutline>();
    // 0.8 differs from the text's alpha of 1, so the last check shows that the outline gets its
    // own old value back and not simply full opacity.
    outline->effectColor = {0.0f, 0.0f, 0.0f, 0.8f};
    Engine::Sequence seq = Engine::Sequence::Create();
    anim->ChildFadeAnim(seq, 0.5f, 0.25f, 0.0f);
    Frames(15); // 0.25 s: the fades start
    EXPECT_NEAR(Alpha(c[0]), 1.0f, 1e-4f);
    Frames(30);
    EXPECT_NEAR(Alpha(c[0]), 0.0f, 1e-3f);
    EXPECT_NEAR(outline->effectColor.a, 0.0f, 1e-3f);
    EXPECT_TRUE(c[0]->activeSelf()) << "deactivated by the step at the end";
    // The closing step sits at the very end of the sequence, and the extra frames make sure that
    // it has run.
    Frames(2);
    for (const auto& ch : c) {
        EXPECT_FALSE(ch->activeSelf());
        // With the alpha restored, a character that is activated again doesn't stay invisible.
        EXPECT_EQ(Alpha(ch), 1.0f);
    }
    EXPECT_EQ(outline->effectColor.a, 0.8f);
}

} // namespace
