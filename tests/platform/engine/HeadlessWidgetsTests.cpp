/*
 * Covers UI widgets, tweens, prefabs, scene loading, input and curves without a display. Most
 * tests change state through the public calls, advance frames by a fixed step and read the result
 * back, because rebuilds, tweens, scene switches and presses take effect only when a frame runs.
 * Where something is reported at once, as with slider values or a key release, the test asserts it
 * without a frame between. Error paths are read through a captured log.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/AnimationCurve.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LayerMask.h"
#include "platform/engine/Prefabs.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Time.h"
#include "platform/engine/Tween.h"
#include "platform/engine/ui/BaseMeshEffect.h"
#include "platform/engine/ui/CanvasUpdateRegistry.h"
#include "platform/engine/ui/Dropdown.h"
#include "platform/engine/ui/InputField.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/ScrollRect.h"
#include "platform/engine/ui/Slider.h"
#include "platform/engine/ui/Text.h"
#include "tests/platform/engine/EngineTestSupport.h"

namespace {

class Widgets : public EngineTest::EngineTest {};

// Recolors each vertex by copying it out, changing the copy and writing it back. The odd color
// cannot be mistaken for the default white, so finding it in the mesh proves that the modifier
// ran.
class Tint : public Engine::BaseMeshEffect {
public:
    void ModifyMesh(Engine::VertexHelper& vh) override {
        for (int i = 0; i < vh.currentVertCount(); ++i) {
            Engine::UIVertex v;
            vh.PopulateUIVertex(v, i);
            v.color = {1, 2, 3, 4};
            vh.SetUIVertex(v, i);
        }
    }
};

TEST_F(Widgets, DirtyGraphicsAreQueuedOnceAndRebuiltThroughTheirMeshModifiers) {
    auto* go = Engine::GameObject::Create("Label");
    auto* text = go->AddComponent<Engine::Text>();
    // Held by reference, so the later checks see the live queue and not a snapshot.
    auto& queue = Engine::CanvasUpdateRegistry::instance().m_GraphicRebuildQueue();
    EXPECT_EQ(queue.size(), 1u) << "enabled: queued";
    text->SetText("a");
    text->SetText("b");
    // Two more changes before a frame still leave one entry, so the mesh is built once with the
    // last text.
    EXPECT_EQ(queue.size(), 1u);
    Frames(1);
    EXPECT_TRUE(queue.empty());
    // One character gives one quad, hence four vertices.
    ASSERT_EQ(text->vertices().size(), 4u);
    EXPECT_EQ(text->vertices()[0].color, (Engine::Color32{255, 255, 255, 255}));

    // Nothing else about the text changes here, so adding the modifier must itself cause the
    // rebuild.
    go->AddComponent<Tint>();
    Frames(1);
    EXPECT_EQ(text->vertices()[2].color, (Engine::Color32{1, 2, 3, 4}));

    // Changes the text right before destroying it without a frame between, so that a pending
    // rebuild would otherwise refer to a destroyed object.
    text->SetColor({0, 0, 0, 1});
    Engine::Object::DestroyImmediate(go);
    EXPECT_TRUE(queue.empty()) << "a destroyed graphic leaves the queue";
}

TEST_F(Widgets, TweensEaseLoopAndComplete) {
    EXPECT_FLOAT_EQ(Engine::Tweens::Evaluate(Engine::Ease::Linear, 0.25f), 0.25f);
    // Pins the number behind the name, which would shift if a value were inserted ahead of it.
    EXPECT_EQ(static_cast<int>(Engine::Ease::OutElastic), 24);
    EXPECT_FLOAT_EQ(Engine::Tweens::Evaluate(Engine::Ease::OutElastic, 1.0f), 1.0f);
    std::vector<float> values;
    int completed = 0;
    Engine::Tweens::To([&](float v) { values.push_back(v); }, 0.0f, 10.0f, 0.1f)
        .SetEase(Engine::Ease::Linear)
        .SetLoops(2, Engine::LoopType::Yoyo)
        .OnComplete([&] { ++completed; });
    // Two loops of 0.1 s need 0.2 s, and 12 frames of 0.02 s give 0.24 s. The first frame covers a
    // fifth of the way up, so the first value is 2; the second loop runs back down to 0.
    Frames(12, 0.02f);
    ASSERT_FALSE(values.empty());
    EXPECT_NEAR(values[0], 2.0f, 1e-4f);
    EXPECT_EQ(values.back(), 0.0f) << "a yoyo ends where it started";
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(Engine::Tweens::ActiveCount(), 0);

    auto t = Engine::Tweens::To([&](float) {}, 0, 1, 1);
    Engine::Tweens::KillAll();
    // The handle outlives the tween and can still be asked after the tween was killed.
    EXPECT_FALSE(t.IsActive());
}

TEST_F(Widgets, PrefabsAreBuiltOnceAndCopiedActive) {
    int builds = 0;
    // The builder runs for the first instance only. Later instances are copies of the built
    // template, child included, so what the builder does must not depend on being run per
    // instance.
    Engine::Prefabs::Register("Internal/Prefabs/Thing", [&](Engine::GameObject& root) {
        ++builds;
        Engine::GameObject::Create("Child", &root.transform());
    });
    auto* a = Engine::Prefabs::Instantiate("Internal/Prefabs/Thing");
    auto* b = Engine::Prefabs::Instantiate("Internal/Prefabs/Thing");
    EXPECT_EQ(builds, 1);
    ASSERT_TRUE(a && b);
    EXPECT_TRUE(a->activeSelf());
    EXPECT_EQ(a->name(), "Thing(Clone)");
    EXPECT_TRUE(a->transform().Find("Child"));
    EXPECT_EQ(Engine::GameObject::Find("Thing"), nullptr) << "the template is not found";
    Engine::Debug::Capture log;
    EXPECT_EQ(Engine::Prefabs::Instantiate("Internal/Prefabs/None"), nullptr);
    EXPECT_TRUE(log.Contains("No prefab at Internal/Prefabs/None"));
}

TEST_F(Widgets, AsynchronousSceneLoads) {
    Engine::SceneManager::RegisterScene("Table", [] { Engine::GameObject::Create("Felt"); });
    auto op = Engine::SceneManager::LoadSceneAsync("Table");
    EXPECT_FALSE(op->isDone);
    Frames(1);
    // Progress stops at 0.9 while the old scene is still active; the switch happens in the
    // following frame. Code waiting for completion should look at isDone.
    EXPECT_EQ(op->progress, 0.9f);
    EXPECT_NE(Engine::SceneManager::ActiveSceneName(), "Table");
    Frames(1);
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Table");
    EXPECT_TRUE(Engine::GameObject::Find("Felt"));

    Engine::Debug::Capture log;
    auto bad = Engine::SceneManager::LoadSceneAsync("Nowhere");
    // An unknown name fails inside the call itself, so the operation comes back already done and
    // the error text is what tells it from a success.
    EXPECT_TRUE(bad->isDone);
    EXPECT_FALSE(bad->error.empty());
}

// A scene whose provider is gone fails cleanly: at once, or at the frame a load under
// way would have made it active; the active scene and its objects stay.
TEST_F(Widgets, UnregisteredScenesFailToLoadAndChangeNothing) {
    Engine::SceneManager::RegisterScene("Table", [] {});
    Engine::SceneManager::RegisterScene("Shop", [] {});
    Engine::SceneManager::LoadScene("Table");
    Engine::GameObject* felt = Engine::GameObject::Create("Felt");
    auto pending = Engine::SceneManager::LoadSceneAsync("Shop");
    // Removed while its load is under way, so the failure can only surface at the frame that would
    // have switched scenes. That is why two frames are run below.
    Engine::SceneManager::UnregisterScene("Shop");
    EXPECT_EQ(Engine::SceneManager::Builder("Shop"), nullptr);
    Engine::Debug::Capture log;
    Frames(2);
    EXPECT_TRUE(pending->isDone);
    EXPECT_NE(pending->error.find("Scene 'Shop' couldn't be loaded"), std::string::npos) << pending->error;
    Engine::SceneManager::LoadScene("Shop");
    // One error comes from the pending load and one from the direct load after it.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 2u);
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Table");
    // Comparing the pointer, not just the name, shows that the object was kept and not built anew.
    EXPECT_EQ(Engine::GameObject::Find("Felt"), felt);
}

TEST_F(Widgets, ScrollViewDragsAndInputEvents) {
    auto* view = Engine::GameObject::Create("Scroll");
    auto* content = Engine::GameObject::Create("Content", &view->transform())->AddComponent<Engine::RectTransform>();
    auto* scroll = view->AddComponent<Engine::ScrollRect>();
    scroll->content = content;
    std::vector<float> xs;
    scroll->onValueChanged.Subscribe([&](Engine::float2 p) { xs.push_back(p.x); });
    using P = Engine::ScrollRect::DragPhase;
    // A drag phase without a begin is ignored: the content stays put and no listener is told.
    Engine::ScrollRect::ExecuteDrag(view, P::Drag, {{0, 0}, {-10, 0}});
    EXPECT_TRUE(xs.empty()) << "no drag without a start";
    Engine::ScrollRect::ExecuteDrag(view, P::Begin, {});
    Engine::ScrollRect::ExecuteDrag(view, P::Drag, {{0, 0}, {-10, 5}});
    Engine::ScrollRect::ExecuteDrag(view, P::Drag, {{0, 0}, {-15, 0}});
    Engine::ScrollRect::ExecuteDrag(view, P::End, {});
    // Each drag adds its movement to the position so far: -10, then -10 - 15 = -25. The vertical 5
    // in the first one leaves the content's y at 0.
    EXPECT_EQ(xs, (std::vector<float>{-10.0f, -25.0f}));
    EXPECT_EQ(content->transform().localPosition().y, 0.0f);

    auto* input = Engine::GameObject::Create("Input")->AddComponent<Engine::InputField>();
    std::vector<std::string> seen;
    input->onEndEdit.Subscribe([&](const std::string& t) { seen.push_back("end:" + t); });
    input->onValueChanged->Subscribe([&](const std::string& t) { seen.push_back("old:" + t); });
    // The event is held by a shared pointer and can be replaced as a whole. Subscribers of the
    // former one are left behind with it, so "old:" never appears.
    input->onValueChanged = std::make_shared<Engine::InputField::TextEvent>();
    input->onValueChanged->Subscribe([&](const std::string& t) { seen.push_back("new:" + t); });
    input->SetText("ab");
    input->EndEdit();
    EXPECT_EQ(seen, (std::vector<std::string>{"new:ab", "end:ab"}));
}

// Keeps a copy of each press, so both the number of presses and their data can be checked after
// the frame.
class PressRecorder : public Engine::Component, public Engine::IPointerDownHandler {
public:
    void OnPointerDown(const Engine::PointerEventData& data) override { presses.push_back(data); }
    std::vector<Engine::PointerEventData> presses;
};

TEST_F(Widgets, APressGoesToTheTopmostRectangleUnderThePointerInItsFrame) {
    auto make = [](const char* name, Engine::float3 at, Engine::float2 size) {
        auto* go = Engine::GameObject::Create(name);
        auto* rect = go->AddComponent<Engine::RectTransform>();
        rect->sizeDelta = size;
        rect->SetAnchoredPosition(at);
        return go->AddComponent<PressRecorder>();
    };
    // Sizes extend evenly around the position: "under" spans 0 to 200 on both axes and "over" 130
    // to 170. A press at 150 lies in both and must reach only "over", the later one; 20 lies in
    // "under" alone, and 500 in neither.
    PressRecorder* under = make("under", {100, 100, 0}, {200, 200});
    PressRecorder* over = make("over", {150, 150, 0}, {40, 40});
    Frames(1);
    Engine::Input::SetMousePosition({150, 150, 0});
    Engine::Input::PressMouseButton(0);
    Frames(1);
    ASSERT_EQ(over->presses.size(), 1u);
    EXPECT_TRUE(under->presses.empty());
    EXPECT_EQ(over->presses[0].frameCount, Engine::Time::frameCount());
    EXPECT_EQ(over->presses[0].pressPosition, (Engine::float2{150, 150}));
    Frames(1);
    EXPECT_EQ(over->presses.size(), 1u) << "a held button presses once";
    Engine::Input::ReleaseMouseButton(0);
    Engine::Input::SetMousePosition({20, 20, 0});
    Engine::Input::PressMouseButton(0);
    Frames(1);
    EXPECT_EQ(under->presses.size(), 1u);
    // Released before each new press, since a button that stays down does not count as pressed
    // again.
    Engine::Input::ReleaseMouseButton(0);
    Engine::Input::SetMousePosition({500, 500, 0});
    Engine::Input::PressMouseButton(0);
    Frames(1);
    // The total stays at the two earlier presses, so this one reached nobody.
    EXPECT_EQ(under->presses.size() + over->presses.size(), 2u) << "nothing under the pointer";
}

TEST_F(Widgets, KeysCountDownInTheirFrame) {
    Engine::Input::PressKey(Engine::KeyCode::Space);
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::KeyCode::Space)) << "counts from the next frame";
    Frames(1);
    EXPECT_TRUE(Engine::Input::GetKeyDown(Engine::KeyCode::Space));
    EXPECT_TRUE(Engine::Input::GetKey(Engine::KeyCode::Space));
    Frames(1);
    EXPECT_FALSE(Engine::Input::GetKeyDown(Engine::KeyCode::Space));
    Engine::Input::ReleaseKey(Engine::KeyCode::Space);
    // Unlike the press, the release shows at once, with no frame run in between.
    EXPECT_FALSE(Engine::Input::GetKey(Engine::KeyCode::Space));
}

TEST_F(Widgets, RectangleEdgesSlidersDropdownsAndLayers) {
    auto* go = Engine::GameObject::Create("pad");
    auto* rect = go->AddComponent<Engine::RectTransform>();
    rect->SetAnchoredPosition({0, -400, 0});
    // These edges are given the wrong way round, minimum above maximum. Their midpoint is still
    // (0, -400), so the position holds, and setting the size afterwards puts the edges in order:
    // -400 - 32.5 = -432.5 and -400 + 32.5 = -367.5.
    rect->SetOffsetMin({32.5f, -367.5f});
    rect->SetOffsetMax({-32.5f, -432.5f});
    rect->sizeDelta = {65, 65};
    EXPECT_EQ(rect->anchoredPosition(), (Engine::float3{0, -400, 0}));
    EXPECT_EQ(rect->offsetMin(), (Engine::float2{-32.5f, -432.5f}));
    EXPECT_EQ(rect->offsetMax(), (Engine::float2{32.5f, -367.5f}));

    auto* slider = go->AddComponent<Engine::Slider>();
    float told = -1;
    slider->onValueChanged.Subscribe([&](float v) { told = v; });
    // Out of range on purpose: the value is clamped to 1, and the listener hears the clamped
    // value, not 1.5.
    slider->SetValue(1.5f);
    EXPECT_EQ(slider->value(), 1.0f);
    EXPECT_EQ(told, 1.0f);

    auto* drop = go->AddComponent<Engine::Dropdown>();
    // With no options yet the caption is an empty string, not an error.
    EXPECT_EQ(drop->captionText(), "");
    drop->AddOptions({{"a"}, {"b"}, {"c"}});
    int chosen = -1;
    drop->onValueChanged.Subscribe([&](int v) { chosen = v; });
    // Clamped to the last of the three options, index 2; the listener and the caption follow that
    // index.
    drop->SetValue(9);
    EXPECT_EQ(drop->value(), 2);
    EXPECT_EQ(chosen, 2);
    EXPECT_EQ(drop->captionText(), "c");

    EXPECT_EQ(Engine::LayerMask::NameToLayer("Water"), 4);
    EXPECT_EQ(Engine::LayerMask::NameToLayer("Nope"), -1);
    go->layer = 4;
    EXPECT_EQ(Engine::GameObject::Instantiate(*go)->layer, 4);
}

TEST_F(Widgets, PathTweensAndCurveEases) {
    // A straight path at constant speed: half the time, half the length.
    Engine::float3 at{};
    Engine::Tweens::Path([&](Engine::float3 p) { at = p; }, {{0, 0, 0}, {1, 0, 0}, {3, 0, 0}}, 1.0f)
        .SetEase(Engine::Ease::Linear);
    Frames(25, 0.02f);
    // Half of the total length 3 is 1.5. A path that gave each segment equal time would be at the
    // middle point, x = 1.
    EXPECT_NEAR(at.x, 1.5f, 1e-4f);
    // 55 frames make 1.1 s, past the duration of 1 s, so the end point must be hit exactly and
    // held.
    Frames(30, 0.02f);
    EXPECT_EQ(at, (Engine::float3{3, 0, 0}));
    // A bent path passes through its middle point.
    std::vector<Engine::float3> seen;
    Engine::Tweens::Path([&](Engine::float3 p) { seen.push_back(p); }, {{0, 0, 0}, {1, 1, 0}, {2, 0, 0}}, 1.0f, 10)
        .SetEase([](float t) { return t; });
    Frames(60, 0.02f);
    // Frames sample the path in steps and may straddle the middle point, hence a tolerance in
    // place of equality.
    bool passed = std::any_of(seen.begin(), seen.end(),
                              [](Engine::float3 p) { return std::abs(p.x - 1) < 0.05f && std::abs(p.y - 1) < 0.01f; });
    EXPECT_TRUE(passed);
    EXPECT_EQ(seen.back(), (Engine::float3{2, 0, 0}));

    // Each key holds time, value, incoming tangent and outgoing tangent. With flat tangents the
    // curve is symmetric, so halfway it is at half of 2. Before the first key and after the last,
    // the end values hold.
    Engine::AnimationCurve curve({{0, 0, 0, 0}, {1, 2, 0, 0}});
    EXPECT_EQ(curve.Evaluate(-1), 0.0f);
    EXPECT_NEAR(curve.Evaluate(0.5f), 1.0f, 1e-6f);
    EXPECT_EQ(curve.Evaluate(3), 2.0f);
    Engine::AnimationCurve sloped({{0, 0, 0, 1}, {1, 1, 1, 0}});
    EXPECT_NEAR(sloped.Evaluate(0.25f), 0.25f, 1e-6f) << "unit tangents on a unit rise: a straight line";
}

} // namespace
