/*
 * Exercises UI helper components against the real engine runtime: timeline playback, clipping and
 * culling, material values and debug line drawing. The tests build small object trees in code,
 * step frames or raise engine events, then read back what the components left on directors,
 * graphics, materials and the recorded GL calls. The runtime is shared static state, so the
 * fixture resets it around each test. Setup order matters in places: some fields are filled while
 * the object is still inactive, and graphics added late must be collected again by hand.
 */
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Animator.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/render/GL.h"
#include "platform/engine/render/RenderPipelineManager.h"
#include "platform/engine/render/ScriptableRenderContext.h"
#include "platform/engine/spine/SkeletonGraphic.h"
#include "platform/engine/timeline/PlayableDirector.h"
#include "platform/engine/ui/Image.h"
#include "platform/engine/ui/RectTransform.h"
#include "platform/engine/ui/Text.h"
#include "ui/RectClipProxy.h"
#include "ui/ReviewLineRender.h"
#include "ui/SetMatGlowInfo.h"
#include "ui/UITimelinePlayer.h"

namespace {

using Engine::GameObject;
using Engine::Runtime;
using Bytes = std::vector<std::uint8_t>;

// Resets on both sides, so a test neither inherits objects from an earlier one nor leaves its own
// behind when it ends early on a failed ASSERT.
class UITools : public ::testing::Test {
protected:
    void SetUp() override { Runtime::Reset(); }
    void TearDown() override { Runtime::Reset(); }
    // At the default 0.05 s, 30 calls advance 1.5 s, which is enough to run past the 1 s clips
    // that Timeline makes.
    static void Frame(float dt = 0.05f) { Runtime::RunFrame(dt); }
};

// Builds a timeline with one track per name, in the order given, so tracks[i] belongs to the i-th
// name; the binding checks index by that. Each track gets a single clip starting at 0 and lasting
// length seconds. An empty list gives a timeline without clips, enough where only the asset's name
// matters.
std::shared_ptr<Engine::TimelineAsset> Timeline(const std::string& name, std::vector<std::string> tracks,
                                                double length = 1.0) {
    auto t = std::make_shared<Engine::TimelineAsset>();
    t->name = name;
    for (auto& n : tracks) {
        auto track = std::make_shared<Engine::TrackAsset>();
        track->name = n;
        track->clips.push_back({0.0, length, nullptr});
        t->tracks.push_back(track);
    }
    return t;
}

TEST_F(UITools, TimelinePlayerPlaysByNameBindsTracksAndTellsTheStop) {
    auto* go = GameObject::Create("Timeline");
    // Kept inactive while assets is filled, so that the player finds the list complete when
    // activation wakes it.
    go->SetActive(false);
    auto* director = go->AddComponent<Engine::PlayableDirector>();
    director->extrapolationMode = Engine::DirectorWrapMode::None;
    // Starts disabled so the later enabled() check shows that Play itself switches the director
    // on.
    director->SetEnabled(false);
    auto* player = go->AddComponent<UITimelinePlayer>();
    auto intro = Timeline("intro", {"hero", "sound", "shown", "other", "odd", "empty"});
    // The null entry must be skipped when the name map is built: three entries go in, two names
    // come out.
    player->assets = {nullptr, intro, Timeline("outro", {})};
    go->SetActive(true);
    EXPECT_EQ(player->assetsMap().size(), 2u);
    EXPECT_EQ(player->GetDirector(), director) << "the object's own director";

    auto* actor = GameObject::Create("Actor");
    auto* animator = actor->AddComponent<Engine::Animator>();
    auto* audio = actor->AddComponent<Engine::AudioSource>();
    auto* spine = actor->AddComponent<Engine::Spine::SkeletonGraphic>();
    // One row per outcome. The first three types resolve to a component on the actor and
    // GAME_OBJECT to the actor itself. "Light" is a type the player does not support, and the last
    // row has a supported type but a null object; both must end as a null binding.
    const std::vector<std::pair<std::string, UITimelinePlayer::TrackBinding>> table = {
        {"hero", {UITimelinePlayer::ANIMATOR, actor}},
        {"sound", {UITimelinePlayer::AUDIO_SOURCE, actor}},
        {"shown", {UITimelinePlayer::SKELETON_GRAPHIC, actor}},
        {"other", {UITimelinePlayer::GAME_OBJECT, actor}},
        {"odd", {"Light", actor}},
        {"empty", {UITimelinePlayer::GAME_OBJECT, nullptr}},
    };
    // Returns nullopt for a track the table does not list, which is how a lookup says it has no
    // binding.
    auto lookup = [&](const std::string& track) -> std::optional<UITimelinePlayer::TrackBinding> {
        for (const auto& [name, b] : table)
            if (name == track)
                return b;
        return std::nullopt;
    };
    Engine::Debug::Capture log;
    int stops = 0;
    // The two counters, stops here and laterStops below, tell which Play call's function is run at
    // the stop.
    player->Play("intro", lookup, [&] { ++stops; });
    // An unsupported type is logged with its name and playback goes on, as the next checks show.
    EXPECT_TRUE(log.Contains(std::string(UITimelinePlayer::UNSUPPORTED) + "Light"));
    EXPECT_TRUE(director->enabled());
    EXPECT_TRUE(director->isPlaying());
    EXPECT_EQ(director->playableAsset, intro);
    const auto& tracks = intro->tracks;
    EXPECT_EQ(director->GetGenericBinding(tracks[0].get()), animator);
    EXPECT_EQ(director->GetGenericBinding(tracks[1].get()), audio);
    EXPECT_EQ(director->GetGenericBinding(tracks[2].get()), spine);
    EXPECT_EQ(director->GetGenericBinding(tracks[3].get()), actor);
    EXPECT_EQ(director->GetGenericBinding(tracks[4].get()), nullptr);
    EXPECT_EQ(director->GetGenericBinding(tracks[5].get()), nullptr);

    // Played again: one subscription, the newer function.
    int laterStops = 0;
    // Wrap mode None lets the director stop by itself after 1 s, inside the 1.5 s stepped here.
    // The second Play replaces the first function instead of adding to it, so stops stays 0, and
    // laterStops is exactly 1 because the stop event was not subscribed twice.
    player->Play("intro", {}, [&] { ++laterStops; });
    for (int i = 0; i < 30; ++i)
        Frame();
    EXPECT_FALSE(director->isPlaying());
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(laterStops, 1);

    // An unknown name is logged and its stop function is dropped without being called; stops is
    // still 0 at the end of the test.
    player->Play("missing", {}, [&] { ++stops; });
    EXPECT_TRUE(log.Contains(std::string(UITimelinePlayer::NOT_FOUND) + "missing"));
    // Same name, different asset: the map keeps one entry per name and the later one wins.
    player->AddAssets(Timeline("intro", {}));
    EXPECT_NE(player->assetsMap().at("intro"), intro) << "replaced by name";

    // A destroyed player hears no more stops.
    player->Play("intro", {}, [&] { ++stops; });
    // The director outlives the player here. Had the player stayed subscribed, Stop would call
    // into a destroyed component and count a stop.
    Engine::Object::DestroyImmediate(player);
    director->Stop();
    EXPECT_EQ(stops, 0);
}

// A trigger works on the list as it was when the trigger began, so callbacks may clear or extend
// their own list while it runs. Iterating the live list would break here, since "b" empties it
// halfway through.
TEST_F(UITools, NamedCallbackListsRunInOrderAsTheyStoodAtTheTrigger) {
    auto* player = GameObject::Create("Timeline")->AddComponent<UITimelinePlayer>();
    std::vector<std::string> log;
    player->AddSingleCallback(
        "hit", [&] { log.push_back("a"); }, false);
    player->AddSingleCallback(
        "hit",
        [&] {
            log.push_back("b");
            player->ClearSingleCallback("hit");
            player->AddSingleCallback(
                "hit", [&] { log.push_back("late"); }, false);
        },
        false);
    player->AddSingleCallback(
        "hit", [&] { log.push_back("c"); }, false);
    // "b" clears the list and adds "late", yet "c" still runs and "late" does not: the changes
    // apply from the next trigger on.
    player->OnTriggerSingle("hit");
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    log.clear();
    player->OnTriggerSingle("hit");
    // Triggering a name with no callbacks does nothing, so the log holds just "late" from the line
    // before.
    player->OnTriggerSingle("nothing");
    EXPECT_EQ(log, (std::vector<std::string>{"late"}));
    log.clear();
    // Set replaces the whole list where Add appends, so "late" is gone and "only" runs alone.
    player->SetSingleCallback("hit", [&] { log.push_back("only"); });
    player->OnTriggerSingle("hit");
    EXPECT_EQ(log, (std::vector<std::string>{"only"}));
}

// The proxy collects the maskable graphics of its subtree when added, inactive ones included, and
// forwards SetClipRect and Cull to them. The list is a snapshot: objects destroyed later have to
// be passed over, and objects created later are missed until UpdateMaskableList runs.
TEST_F(UITools, ClipProxyIsInvisibleAndPassesCullingAndClippingToTheGraphicsBelow) {
    auto* root = GameObject::Create("Proxy");
    root->AddComponent<Engine::RectTransform>();
    auto* child = GameObject::Create("Label", &root->transform());
    child->AddComponent<Engine::RectTransform>()->sizeDelta = {10.0f, 10.0f};
    auto* text = child->AddComponent<Engine::Text>();
    auto* hidden = GameObject::Create("Hidden", &child->transform());
    hidden->SetActive(false);
    auto* image = hidden->AddComponent<Engine::Image>();
    auto* gone = GameObject::Create("Gone", &root->transform())->AddComponent<Engine::Image>();
    auto* proxy = root->AddComponent<RectClipProxy>();
    EXPECT_EQ(proxy->color().a, 0.0f);
    EXPECT_EQ(proxy->_maskableList.size(), 4u) << "itself, the text, the inactive image, the other image";
    // The collected list still dates from before this destruction, so the SetClipRect and Cull
    // calls below must cope with an entry whose object is gone.
    Engine::Object::DestroyImmediate(gone->gameObject());

    // Covers -200 to -150 on both axes, while the 10 by 10 label lies near the origin, so the two
    // cannot overlap.
    const Engine::Rect clip{-200.0f, -200.0f, 50.0f, 50.0f}; // away from every graphic
    proxy->SetClipRect(clip, true);
    proxy->Cull(clip, true);
    for (Engine::MaskableGraphic* g :
         {static_cast<Engine::MaskableGraphic*>(proxy), static_cast<Engine::MaskableGraphic*>(text),
          static_cast<Engine::MaskableGraphic*>(image)}) {
        EXPECT_TRUE(g->rectClipping());
        EXPECT_EQ(g->clipRect(), clip);
        EXPECT_TRUE(g->culled());
    }
    proxy->Cull({0.0f, 0.0f, 1.0f, 1.0f}, true);
    EXPECT_FALSE(text->culled()) << "overlapping the label";
    // Passing false switches clipping off again, and that reaches the inactive image too.
    proxy->SetClipRect({}, false);
    EXPECT_FALSE(image->rectClipping());

    auto* late = GameObject::Create("Late", &root->transform())->AddComponent<Engine::Image>();
    // With the valid flag false everything collected is culled wherever it lies, so the late image
    // staying visible can only mean it is not in the list.
    proxy->Cull(clip, false);
    EXPECT_FALSE(late->culled()) << "not collected yet";
    proxy->UpdateMaskableList();
    proxy->Cull(clip, false);
    EXPECT_TRUE(late->culled()) << "an invalid rectangle culls";
}

// Checks which rectangle and size reach the material for each shader. The sprite sits at 16,32
// with size 40 by 20 in a 256 by 128 texture, and the image's own rectangle is 80 by 60, so the
// numbers in a result show where they came from.
TEST_F(UITools, GlowShadersGetTheSpritePlaceAndTheAtlasSize) {
    auto* sheet = Engine::Asset::Adopt(std::make_unique<Engine::Texture2D>("sheet", 256, 128, Bytes(256 * 128 * 4)));
    auto* sprite = Engine::Asset::Adopt(
        std::make_unique<Engine::Sprite>("s", sheet, Engine::RectInt{16, 32, 40, 20}, Engine::float2{0.5f, 0.5f}));
    struct Case {
        const char* shader;
        bool withSprite;
        Engine::float4 border;
        float atlasW, atlasH;
    };
    // For GLOW_WITH_MASK a sprite supplies both place and size from the texture, and the atlas
    // size is the texture's. For TILED_PANNER_WITH_MASK the sprite supplies only the offset 16,32,
    // while the size and the atlas values come from the 80 by 60 rectangle. Without a sprite both
    // shaders fall back to offset 0,0 and the rectangle. Another shader leaves the values reading
    // as zero.
    const Case cases[] = {
        {SetMatGlowInfo::GLOW_WITH_MASK, true, {16, 32, 40, 20}, 256, 128},
        {SetMatGlowInfo::GLOW_WITH_MASK, false, {0, 0, 80, 60}, 80, 60},
        {SetMatGlowInfo::TILED_PANNER_WITH_MASK, true, {16, 32, 80, 60}, 80, 60},
        {SetMatGlowInfo::TILED_PANNER_WITH_MASK, false, {0, 0, 80, 60}, 80, 60},
        {"UI/Default", true, {0, 0, 0, 0}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.shader) + (c.withSprite ? " sprite" : ""));
        auto* go = GameObject::Create("Glow");
        go->AddComponent<Engine::RectTransform>()->sizeDelta = {80.0f, 60.0f};
        auto* image = go->AddComponent<Engine::Image>();
        // A fresh material per case, so values written for one shader cannot show up in the next.
        image->material = std::make_shared<Engine::Material>("m");
        image->material->shader = c.shader;
        if (c.withSprite)
            image->spriteAsset = sprite;
        go->AddComponent<SetMatGlowInfo>();
        // The values are read after a frame has run, which gives the component its chance to fill
        // the material.
        Frame();
        const Engine::Material& m = *image->material;
        EXPECT_EQ(m.GetVector("_BorderData"), c.border);
        EXPECT_EQ(m.GetFloat("_AtlasWidth"), c.atlasW);
        EXPECT_EQ(m.GetFloat("_AtlasHeight"), c.atlasH);
    }
    // No image, or an image with the default material: nothing to set, nothing fails.
    GameObject::Create("Plain")->AddComponent<SetMatGlowInfo>();
    auto* bare = GameObject::Create("Bare");
    bare->AddComponent<Engine::Image>();
    bare->AddComponent<SetMatGlowInfo>();
    Frame();
}

// The drawer collects points into tempList until a call with true closes the list and moves it to
// AllPointList. Closed lists are drawn when a camera finishes rendering, provided CanDraw is set.
TEST_F(UITools, DebugLinesAreDrawnInRedAfterEachCameraWhileOn) {
    auto* lines = GameObject::Create("Lines")->AddComponent<ReviewLineRender>();
    Frame();
    lines->AddPointList({0.1f, 0.1f}, false);
    lines->AddPointList({0.2f, 0.3f}, false);
    lines->AddPointList({0.4f, 0.3f}, true);
    lines->AddPointList({0.5f, 0.5f}, true);  // a single point: no segment
    lines->AddPointList({0.9f, 0.9f}, false); // still being built: not drawn
    Engine::ScriptableRenderContext context;
    Engine::RenderPipelineManager::EndCameraRendering(context, nullptr);
    EXPECT_TRUE(Engine::GL::draws().empty()) << "off until the scripts turn it on";

    lines->CanDraw = true;
    Engine::RenderPipelineManager::EndCameraRendering(context, nullptr);
    const auto& draws = Engine::GL::draws();
    // Two closed lists give two draws, the single point included; ASSERT stops the test before
    // draws[0] is read if there are none.
    ASSERT_EQ(draws.size(), 2u);
    const Engine::GLDraw& d = draws[0];
    EXPECT_EQ(d.mode, Engine::GL::LINES);
    EXPECT_TRUE(d.ortho);
    // LINES takes vertices in pairs, so three points become two segments and four vertices: p0 p1,
    // p1 p2. The middle point therefore appears twice, at indices 1 and 2.
    ASSERT_EQ(d.vertices.size(), 4u);
    EXPECT_EQ(d.vertices[1], (Engine::float3{0.2f, 0.3f, 0.0f}));
    EXPECT_EQ(d.vertices[2], (Engine::float3{0.2f, 0.3f, 0.0f}));
    EXPECT_EQ(d.vertices[3], (Engine::float3{0.4f, 0.3f, 0.0f}));
    EXPECT_EQ(d.colors[0], (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(draws[1].vertices.empty());
    ASSERT_NE(d.material, nullptr);
    EXPECT_EQ(d.material, lines->lineMaterial.get());
    EXPECT_EQ(d.material->shader, ReviewLineRender::LINE_SHADER);
    EXPECT_EQ(d.material->GetFloat("_ZWrite"), 0.0f);

    // Clearing also wipes color and depth to red, turns CanDraw off and empties both lists,
    // including the unfinished one holding 0.9,0.9.
    lines->ClearLines();
    ASSERT_EQ(Engine::GL::clears().size(), 1u);
    EXPECT_TRUE(Engine::GL::clears()[0].clearColor && Engine::GL::clears()[0].clearDepth);
    EXPECT_EQ(Engine::GL::clears()[0].backgroundColor, (Engine::Color{1.0f, 0.0f, 0.0f, 1.0f}));
    EXPECT_FALSE(lines->CanDraw);
    EXPECT_TRUE(lines->AllPointList.empty() && lines->tempList.empty());

    // Drops the draws recorded so far; otherwise the final emptiness check would see the earlier
    // ones.
    Engine::GL::ClearRecorded();
    // A closed two-point line with CanDraw on would be drawn at the next event, so an empty result
    // proves that destruction removed the subscription.
    lines->CanDraw = true;
    lines->AddPointList({0.0f, 0.0f}, false);
    lines->AddPointList({1.0f, 1.0f}, true);
    Engine::Object::DestroyImmediate(lines->gameObject());
    Engine::RenderPipelineManager::EndCameraRendering(context, nullptr);
    EXPECT_TRUE(Engine::GL::draws().empty()) << "unsubscribed when destroyed";
}

} // namespace
