/*
 * Checks which assets Engine::Resources::UnloadUnusedAssets releases and which it keeps. Assets
 * are adopted into a shared registry, made reachable (or not) through components, roots,
 * materials, sprites or templates, and aged by running frames before the pass. Weak Ref handles
 * then show the outcome, since they read as none once their asset is gone. The table test resets
 * the runtime between cases so that objects of one case can't keep assets of the next.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/AssetReferences.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/MaterialAsset.h"
#include "platform/engine/Renderer.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/TemplateAsset.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/ui/RawImage.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/engine/PngFixture.h"

namespace {

using Engine::Asset;
using Engine::AssetReferences;
using Engine::Ref;

// Adopt takes ownership and the raw pointer returned is just a handle. One RGBA pixel needs the
// four bytes given.
Engine::Texture2D* MakeTexture(const std::string& name = "t") {
    return Asset::Adopt(std::make_unique<Engine::Texture2D>(name, 1, 1, std::vector<std::uint8_t>(4, 0)));
}
Engine::AudioClip* MakeClip() {
    return Asset::Adopt(std::make_unique<Engine::AudioClip>("c", 1, 8000, std::vector<float>(8, 0.0f)));
}
Engine::MaterialAsset* MakeMaterial(Engine::Texture2D* texture) {
    Engine::Material m("m");
    m.SetTexture("_MainTex", Engine::MaterialTexture{"", "t", texture});
    return Asset::Adopt(std::make_unique<Engine::MaterialAsset>(std::move(m)));
}
Engine::TemplateAsset* MakeTemplate(const std::string& name) {
    auto t = std::make_unique<Engine::TemplateAsset>(name);
    // Refer uses at(0), which throws on an empty list, so a template needs this component first.
    t->root.components.push_back({});
    return Asset::Adopt(std::move(t));
}
void Refer(Engine::TemplateAsset* from, Asset* to) {
    // All links made here use the key "r", so a second call from the same template replaces its
    // target.
    from->root.components.at(0).references["r"].target = to;
}

class AssetRelease : public EngineTest::EngineTest {
protected:
    // Frames enough for what was made so far to be past its first frames.
    static void Settle() { Frames(2); }
};

// Each case makes what it needs; `watched` lists each asset with whether a pass
// keeps it. `late` runs after the frames that settle the assets, just before the pass.
struct Case {
    const char* name;
    std::function<void(std::vector<std::pair<Ref<Asset>, bool>>& watched,
                       std::vector<std::unique_ptr<AssetReferences::Root>>& roots)>
        make;
    // May be empty, in which case the loop skips it. No frame runs between this and the pass.
    std::function<void()> late;
};

TEST_F(AssetRelease, KeepsExactlyWhatLiveComponentsRootsAndAssetsReach) {
    using Watched = std::vector<std::pair<Ref<Asset>, bool>>;
    using Roots = std::vector<std::unique_ptr<AssetReferences::Root>>;
    // The Ref captured here doesn't keep the asset by itself; the Root does, by reporting it
    // during a pass. The asset stays reachable for as long as the Root remains in the vector.
    auto root = [](Roots& roots, Asset* held) {
        roots.push_back(std::make_unique<AssetReferences::Root>(
            [ref = Ref<Asset>(held)](AssetReferences& refs) { refs.Add(ref); }));
    };
    // Lives outside the table because one case sets it in make and destroys the object in late.
    Engine::GameObject* doomed = nullptr;
    const std::vector<Case> cases = {
        {"nothing refers to it", [](Watched& w, Roots&) { w.emplace_back(MakeTexture(), false); }, {}},
        {"an audio source's clip",
         [](Watched& w, Roots&) {
             auto* clip = MakeClip();
             Engine::GameObject::Create("a")->AddComponent<Engine::AudioSource>()->SetClip(clip);
             w.emplace_back(clip, true);
         },
         {}},
        {"a raw image's texture on an inactive object",
         [](Watched& w, Roots&) {
             auto* go = Engine::GameObject::Create("a");
             // Being inactive doesn't stop a component from keeping its assets.
             go->SetActive(false);
             auto* tex = MakeTexture();
             go->AddComponent<Engine::RawImage>()->texture = tex;
             w.emplace_back(tex, true);
         },
         {}},
        {"a renderer's shared material and its texture",
         [](Watched& w, Roots&) {
             auto* tex = MakeTexture();
             auto* mat = MakeMaterial(tex);
             Engine::GameObject::Create("a")->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(mat->material);
             w.emplace_back(mat, true);
             w.emplace_back(tex, true);
         },
         {}},
        {"a renderer's own copy keeps the texture, not the material asset",
         [](Watched& w, Roots&) {
             auto* tex = MakeTexture();
             auto* mat = MakeMaterial(tex);
             auto* r = Engine::GameObject::Create("a")->AddComponent<Engine::MeshRenderer>();
             r->SetSharedMaterial(mat->material);
             // Called for its effect: the renderer gets its own copy of the material. The shared
             // asset is then no longer reached, but the copy still refers to the texture.
             r->material();
             w.emplace_back(mat, false);
             w.emplace_back(tex, true);
         },
         {}},
        {"a root's sprite and the sprite's texture",
         [root](Watched& w, Roots& roots) {
             auto* tex = MakeTexture();
             auto* sprite = Asset::Adopt(
                 std::make_unique<Engine::Sprite>("s", tex, Engine::RectInt{0, 0, 1, 1}, Engine::float2{0.5f, 0.5f}));
             root(roots, sprite);
             w.emplace_back(sprite, true);
             w.emplace_back(tex, true);
         },
         {}},
        {"a root that left keeps nothing",
         [root](Watched& w, Roots& roots) {
             auto* tex = MakeTexture();
             root(roots, tex);
             // Destroying the Root ends its reporting before the pass, so the texture is released.
             roots.clear();
             w.emplace_back(tex, false);
         },
         {}},
        {"an object destroyed in an earlier frame",
         [](Watched& w, Roots&) {
             auto* clip = MakeClip();
             auto* go = Engine::GameObject::Create("a");
             go->AddComponent<Engine::AudioSource>()->SetClip(clip);
             // The frames run by Settle finish the destruction, so the audio source is gone by the
             // time of the pass.
             Engine::Object::Destroy(go);
             w.emplace_back(clip, false);
         },
         {}},
        {"an object being destroyed this frame",
         [&doomed](Watched& w, Roots&) {
             auto* clip = MakeClip();
             doomed = Engine::GameObject::Create("a");
             doomed->AddComponent<Engine::AudioSource>()->SetClip(clip);
             w.emplace_back(clip, false);
         },
         [&doomed] { Engine::Object::Destroy(doomed); }},
        {"a cycle of templates nothing reaches",
         [](Watched& w, Roots&) {
             auto* a = MakeTemplate("a");
             auto* b = MakeTemplate("b");
             // Each template is referred to by the other, so counting references would keep both;
             // reachability from a root or live component releases them.
             Refer(a, b);
             Refer(b, a);
             w.emplace_back(a, false);
             w.emplace_back(b, false);
         },
         {}},
        {"a cycle of templates a root reaches",
         [root](Watched& w, Roots& roots) {
             auto* a = MakeTemplate("a");
             auto* b = MakeTemplate("b");
             auto* tex = MakeTexture();
             Refer(a, b);
             Refer(b, a);
             // Stored under "t" beside the "r" link. From the root the pass goes b, a and back to
             // b, so it has to stop at assets already visited.
             b->root.components.at(0).references["t"].target = tex;
             root(roots, b);
             w.emplace_back(a, true);
             w.emplace_back(b, true);
             w.emplace_back(tex, true);
         },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the objects and assets of the previous case before this one makes its own.
        Engine::Runtime::Reset();
        Watched watched;
        Roots roots;
        c.make(watched, roots);
        Settle();
        if (c.late)
            c.late();
        // Made after the frames and with no root, so its age is the only thing that protects it.
        Ref<Asset> young = MakeTexture("young");
        Engine::Resources::UnloadUnusedAssets();
        for (std::size_t i = 0; i < watched.size(); ++i)
            EXPECT_EQ(static_cast<bool>(watched[i].first), watched[i].second) << "asset " << i;
        EXPECT_TRUE(young) << "a texture made this frame may still be on its way to its caller";
        roots.clear();
    }
}

TEST_F(AssetRelease, ReleasedLoadsLoadAgainAndTheAsyncPassCompletesNextFrame) {
    // The leading :: is needed because inside this fixture EngineTest names the inherited class,
    // which hides the namespace.
    const auto png = ::EngineTest::PngBytes(2, 2);
    ::EngineTest::PutFile(temp.path() / "content", "ui/bg.png", std::string(png.begin(), png.end()));
    Ref<Engine::Texture2D> first = Engine::Resources::Load<Engine::Texture2D>("ui/bg");
    ASSERT_TRUE(first);
    // Without these frames the texture would count as new and survive the pass.
    Settle();

    const int calls = Engine::Resources::UnloadUnusedAssetsCount();
    Engine::Task<> pass = Engine::Resources::UnloadUnusedAssetsAsync();
    EXPECT_FALSE(pass.IsCompleted());
    // The release is done before the call returns; just the task's completion waits for the next
    // frame.
    EXPECT_FALSE(first);
    EXPECT_EQ(Engine::Resources::UnloadUnusedAssetsCount(), calls + 1);
    Frames(1);
    EXPECT_TRUE(pass.IsCompleted());

    Engine::Texture2D* again = Engine::Resources::Load<Engine::Texture2D>("ui/bg");
    ASSERT_NE(again, nullptr);
    // A different id proves that the texture was loaded anew, even if it landed at the old
    // address.
    EXPECT_NE(again->GetInstanceID(), first.InstanceID());
    EXPECT_EQ(again->width(), 2);
}

} // namespace
