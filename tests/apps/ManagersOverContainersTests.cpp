// The resource managers over packed containers: a pack unload keeps the excluded
// containers, and a clear that keeps the manifests leaves loads working without Init.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Texture2D.h"
#include "resources/IPackHotfixManager.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/loader/AssetResourcesLoaderBridge.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"
#include "tests/apps/PackFixture.h"

namespace {

using Velmo::Resources::AssetsBundleLoaderBridge;

// An empty component, needed because a coroutine is started on a component of a game object.
class Host : public Engine::Component {};

// Answers with fixed names for any pack number. The check and download methods do nothing, so
// their callbacks are never run.
class NamedPack : public Velmo::Resources::IPackHotfixManager {
public:
    void CheckPackFine(int, const std::string&, StateCallback, bool) override {}
    bool CheckPackFineExist(int, const std::string&) override { return false; }
    void StartDownloadFine(int, const std::string&, StateCallback, bool) override {}
    // One name per container packed in SetUp, so the unload is offered all three and has to leave
    // out the excluded ones itself.
    std::vector<std::string> GetPackFileListNames(int) override { return {"shader_common", "pack_ui", "builtin_x"}; }
    int DownloadingPack() const override { return NotDownloading; }
};

class ManagersOverContainers : public PackTest::PackFixture {
protected:
    void SetUp() override {
        PackFixture::SetUp();
        for (const char* s : {"s/Glow.png", "p/Panel.png", "b/Icon.png"})
            PutPng(s);
        VoruPack::PackDescription d;
        d.containers = {Container("shader_common", {"s/Glow.png"}), Container("pack_ui", {"p/Panel.png"}),
                        Container("builtin_x", {"b/Icon.png"})};
        Pack(d);
        // The manager shares the bridge with the fixture, which lets a test ask the bridge
        // directly which containers are cached. Use must precede AssetLoader().Init, so that Init
        // reaches this bridge.
        ResourceLoaderManager::Use(bridge, std::make_shared<Velmo::Resources::AssetResourcesLoaderBridge>());
        ResourceLoaderManager::AssetLoader().Init(nullptr);
    }
    void TearDown() override {
        // The pack manager is installed globally by one of the tests; removing it keeps NamedPack
        // from answering in later ones.
        Velmo::Resources::IPackHotfixManager::Use(nullptr);
        PackFixture::TearDown();
        ResourceLoaderManager::Reset();
    }
    std::shared_ptr<AssetsBundleLoaderBridge> bridge = std::make_shared<AssetsBundleLoaderBridge>();
};

TEST_F(ManagersOverContainers, APackUnloadKeepsTheExcludedContainers) {
    auto& m = ResourceLoaderManager::AssetLoader();
    for (const char* p : {"Assets/s/Glow.png", "Assets/p/Panel.png", "Assets/b/Icon.png"})
        ASSERT_NE(m.LoadOriginalAsset<Engine::Texture2D>(p, true), nullptr) << p;
    // Held as a Ref and not as a raw pointer, because it is tested after the unload: a Ref to a
    // destroyed object reads as false, where a raw pointer would dangle.
    Engine::Ref<Engine::Texture2D> panel = m.LoadOriginalAsset<Engine::Texture2D>("Assets/p/Panel.png", true);
    Velmo::Resources::IPackHotfixManager::Use(std::make_shared<NamedPack>());
    Engine::Debug::Capture log;
    m.UnloadPackAsset(2, true);
    EXPECT_TRUE(bridge->IsCached("shader_common"));
    EXPECT_TRUE(bridge->IsCached("builtin_x"));
    EXPECT_FALSE(bridge->IsCached("pack_ui"));
    EXPECT_FALSE(panel) << "its objects went with it";
    // The count is the number of names the pack listed, not the number unloaded: 3 were listed and
    // just pack_ui went.
    EXPECT_TRUE(log.Contains("UnloadPackAsset: 2 count:3"));
}

TEST_F(ManagersOverContainers, AClearKeepingTheManifestsLeavesLoadsWorkingWithoutInit) {
    auto& m = ResourceLoaderManager::AssetLoader();
    ASSERT_NE(m.LoadOriginalAsset<Engine::Texture2D>("Assets/p/Panel.png", true), nullptr);
    bool done = false;
    // The coroutine reaches done through the lambda's captures, which live in the lambda object
    // and not in the coroutine frame. Both whole and done must therefore outlive the frames run
    // below.
    auto whole = [&]() -> Engine::Routine {
        co_await ResourceLoaderManager::ClearAssetsWithoutManifest();
        done = true;
    };
    Engine::GameObject::Create("host")->AddComponent<Host>()->StartCoroutine(whole());
    // At most 50 frames of 0.02, a total of 1.0, so a clear that never finishes fails the ASSERT
    // below and does not hang the run.
    for (int i = 0; i < 50 && !done; ++i)
        Engine::Runtime::RunFrame(0.02f);
    ASSERT_TRUE(done);
    // Shows that the clear did drop the earlier load, so the load that follows cannot be answered
    // from the map.
    EXPECT_TRUE(m.AssetsMap().empty());
    EXPECT_NE(m.LoadOriginalAsset<Engine::Texture2D>("Assets/p/Panel.png", true), nullptr) << "lists kept";
}

} // namespace
