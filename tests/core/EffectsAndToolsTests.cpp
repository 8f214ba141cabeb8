/*
 * Exercises the vertex colour effects, the debugging tools and a snapping carousel on a live
 * object tree, with the registry fixture supplying the engine. Most tests build a few named
 * objects, add the component, then either call it directly or run frames so that the engine calls
 * it. Names and parent links matter in the tool tests, because the tools report names and reach
 * objects through the tree. The carousel fixture lays out its cells once and feeds drags through
 * the engine's drag events, so speed comes from simulated frame time.
 */
#include "core/devtools/DebugUtilsPanel.h"
#include "core/devtools/FindRebuildTool.h"
#include "core/devtools/Logger.h"
#include "core/devtools/Main.h"
#include "core/effects/DiamondManager.h"
#include "core/effects/Gradient.h"
#include "core/effects/MultiGradient.h"
#include "core/texts/CLanguageManager.h"
#include "core/texts/Localization.h"
#include "platform/engine/Debug.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/ui/Canvas.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "tests/core/GameManagerTestSupport.h"

namespace {

using Engine::Color32;

// Each vertex gets the same number for x and y, so one helper serves vertical and horizontal
// gradients; equal arguments give a shape with no extent on either axis.
Engine::VertexHelper Quad(float low, float high) {
    Engine::VertexHelper vh;
    for (float y : {low, high, high, low})
        vh.AddVert({{y, y, 0.0f}, {10, 20, 30, 40}});
    return vh;
}

class Effects : public CoreTest::Registry {};

TEST_F(Effects, GradientsBlendBottomToTop) {
    auto* go = Engine::GameObject::Create("G");
    auto* g = go->AddComponent<ThirdTools::Gradient>();
    g->topColor = {200, 100, 50, 255};
    g->bottomColor = {0, 0, 0, 55};
    Engine::VertexHelper vh;
    // The middle height comes last, so the blend has to use the lowest and highest positions and
    // not the first and last vertex.
    for (float y : {0.0f, 10.0f, 5.0f})
        vh.AddVert({{0.0f, y, 0.0f}, {1, 1, 1, 1}});
    g->ModifyMesh(vh);
    EXPECT_EQ(vh.vertices()[0].color, (Color32{0, 0, 0, 55}));
    EXPECT_EQ(vh.vertices()[1].color, (Color32{200, 100, 50, 255}));
    // Height 5 in the range 0 to 10 is halfway: red is 200 / 2 = 100, and alpha is 55 + (255 - 55)
    // / 2 = 155. The vertex's own colour plays no part.
    EXPECT_EQ(vh.vertices()[2].color, (Color32{100, 50, 25, 155}));

    // Two colours: the same on red, green and blue, each vertex keeps its alpha.
    auto* m = go->AddComponent<ThirdTools::MultiGradient>();
    // The list starts with the colour for the low end, so bottom comes before top.
    m->colors = {g->bottomColor2(), g->topColor2()};
    Engine::VertexHelper mv;
    for (float y : {0.0f, 10.0f, 5.0f})
        mv.AddVert({{0.0f, y, 0.0f}, {1, 1, 1, 77}});
    m->ModifyMesh(mv);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mv.vertices()[i].color.r, vh.vertices()[i].color.r);
        EXPECT_EQ(mv.vertices()[i].color.b, vh.vertices()[i].color.b);
        EXPECT_EQ(mv.vertices()[i].color.a, 77);
    }
    m->colors = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
    // Three colours span two intervals, each 1 / 2 wide. Position 0.75 is then halfway through the
    // second one, between green and blue, and 127.5 is cut to 127. Position 1 would start a third
    // interval that has no end colour, hence its own check.
    m->_segment = 0.5f;
    EXPECT_EQ(m->GetColor(1.0f), (Color32{0, 0, 255, 255})) << "exactly 1: the last colour";
    EXPECT_EQ(m->GetColor(0.0f), (Color32{255, 0, 0, 255}));
    EXPECT_EQ(m->GetColor(0.75f), (Color32{0, 127, 127, 255}));

    // A zero range takes the first colour; a horizontal gradient reads x.
    Engine::VertexHelper flat = Quad(3.0f, 3.0f);
    g->ModifyMesh(flat);
    EXPECT_EQ(flat.vertices()[1].color, g->bottomColor);
    m->gradientType = ThirdTools::GradientType::Horizontal;
    Engine::VertexHelper flatX = Quad(2.0f, 2.0f);
    m->ModifyMesh(flatX);
    EXPECT_EQ(flatX.vertices()[0].color, (Color32{255, 0, 0, 40}));

    // A single colour leaves no pair to blend, so the mesh must come through unchanged. The same
    // mesh then goes to the disabled gradient, which must not touch it either.
    m->colors.resize(1);
    Engine::VertexHelper untouched = Quad(0.0f, 1.0f);
    m->ModifyMesh(untouched);
    EXPECT_EQ(untouched.vertices()[0].color, (Color32{10, 20, 30, 40}));
    g->SetEnabled(false);
    g->ModifyMesh(untouched);
    EXPECT_EQ(untouched.vertices()[1].color, (Color32{10, 20, 30, 40}));
}

// No frame runs before the check, so the modifier has to be set while the component is being
// added. That is why the particle child and the height of 300 are in place first.
TEST_F(Effects, DiamondGravityFromHeight) {
    auto* go = Engine::GameObject::Create("Diamond");
    auto* fx = Engine::GameObject::Create("Fx", &go->transform())->AddComponent<Engine::ParticleSystem>();
    go->transform().SetLocalPosition({0, 300, 0});
    go->AddComponent<DiamondManager>();
    EXPECT_FLOAT_EQ(fx->gravityModifier, -0.5f);
}

class Tools : public CoreTest::Registry {};

TEST_F(Tools, ShowTwiceRestoresEveryChildsFlag) {
    auto* panel = Engine::GameObject::Create("Panel")->AddComponent<DebugUtilsPanel>();
    // The object was created as "Panel"; adding the component renames it.
    EXPECT_EQ(panel->gameObject()->name(), "DebugUtilsPanel");
    auto* show = Engine::GameObject::Create("Btn_Show", &panel->transform());
    auto* label = Engine::GameObject::Create("Label", &show->transform())->AddComponent<Engine::Text>();
    auto* a = Engine::GameObject::Create("A", &panel->transform());
    auto* b = Engine::GameObject::Create("B", &panel->transform());
    // B starts hidden, which separates restoring the saved flags from simply showing every child.
    b->SetActive(false);
    // The first click hides the children but must leave the button active, or nothing would be
    // left to click to bring them back.
    panel->OnBtnShowClicked();
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(label->text(), "Show");
    EXPECT_TRUE(show->activeSelf());
    panel->OnBtnShowClicked();
    EXPECT_TRUE(a->activeSelf());
    EXPECT_FALSE(b->activeSelf());
    EXPECT_EQ(label->text(), "Hide");
    EXPECT_FALSE(DebugUtilsPanel::CallScript("LoginUtils.ForceHotUpdate")) << "no script host";
}

// The panel sits on an unrelated object and is handed no reference to the layers. Only the
// children of LayerNormal go: the layer object stays, and so does the content of its sibling. The
// counts are read without running a frame, so the removal must show at once.
TEST_F(Tools, DestroyAllUIEmptiesTheLayers) {
    auto* ui = Engine::GameObject::Create("UISystem");
    auto* canvas = Engine::GameObject::Create("2DCanvas", &ui->transform());
    auto* normal = Engine::GameObject::Create("LayerNormal", &canvas->transform());
    Engine::GameObject::Create("W1", &normal->transform());
    Engine::GameObject::Create("W2", &normal->transform());
    auto* other = Engine::GameObject::Create("Other", &canvas->transform());
    Engine::GameObject::Create("Kept", &other->transform());
    Engine::GameObject::Create("P")->AddComponent<DebugUtilsPanel>()->DestroyAllUI();
    EXPECT_EQ(normal->transform().childCount(), 0);
    EXPECT_EQ(other->transform().childCount(), 1);
}

TEST_F(Tools, RebuildFinderNamesTheDirtyElements) {
    auto* canvas = Engine::GameObject::Create("HUD");
    canvas->AddComponent<Engine::Canvas>();
    auto* label = Engine::GameObject::Create("Score", &canvas->transform())->AddComponent<Engine::Text>();
    Engine::GameObject::Create("Finder")->AddComponent<FindRebuildTool>();
    // Lets the rebuilds caused by creating the objects pass before the capture starts, so the
    // message can be put down to the SetText call below.
    Frames(1);
    Engine::Debug::Capture capture;
    label->SetText("10");
    Frames(1);
    EXPECT_TRUE(capture.Contains("Score引起HUD网格重建"));
}

TEST_F(Tools, LoggerAndLocalization) {
    auto* go = Engine::GameObject::Create("Log");
    auto* text = go->AddComponent<Engine::Text>();
    auto* logger = go->AddComponent<Logger>();
    logger->textDisplay = text;
    // Adding the logger deactivates its object, yet the static SetText must still reach the text
    // component through it.
    EXPECT_FALSE(go->activeSelf());
    Logger::SetText("hello");
    EXPECT_EQ(text->text(), "hello");

    CLanguageManager::GetStringByKeyLuaFunc = [](const std::string& key, const std::vector<std::string>&) {
        return std::optional<std::string>("[" + key + "]");
    };
    auto* l = Engine::GameObject::Create("Title");
    auto* t = l->AddComponent<Engine::Text>();
    l->AddComponent<Localization>()->key = "title_key";
    Frames(1);
    EXPECT_EQ(t->text(), "[title_key]");
    // The hook is static and would stay in place for later tests.
    CLanguageManager::GetStringByKeyLuaFunc = nullptr;
}

class Carousel : public CoreTest::Registry {
protected:
    Main* main = nullptr;
    // Init comes after the viewport, content and item have been assigned, since it lays the cells
    // out from them. The tests start from the resulting eight cells.
    void SetUp() override {
        CoreTest::Registry::SetUp();
        auto* root = Engine::GameObject::Create("Main");
        main = root->AddComponent<Main>();
        auto* vp = Engine::GameObject::Create("Viewport", &root->transform())->AddComponent<Engine::RectTransform>();
        vp->sizeDelta = {740, 400};
        auto* ct = Engine::GameObject::Create("Content", &vp->transform())->AddComponent<Engine::RectTransform>();
        auto* item = Engine::GameObject::Create("Item", &root->transform());
        item->SetActive(false);
        main->viewport = vp;
        main->content = ct;
        main->item = item;
        main->Init();
        // The content's left edge at the viewport's centre minus the margin.
        ct->transform().SetLocalPosition({-(250.0f + 120.0f), 0, 0});
    }
    // Every frame advances 0.02 s before its drag event and End follows without another frame, so
    // the speed is dx / 0.02 however many frames are used; the frame count changes only the
    // distance.
    void Drag(float dx, int frames) {
        using P = Engine::ScrollRect::DragPhase;
        Engine::ScrollRect::ExecuteDrag(main->gameObject(), P::Begin, {});
        for (int i = 0; i < frames; ++i) {
            Frames(1, 0.02f);
            Engine::ScrollRect::ExecuteDrag(main->gameObject(), P::Drag, {{0, 0}, {dx, 0}});
        }
        Engine::ScrollRect::ExecuteDrag(main->gameObject(), P::End, {});
    }
};

TEST_F(Carousel, InitLaysOutEightCells) {
    EXPECT_EQ(main->cellSpace, 10.0f);
    ASSERT_EQ(main->list.size(), 8u);
    EXPECT_EQ(main->list[1].Get()->transform().localPosition().x, 250.0f + 120.0f + 250.0f);
    // Two side margins of 250, eight cells of 240 and seven gaps of 10 make 2490. Neighbouring
    // cells are therefore 240 + 10 = 250 apart, the step seen in the position of cell 1.
    EXPECT_EQ(main->content.Get()->sizeDelta.x, 2 * 250.0f + 8 * 240.0f + 70.0f);
}

TEST_F(Carousel, SlowDragsSnapToTheNearestCellAndFastOnesFurther) {
    Drag(-10.0f, 5); // 50 units over 0.1 s: 500 per second
    EXPECT_EQ(main->addIndex, 0);
    // The snap runs over several frames; the exact comparison below holds only once it has ended.
    Frames(20);
    EXPECT_EQ(main->content.Get()->transform().localPosition().x, 0.0f) << "cell 0, the nearest";
    Drag(-60.0f, 5); // 3000 per second: two cells past the nearest (still cell 0)
    EXPECT_EQ(main->addIndex, 2);
    Frames(40);
    EXPECT_EQ(main->content.Get()->transform().localPosition().x, -250.0f * 2.0f);
}

TEST_F(Carousel, ADragEndWithoutDragTimeHasNoSpeed) {
    using P = Engine::ScrollRect::DragPhase;
    // Begin and End fall in the same frame, so the elapsed time is zero and a plain distance /
    // time would have no usable result.
    Engine::ScrollRect::ExecuteDrag(main->gameObject(), P::Begin, {});
    Engine::ScrollRect::ExecuteDrag(main->gameObject(), P::End, {});
    EXPECT_EQ(main->addIndex, 0);
    main->OnGUI();
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 2);
}

} // namespace
