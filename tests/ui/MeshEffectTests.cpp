/*
 * Feeds hand-made glyph quads to the shadow, outline and gradient effects and checks the vertices
 * that come back. The effects are mostly called directly through ModifyMesh, and one test goes
 * through the canvas rebuild instead. Indices in the checks depend on the layout: a plain helper
 * holds four vertices per quad, while the outline and gradient leave a triangle stream of six,
 * ordered top-left, top-right, bottom-right, bottom-right, bottom-left, top-left.
 */
#include <cmath>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Shadow.h"
#include "platform/engine/ui/Text.h"
#include "ui/effects/GradientColorMove.h"
#include "ui/effects/TextOutLine.h"

using namespace Engine;

namespace {

// Glyph quads (top-left, top-right, bottom-right, bottom-left), 10 wide and 20 high, side
// by side from x = 0, with bottoms at y = 0.
VertexHelper Glyphs(int count, Color32 color = {255, 255, 255, 255}) {
    VertexHelper vh;
    for (int i = 0; i < count; ++i) {
        const float x = 10.0f * static_cast<float>(i);
        vh.AddVert({{x, 20.0f, 0.0f}, color});
        vh.AddVert({{x + 10.0f, 20.0f, 0.0f}, color});
        vh.AddVert({{x + 10.0f, 0.0f, 0.0f}, color});
        vh.AddVert({{x, 0.0f, 0.0f}, color});
    }
    return vh;
}

// Gives each test a fresh object with a Text. The effects are added by the tests themselves, since
// several of them need different settings.
class MeshEffects : public ::testing::Test {
protected:
    void SetUp() override {
        Runtime::Reset();
        go = GameObject::Create("Label");
        text = go->AddComponent<Text>();
    }
    void TearDown() override { Runtime::Reset(); }
    GameObject* go = nullptr;
    Text* text = nullptr;
};

TEST_F(MeshEffects, AShadowDrawsAnOffsetCopyInItsColourBehindTheMesh) {
    auto* shadow = go->AddComponent<Shadow>();
    shadow->SetEffectColor({0.0f, 0.0f, 1.0f, 0.5f});
    VertexHelper vh = Glyphs(1, {255, 255, 255, 128});
    shadow->ModifyMesh(vh);
    // Four shadow vertices come first and the four originals follow, so the shadow is drawn
    // underneath. The default offset is one right and one down: (0, 20) becomes (1, 19).
    ASSERT_EQ(vh.currentVertCount(), 8);
    EXPECT_EQ(vh.vertices()[0].position, (float3{1.0f, 19.0f, 0.0f}));
    EXPECT_EQ(vh.vertices()[0].color, (Color32{0, 0, 255, 64})) << "alpha 128 of 0.5";
    EXPECT_EQ(vh.vertices()[4].position, (float3{0.0f, 20.0f, 0.0f}));
}

TEST_F(MeshEffects, TheOutlineDrawsTenGradedCopiesBehindTheGlyphsByDefault) {
    text->SetText("a b");
    auto* outline = go->AddComponent<TextOutLine>();
    outline->curText = text;
    outline->SetEffectDistance({2.0f, 2.0f});
    outline->SetTopColor({1.0f, 0.0f, 0.0f, 1.0f});
    outline->SetBottomColor({0.0f, 0.0f, 1.0f, 1.0f});
    VertexHelper vh = Glyphs(2, {255, 255, 255, 128});
    std::vector<UIVertex> original;
    // The stream must be copied before the effect runs, because ModifyMesh rewrites the helper in
    // place.
    vh.GetUIVertexStream(original);
    outline->ModifyMesh(vh);
    const size_t n = original.size();
    ASSERT_EQ(n, 12u);
    // Two glyphs give 12 stream vertices; ten copies plus the original make 11 × 12 = 132.
    ASSERT_EQ(vh.vertices().size(), 11 * n) << "4 then 6 copies, then the glyphs";
    EXPECT_TRUE(vh.isTriangleStream());
    // The glyphs must be the last block, starting at 10 × 12 = 120, and keep their positions and
    // colours; anything earlier is drawn behind them.
    for (size_t i = 0; i < n; ++i) {
        EXPECT_EQ(vh.vertices()[10 * n + i].position, original[i].position);
        EXPECT_EQ(vh.vertices()[10 * n + i].color, original[i].color);
    }
    // The first copy: ring 1 of 2, turned half a step (45 degrees), distance 2 / 2.
    const float d = std::cos(3.14159265f / 4.0f);
    const UIVertex& topLeft = vh.vertices()[0];
    EXPECT_NEAR(topLeft.position.x, d, 1e-5f);
    EXPECT_NEAR(topLeft.position.y, 20.0f + d, 1e-5f);
    EXPECT_EQ(topLeft.color, (Color32{255, 0, 0, 128})) << "top colour, alpha of the glyph";
    EXPECT_EQ(vh.vertices()[2].color, (Color32{0, 0, 255, 128})) << "bottom-right: bottom colour";
    // The fifth copy is the second ring's first: not turned, distance 2.
    EXPECT_NEAR(vh.vertices()[4 * n].position.x, 2.0f, 1e-5f);
    EXPECT_NEAR(vh.vertices()[4 * n].position.y, 20.0f, 1e-5f);
}

TEST_F(MeshEffects, OutlineSettersKeepTheirLeastValuesAndTheEffectNeedsItsText) {
    auto* outline = go->AddComponent<TextOutLine>();
    outline->SetFirstSample(1);
    outline->SetCircleCount(0);
    outline->SetSampleIncrement(-3);
    // The values passed in, 1, 0 and -3, are raised to the minimums 2, 1 and 1.
    EXPECT_EQ(outline->firstSample(), 2);
    EXPECT_EQ(outline->circleCount(), 1);
    EXPECT_EQ(outline->sampleIncrement(), 1);
    VertexHelper vh = Glyphs(1);
    outline->ModifyMesh(vh);
    // The quad's four vertices have become a six-vertex stream, but no copies were added. The same
    // helper is reused below, so the later counts start from these six.
    EXPECT_EQ(vh.vertices().size(), 6u) << "no text: the stream unchanged";
    outline->curText = text;
    // Spaces alone count as no characters, so an outline is not built for them.
    text->SetText("   ");
    outline->ModifyMesh(vh);
    EXPECT_EQ(vh.vertices().size(), 6u) << "no characters";
    text->SetText("x");
    outline->ModifyMesh(vh);
    // Uses the minimums set above: one ring of two copies plus the original is 3 × 6 = 18.
    EXPECT_EQ(vh.vertices().size(), 18u) << "one ring of two copies";
}

TEST_F(MeshEffects, TheOutlineRunsWhenTheGraphicRebuilds) {
    text->SetText("x");
    go->AddComponent<TextOutLine>()->curText = text;
    CanvasUpdateRegistry::PerformUpdate();
    // One glyph with the default rings: 6 × 11 = 66. The rebuild itself must have called the
    // effect, as the test never calls ModifyMesh.
    EXPECT_EQ(text->vertices().size(), 66u);
}

struct LocalCase {
    GradientColorMove::GradientDirection direction;
    // One flag per vertex of the triangle stream, true where the first colour is expected and
    // false for the second.
    bool first[6];
};

class LocalGradient : public MeshEffects, public ::testing::WithParamInterface<LocalCase> {};

TEST_P(LocalGradient, PutsTheFirstColourOnTheTopOrLeftEdge) {
    auto* g = go->AddComponent<GradientColorMove>();
    g->SetGradientDirection(GetParam().direction);
    g->SetFirstColor({1.0f, 0.0f, 0.0f, 1.0f});
    g->SetSecondColor({0.0f, 1.0f, 0.0f, 1.0f});
    VertexHelper vh = Glyphs(1);
    g->ModifyMesh(vh);
    ASSERT_EQ(vh.vertices().size(), 6u);
    for (int j = 0; j < 6; ++j)
        EXPECT_EQ(vh.vertices()[static_cast<size_t>(j)].color,
                  GetParam().first[j] ? (Color32{255, 0, 0, 255}) : (Color32{0, 255, 0, 255}))
            << j;
}

// In stream order the top edge is vertices 0, 1 and 5, and the left edge is 0, 4 and 5. Corners
// shared by both triangles appear twice and must agree, or a seam would show.
INSTANTIATE_TEST_SUITE_P(All, LocalGradient,
                         ::testing::Values(LocalCase{GradientColorMove::GradientDirection::Vertical,
                                                     {true, true, false, false, false, true}},
                                           LocalCase{GradientColorMove::GradientDirection::Horizontal,
                                                     {true, false, false, false, true, true}}));

TEST_F(MeshEffects, MultiplyWithWhiteKeepsTheColourAndGraphicAlphaScales) {
    auto* g = go->AddComponent<GradientColorMove>();
    g->SetColorMode(GradientColorMove::ColorMode::Multiply);
    VertexHelper vh = Glyphs(1, {200, 100, 50, 128});
    g->ModifyMesh(vh);
    EXPECT_EQ(vh.vertices()[0].color, (Color32{200, 100, 50, 64})) << "alpha 128 × 128 / 255";
    // The default second colour turns the bottom black, while the alpha is scaled just as at the
    // top.
    EXPECT_EQ(vh.vertices()[2].color, (Color32{0, 0, 0, 64}));
}

TEST_F(MeshEffects, TheHorizontalGradientRepeatsOverTheRectangleAndScrolls) {
    go->AddComponent<RectTransform>()->sizeDelta = {100.0f, 20.0f}; // x from -50 to 50
    auto* g = go->AddComponent<GradientColorMove>();
    g->SetGradientMode(GradientColorMove::GradientMode::GlobalFullRect);
    g->SetGradientDirection(GradientColorMove::GradientDirection::Horizontal);
    // Puts all four vertices at one x, so the returned red channel samples the gradient at exactly
    // that place. Each call needs a new helper because ModifyMesh changes the one it gets.
    const auto red = [&](float x) {
        VertexHelper vh;
        for (int i = 0; i < 4; ++i)
            vh.AddVert({{x, 0.0f, 0.0f}, {255, 255, 255, 255}});
        g->ModifyMesh(vh);
        return vh.vertices()[0].color.r;
    };
    EXPECT_EQ(red(-50.0f), 255) << "o = 0: the first colour";
    // The offset is (0 + 50) / 100 = 0.5, and half of 255 rounds to 128.
    EXPECT_EQ(red(0.0f), 128) << "o = 0.5: the middle";
    EXPECT_GE(red(49.9f), 254) << "o near 1: the first colour again";
    Runtime::RunFrame(0.1f); // 30 units
    EXPECT_NEAR(g->time, 0.1f, 1e-6f);
    // The scroll has carried the first colour from the left edge at -50 to -50 + 30 = -20.
    EXPECT_EQ(red(-20.0f), 255);
}

TEST_F(MeshEffects, TheVerticalGradientSpansTheTextArea) {
    auto* g = go->AddComponent<GradientColorMove>();
    g->SetGradientMode(GradientColorMove::GradientMode::GlobalTextArea);
    g->SetColorMode(GradientColorMove::ColorMode::Additive);
    // With an all-zero second colour, adding it leaves a vertex as it was, so the bottom shows the
    // vertex's own black and full alpha.
    g->SetSecondColor({0.0f, 0.0f, 0.0f, 0.0f});
    VertexHelper vh = Glyphs(2, {0, 0, 0, 255});
    g->ModifyMesh(vh);
    EXPECT_EQ(vh.vertices()[0].color, (Color32{255, 255, 255, 255})) << "top: first";
    EXPECT_EQ(vh.vertices()[2].color, (Color32{0, 0, 0, 255})) << "bottom: second plus the vertex";
}

} // namespace
