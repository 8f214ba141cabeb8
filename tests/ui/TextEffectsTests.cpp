/*
 * Examines effects that rewrite a text's mesh after layout: bending a line along an arc, drawing
 * outline copies under the glyphs, and putting images in the place of inline tags. Most tests lay
 * out the text in one simulated frame and compare vertices, often against an untouched twin with
 * the same content. They rely on four vertices per visible glyph, in text order, so glyph n starts
 * at vertex 4n. BetterOutline keeps its device settings in static fields, which the fixture sets
 * before a test.
 */
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/BetterOutline.h"
#include "ui/CurveText.h"
#include "ui/CurveTitleText.h"
#include "ui/TextInsertImageEffect.h"

namespace {

using Engine::float3;
using Engine::GameObject;
using Engine::UIVertex;

class TextEffects : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Runtime::Reset();
        // Marked as initialised so that the two flags below, and the values the outline cases put
        // in them, are the ones used.
        BetterOutline::_hasInit = true;
        BetterOutline::_isLowLevel = false;
        BetterOutline::LowSwitch = true;
    }
    void TearDown() override {
        BetterOutline::_hasInit = false;
        Engine::Runtime::Reset();
    }
    static void Frame() { Engine::Runtime::RunFrame(1.0f / 60.0f); }

    // A text laid out in a rectangle centred on its object, so a centred line's
    // middle lies near x = 0 only when the effect moves it there.
    template <class T = Engine::Text>
    static T* MakeText(const std::string& content, float width = 200.0f) {
        // The rectangle and the font are in place before the text is set. T lets a subclass of
        // Text be laid out in the same way.
        auto* go = GameObject::Create("text");
        go->AddComponent<Engine::RectTransform>()->sizeDelta = {width, 100.0f};
        auto* t = go->AddComponent<T>();
        t->font = std::make_shared<Engine::Font>();
        t->SetText(content);
        return t;
    }
    // The angle of a glyph's top edge (vertex 0 to 1), in radians.
    static float TopAngle(const std::vector<UIVertex>& v, size_t glyph) {
        // Vertices 0 and 1 are the glyph's upper left and right corners, so a positive angle means
        // the top edge rises to the right. Glyph 2 reads vertices 8 and 9.
        const float3 d = v[glyph * 4 + 1].position - v[glyph * 4].position;
        return std::atan2(d.y, d.x);
    }
};

TEST_F(TextEffects, CurveTextLeavesTheMiddleGlyphUnturned) {
    Engine::Text* plain = MakeText("aaa");
    Engine::Text* curved = MakeText("aaa");
    auto* effect = curved->gameObject()->AddComponent<CurveText>();
    Frame();
    const auto& p = plain->vertices();
    const auto& c = curved->vertices();
    // Three glyphs of four vertices; the assertion guards the fixed indices below.
    ASSERT_EQ(c.size(), 12u);
    // Middle glyph: angle 0, moved by its centre and its reference height (vertex 3's y).
    const float3 centre = (p[5].position + p[7].position) * 0.5f;
    // Taken from the plain twin, since the curved mesh no longer holds the original heights.
    const float h = p[7].position.y;
    for (size_t j = 4; j < 8; ++j) {
        EXPECT_FLOAT_EQ(c[j].position.x, p[j].position.x - centre.x);
        EXPECT_FLOAT_EQ(c[j].position.y, p[j].position.y - centre.y - h);
    }
    // Outer glyphs turn by opposite angles: each half of its own arc plus half of the middle's.
    const float width = p[1].position.x - p[0].position.x;
    // The angle under which a chord of the glyph's width is seen from the centre of the circle.
    // All glyphs are the same letter, so half an arc plus half an arc makes one whole arc.
    const float arc = 2.0f * std::asin(width / 2.0f / static_cast<float>(effect->radius));
    EXPECT_NEAR(TopAngle(c, 0), -arc, 1e-5f);
    EXPECT_NEAR(TopAngle(c, 2), arc, 1e-5f);
}

TEST_F(TextEffects, CurveTextCentresEachLineOnItsOwn) {
    Engine::Text* curved = MakeText("aa\naa");
    curved->gameObject()->AddComponent<CurveText>()->spaceCoff = 2.0f;
    Frame();
    const auto& c = curved->vertices();
    // Four glyphs: the line feed adds no vertices, so the second line starts at glyph 2.
    ASSERT_EQ(c.size(), 16u);
    EXPECT_NEAR(TopAngle(c, 0), TopAngle(c, 2), 1e-5f) << "each line's first glyph turns alike";
    // With two glyphs the middle of a line falls between them, so neither stays unturned and their
    // angles mirror each other.
    EXPECT_NEAR(TopAngle(c, 1), -TopAngle(c, 0), 1e-5f);
    EXPECT_LT(TopAngle(c, 0), 0.0f);
}

TEST_F(TextEffects, ZeroRadiusAndTooFewVerticesLeaveTheMesh) {
    Engine::Debug::Capture capture;
    Engine::Text* plain = MakeText("ab");
    Engine::Text* curved = MakeText("ab");
    curved->gameObject()->AddComponent<CurveText>()->radius = 0;
    Engine::Text* title = MakeText("ab");
    title->gameObject()->AddComponent<CurveTitleText>()->radius = 0;
    Frame();
    EXPECT_EQ(curved->vertices()[2].position, plain->vertices()[2].position);
    EXPECT_EQ(title->vertices()[2].position, plain->vertices()[2].position);
    EXPECT_TRUE(capture.Contains("radius could not be zero!"));
    // One error from each of the two effects.
    EXPECT_EQ(capture.Count(Engine::LogType::Error), 2u);

    // Three vertices do not make up one glyph, so the effect has to return before it reads a
    // fourth. It is called directly, on an object without a text.
    Engine::VertexHelper three({UIVertex{}, UIVertex{}, UIVertex{{1, 2, 3}}});
    GameObject::Create("loose")->AddComponent<CurveTitleText>()->ModifyMesh(three);
    EXPECT_EQ(three.vertices()[2].position, (float3{1, 2, 3}));
}

TEST_F(TextEffects, CurveTitleBendsBySignOfTheRadius) {
    Engine::Text* down = MakeText("abcde", 300.0f);
    down->gameObject()->AddComponent<CurveTitleText>(); // default -500
    Engine::Text* up = MakeText("abcde", 300.0f);
    up->gameObject()->AddComponent<CurveTitleText>()->radius = 500;
    Frame();
    const auto& d = down->vertices();
    const auto& u = up->vertices();
    // With a negative radius the first glyph climbs towards the middle; a positive one turns it
    // down.
    EXPECT_GT(TopAngle(d, 0), 0.0f);
    EXPECT_LT(TopAngle(u, 0), 0.0f);
    EXPECT_NEAR(TopAngle(d, 0), -TopAngle(u, 0), 1e-5f);
    // The letters may differ in width, so the two ends are compared far more loosely than the two
    // radii above.
    EXPECT_NEAR(TopAngle(d, 4), -TopAngle(d, 0), 0.02f) << "about symmetric around the middle";
    // The ends bend below the middle glyph for the negative radius, above it for the positive.
    EXPECT_LT(d[0].position.y, d[8].position.y);
    EXPECT_GT(u[0].position.y, u[8].position.y);
}

// The four-copy variant needs both flags: a low-level device and the switch on. Any other pair in
// the table gives eight copies, and the shader has no say in the number.
struct OutlineCase {
    bool low, lowSwitch;
    const char* shader;
    size_t copies;
};

class Outline : public TextEffects, public ::testing::WithParamInterface<OutlineCase> {};

TEST_P(Outline, CopiesUnderTheGlyphs) {
    const OutlineCase& c = GetParam();
    BetterOutline::_isLowLevel = c.low;
    BetterOutline::LowSwitch = c.lowSwitch;
    Engine::Text* plain = MakeText("ab");
    Engine::Text* text = MakeText("ab");
    text->material = std::make_shared<Engine::Material>("m");
    text->material->shader = c.shader;
    auto* outline = text->gameObject()->AddComponent<BetterOutline>();
    outline->effectColor = {1, 0, 0, 0.5f};
    outline->effectDistance = {2, 3};
    Frame();
    // Two glyphs; with eight copies the result has 8 × 9 = 72 vertices, with four 8 × 5 = 40.
    ASSERT_EQ(plain->vertices().size(), 8u);
    Engine::VertexHelper vh(plain->vertices());
    for (int i = 0; i < vh.currentVertCount(); ++i) {
        UIVertex v;
        vh.PopulateUIVertex(v, i);
        // Filled with ones so that a copy whose uv1 is cleared can be told from one that was left
        // alone.
        v.uv1 = {1, 1, 1, 1};
        vh.SetUIVertex(v, i);
    }
    // Called by hand on the prepared mesh, because the one built during the frame does not carry
    // these uv1 values.
    outline->ModifyMesh(vh);
    const auto& v = vh.vertices();
    const size_t n = plain->vertices().size();
    ASSERT_EQ(v.size(), n * (c.copies + 1));
    for (size_t i = 0; i < n; ++i)
        EXPECT_EQ(v[v.size() - n + i].position, plain->vertices()[i].position) << "glyphs last, on top";
    // Copies take the effect colour instead of the text's own; alpha 0.5 × 255 = 127.5 comes out
    // as 128.
    EXPECT_EQ(v[0].color, (Engine::Color32{255, 0, 0, 128}));
    const float3 first = v[0].position - plain->vertices()[0].position;
    if (c.copies == 4) {
        EXPECT_EQ(first, (float3{2, 3, 0}));
    } else {
        // Diagonal copies are shortened by 0.707, so they lie no farther out than the straight
        // ones; for the distance (2, 3) that is about (-1.414, -2.121).
        EXPECT_NEAR(first.x, -0.707f * 2, 1e-4f);
        EXPECT_NEAR(first.y, -0.707f * 3, 1e-4f);
        // The eighth copy, which begins at vertex 7n, is shifted straight up by the full distance.
        EXPECT_EQ(v[n * 7].position - plain->vertices()[0].position, (float3{0, 3, 0}));
    }
    const bool fancy = std::string(c.shader) == "Text Effects/Fancy Text";
    // Under the fancy shader the copies get a uv1.x of 0 while the real glyphs keep theirs, which
    // leaves the shader a way to tell them apart.
    EXPECT_EQ(v[0].uv1.x, fancy ? 0.0f : 1.0f);
    EXPECT_EQ(v.back().uv1.x, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Cases, Outline,
                         ::testing::Values(OutlineCase{false, true, "UI/Default", 8},
                                           OutlineCase{true, true, "UI/Default", 4},
                                           OutlineCase{true, false, "UI/Default", 8},
                                           OutlineCase{false, true, "Text Effects/Fancy Text", 8},
                                           OutlineCase{true, true, "Text Effects/Fancy Text", 4}));

TEST_F(TextEffects, InlineTagFinding) {
    using Tags = std::vector<TextInsertImageEffect::QuadTag>;
    // Writes a tag as position:length:name:size. The size stays text, so "1.5" and ".5%" are both
    // accepted at this stage.
    auto find = [](const char* text) {
        std::string out;
        for (const auto& t : TextInsertImageEffect::FindTags(text))
            out += std::to_string(t.position) + ":" + std::to_string(t.length) + ":" + t.name + ":" + t.size + ";";
        return out;
    };
    EXPECT_EQ(find("ab<quad name=coin size=40/>c"), "2:25:coin:40;");
    EXPECT_EQ(find("<quad name=a size=1.5/><quad name=b size=.5%/>"), "0:23:a:1.5;23:23:b:.5%;");
    EXPECT_EQ(find("<quad name=a size=x/> size=7/>"), "0:30:a size=x/>:7;") << "the shortest name that fits";
    EXPECT_EQ(find("<quad name= size=7/>"), "") << "a name needs one character";
    // "1." is not a valid size, so the name runs on, across the second tag's start and a line
    // feed, until a size fits.
    EXPECT_EQ(find("<quad name=a size=1./><quad name=b\nc size=2/>"), "0:45:a size=1./><quad name=b\nc:2;");
    // Both umlauts take two bytes in UTF-8; counted in bytes the result would be 2 and 22.
    EXPECT_EQ(find("ü<quad name=ä size=9/>"), "1:21:ä:9;") << "positions in characters";
    // A tag without its closing "/>" is not a tag.
    EXPECT_TRUE(Tags(TextInsertImageEffect::FindTags("<quad name=a size=5")).empty());
}

TEST_F(TextEffects, InlineImageTakesThePlaceholderGlyph) {
    auto* text = MakeText<TextInsertImageEffect>("Get <quad name=coin size=40/> now\n<quad name=gem size=20/>!");
    // Images are matched by object name among the text's children, so they have to exist before
    // the frame that builds the mesh.
    auto add = [&](const char* name) {
        auto* go = GameObject::Create(name, &text->transform());
        go->AddComponent<Engine::RectTransform>();
        return go->AddComponent<Engine::Image>();
    };
    Engine::Image* coin = add("coin");
    Engine::Image* gem = add("gem");
    Frame();
    const auto& v = text->vertices();
    ASSERT_EQ(v.size(), 4u * 11u); // "Get " + tag + " now" + tag + "!"
    const auto* coinRect = coin->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(coinRect->sizeDelta, (Engine::float2{40, 40}));
    // The coin's tag is the 5th glyph: vertex 19; its quad is collapsed onto vertex 19.
    for (int j = 17; j <= 19; ++j)
        EXPECT_EQ(v[static_cast<size_t>(j)].position, v[19].position);
    // The quad's first corner keeps its place, and three equal corners are enough to leave no
    // visible area.
    EXPECT_NE(v[16].position, v[19].position);
    // Two lines of 14 over the last size 20: one line of images; (0 - 1) × 14 / 4 = -3 on integers.
    EXPECT_FLOAT_EQ(coinRect->anchoredPosition().x, 20.0f + v[19].position.x);
    EXPECT_FLOAT_EQ(coinRect->anchoredPosition().y, v[19].position.y + 7.0f + 0.0f);
    // The gem's tag: after 33 characters, less 24 of the first tag, less one line feed: glyph 9.
    const auto* gemRect = gem->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(gemRect->sizeDelta, (Engine::float2{20, 20}));
    // Glyph index 9 owns vertices 9 × 4 = 36 to 39.
    EXPECT_EQ(v[37].position, v[39].position);
    EXPECT_FLOAT_EQ(gemRect->anchoredPosition().x, 10.0f + v[39].position.x);
    EXPECT_TRUE(text->imageList.empty()) << "cleared after the mesh";
}

TEST_F(TextEffects, InlineImagesStopAtTheFirstBadTag) {
    auto* text = MakeText<TextInsertImageEffect>("<quad name=none size=10/>x<quad name=coin size=30/>");
    auto* go = GameObject::Create("coin", &text->transform());
    auto* rect = go->AddComponent<Engine::RectTransform>();
    go->AddComponent<Engine::Image>();
    Frame();
    // 100 × 100 is the size the rectangle started with, so the valid second tag was not reached.
    EXPECT_EQ(rect->sizeDelta, (Engine::float2{100, 100})) << "the missing first image stops the walk";
    text->SetText("<quad name=coin size=5%/>");
    Frame();
    EXPECT_EQ(rect->sizeDelta, (Engine::float2{100, 100})) << "a percentage is not a number";
    text->SetText("<quad name=coin size=0/>");
    Frame();
    // 0 is a proper number, unlike "5%", so the image is resized to nothing. It also shows that an
    // earlier stop does not carry over to the next text.
    EXPECT_EQ(rect->sizeDelta, (Engine::float2{0, 0}));
}

} // namespace
