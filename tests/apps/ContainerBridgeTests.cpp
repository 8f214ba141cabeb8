/*
 * Packs small images into containers on disk, then drives AssetsBundleLoaderBridge over them and
 * checks what opens, in which order, and what is reported. The base fixture writes the content and
 * collects load errors through a static handler; a test calls InitBridge before it uses the shared
 * bridge, since SetUp only packs. Tests then damage files, edit list rows or unload containers,
 * and look at the results, the open order and the collected reports. The derived fixture packs
 * again with scene containers, to follow scenes being registered on opening and released on
 * unloading.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/CancellationTokenSource.h"
#include "platform/engine/Debug.h"
#include "platform/engine/Files.h"
#include "platform/engine/SceneManager.h"
#include "platform/engine/Texture2D.h"
#include "resources/CsvFileListUtil.h"
#include "resources/PackManifestUtil.h"
#include "resources/loader/AssetLoadError.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"
#include "tests/apps/PackFixture.h"

namespace {

using Velmo::AssetBuilder::CsvFileListUtil;
using Velmo::Resources::AssetLoadError;
using Velmo::Resources::AssetsBundleLoaderBridge;
using Names = std::vector<std::string>;
using Reports = std::vector<std::pair<std::string, std::string>>;

// A packed content: a → b, a → c, b → c; "locked" enciphered with slot 3.
class ContainerBridge : public PackTest::PackFixture {
protected:
    // Leaves the bridge uninitialised on purpose of order: a derived fixture can pack again after
    // this runs, and InitBridge then reads the lists of the later pack.
    void SetUp() override {
        PackFixture::SetUp();
        for (const char* s : {"a/Panel.png", "b/Button.png", "c/Font.png", "l/Secret.png"})
            PutPng(s);
        VoruPack::PackDescription d;
        d.containers = {Container("a", {"a/Panel.png"}, {"b", "c"}), Container("b", {"b/Button.png"}, {"c"}),
                        Container("c", {"c/Font.png"}), Container("locked", {"l/Secret.png"}, {}, 3)};
        packed = Pack(d);
        AssetLoadError::OnAssetLoadError = [this](const std::string& b, const std::string& e) {
            reports.emplace_back(b, e);
        };
    }
    void TearDown() override {
        // The handler is static and captures this fixture, so it has to go before the fixture
        // does; a later load error would otherwise write into a destroyed reports vector.
        AssetLoadError::OnAssetLoadError = nullptr;
        PackFixture::TearDown();
    }
    // Turns the optional keys into plain texts, an absent key becoming an empty string. The
    // positions are kept, so slot 3 in a file-list row still finds keys[3]. Calling it again,
    // after changing a key or after an unload of everything, sets the bridge up anew.
    void InitBridge() {
        std::vector<std::string> keyTexts(keys.size());
        for (std::size_t i = 0; i < keys.size(); ++i)
            keyTexts[i] = keys[i].value_or("");
        bridge.Init(nullptr, &keyTexts);
    }
    // Rewrites one row of the file list on disk and reads the lists again.
    void EditRow(const std::string& id, const std::function<void(Velmo::AssetBuilder::CsvFileListInfo&)>& edit) {
        // Works on a copy of the saved list, so `packed` stays as it was. The id must have a row,
        // because the result of Find is dereferenced unchecked.
        auto list = *CsvFileListUtil::LoadDicAtPath(Dest() / "FileList.csv");
        edit(**list.Find(id));
        CsvFileListUtil::Save(list, Dest() / "FileList.csv");
        bridge.LoadFileLists(false, {});
    }
    // Takes the name from the first pack's result, not from the disk, so it still gives the real
    // file after EditRow has changed the row's BundleName.
    std::filesystem::path FileOf(const std::string& id) { return Dest() / (*packed.fileList.Find(id))->BundleName; }

    VoruPack::PackResult packed;
    AssetsBundleLoaderBridge bridge;
    // Container name and error text of each load error, in the order they came.
    Reports reports;
};

TEST_F(ContainerBridge, NamesBufferSizesAndTheFallbackContainerName) {
    // The folder is dropped and the rest lowered in case; the .asset ending goes, whatever its
    // case, but .luabundle stays part of the name. A path ending in a slash leaves an empty name.
    EXPECT_EQ(AssetsBundleLoaderBridge::GetABName("ui/Panel.ASSET"), "panel");
    EXPECT_EQ(AssetsBundleLoaderBridge::GetABName("lua/Main.luabundle"), "main.luabundle");
    EXPECT_EQ(AssetsBundleLoaderBridge::GetABName("ui/"), "");
    // Small sizes get the 8192 minimum. The limit is inclusive: exactly 8192 stays there, and half
    // a byte more moves up to 16384.
    EXPECT_EQ(AssetsBundleLoaderBridge::GetBundleBufferSize(100.0f), 8192u);
    EXPECT_EQ(AssetsBundleLoaderBridge::GetBundleBufferSize(8192.0f), 8192u);
    EXPECT_EQ(AssetsBundleLoaderBridge::GetBundleBufferSize(8192.5f), 16384u);
    InitBridge();
    // "font" is an asset, found in container c; the next two names match no asset and come back
    // unchanged.
    EXPECT_EQ(bridge.GetBundleName("font"), "c");
    EXPECT_EQ(bridge.GetBundleName("locked"), "locked") << "a container named by its own name";
    EXPECT_EQ(bridge.GetBundleName("nowhere"), "nowhere");
    EXPECT_TRUE(bridge.CheckAssetExist("x/Font.png"));
    EXPECT_FALSE(bridge.CheckAssetExist("x/Nowhere.png")) << "only a file-list row makes an asset exist";
}

TEST_F(ContainerBridge, SynchronousLoadsOpenDependenciesFirstOnceEach) {
    InitBridge();
    auto* panel = dynamic_cast<Engine::Texture2D*>(bridge.LoadAsset("Assets/UI/Panel.png"));
    ASSERT_NE(panel, nullptr);
    // a needs b and c, and b needs c, so c comes first. It is listed once although two containers
    // ask for it.
    EXPECT_EQ(bridge.OpenOrder(), (Names{"c", "b", "a"}));
    EXPECT_EQ(bridge.LoadAsset("b/Button.png"), bridge.LoadAsset("anything/button"));
    EXPECT_EQ(bridge.OpenOrder().size(), 3u) << "cached";
    // The enciphered one is deciphered with its slot's key.
    EXPECT_NE(bridge.LoadAsset("l/Secret.png"), nullptr);
    EXPECT_EQ(bridge.LoadAllAssets("c/Font").size(), 1u);
    EXPECT_TRUE(reports.empty());

    // The Ref notices that its object was destroyed, which the raw panel pointer cannot show.
    // Unloading with true takes the loaded texture along, and "A" finds container a despite the
    // case.
    Engine::Ref<Engine::Texture2D> ref = panel;
    bridge.UnloadAssetBundle("A", true);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(bridge.IsCached("a"));
}

TEST_F(ContainerBridge, DamagedInputsAreReportedAndGiveNone) {
    InitBridge();
    const std::string plainFile = FileOf("c").string();
    struct Case {
        const char* what;
        std::string id;
        std::function<void()> damage;
        const char* reason;
    };
    const auto truncate = [this](const std::string& id) {
        std::filesystem::resize_file(FileOf(id), std::filesystem::file_size(FileOf(id)) / 2);
    };
    // XOR with a non-zero mask is certain to change the byte. The second seek is needed twice
    // over: the read moved the position on by one, and a file stream must be repositioned between
    // reading and writing.
    const auto flip = [this](const std::string& id) {
        std::fstream f(FileOf(id), std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(200);
        char c = 0;
        f.read(&c, 1);
        f.seekp(200);
        c = static_cast<char>(c ^ 0x5a);
        f.write(&c, 1);
    };
    // The cases run in this order on one fixture and their damage adds up: b and c stay broken and
    // slot 3 keeps the wrong key for the rest of the test. Slot 16 lies outside the table while
    // slot 7 is inside it but has no key, hence two different reasons. The edits of a's row leave
    // its file intact, which the built-in check below relies on.
    const Case cases[] = {
        {"truncated", "b", [&] { truncate("b"); }, "null bundle"},
        {"flipped byte", "c", [&] { flip("c"); }, "null bundle"},
        {"wrong key", "locked",
         [&] {
             keys[3] = "another-key";
             InitBridge();
         },
         "null bundle"},
        {"key slot past the table", "locked", [&] { EditRow("locked", [](auto& r) { r.EncryptKeyType = 16; }); },
         "outside the key table"},
        {"empty key slot", "locked", [&] { EditRow("locked", [](auto& r) { r.EncryptKeyType = 7; }); }, "is empty"},
        {"climbing file name", "a", [&] { EditRow("a", [](auto& r) { r.BundleName = "../x"; }); }, "refused"},
        {"absolute file name", "a", [&] { EditRow("a", [](auto& r) { r.BundleName = "/etc/passwd"; }); }, "refused"},
        {"no row", "nowhere", [] {}, "no file-list row"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.damage();
        // Cleared after the damage, so that the single expected report can come only from the
        // GetAssetBundle call.
        reports.clear();
        EXPECT_EQ(bridge.GetAssetBundle(c.id), nullptr);
        ASSERT_EQ(reports.size(), 1u);
        EXPECT_EQ(reports[0].first, c.id);
        EXPECT_NE(reports[0].second.find(c.reason), std::string::npos) << reports[0].second;
        EXPECT_FALSE(bridge.IsCached(c.id)) << "a failed container is tried again next time";
    }

    // A built-in row with a key slot is read from the built-in folder, never deciphered.
    std::filesystem::create_directories(Velmo::Resources::PathConst::SourceOSPath());
    const auto builtIn = std::filesystem::path(Velmo::Resources::PathConst::SourceOSPath()) / "c_builtin";
    PutPng("again/Font.png");
    std::filesystem::copy_file(FileOf("a"), builtIn); // "a" is intact
    // Overwrites the refused file name left by the last edit of this row. Location 0 selects the
    // built-in folder. The copied file is plain, so deciphering it with slot 3 would spoil it and
    // the load would fail.
    EditRow("a", [&](auto& r) {
        r.BundleName = "c_builtin";
        r.Location = 0;
        r.EncryptKeyType = 3;
    });
    reports.clear();
    // b and c, on which a depends, are still damaged, yet no report is expected: this call
    // concerns the one container, whereas LoadAsset also opens the dependencies.
    EXPECT_NE(bridge.GetAssetBundle("a"), nullptr);
    EXPECT_TRUE(reports.empty());
    (void)plainFile;
}

TEST_F(ContainerBridge, ConcurrentAsynchronousLoadsShareOneOpen) {
    InitBridge();
    // Both requests start before a frame has passed, so the second meets the first still pending
    // and has to join it.
    auto first = bridge.GetAssetBundleAsync("c", {});
    auto second = bridge.GetAssetBundleAsync("c", {});
    reports.clear();
    EXPECT_EQ(bridge.GetAssetBundle("c"), nullptr) << "pending: none at once";
    EXPECT_TRUE(reports.empty()) << "and nothing reported";
    FramesUntilDone(first);
    FramesUntilDone(second);
    ASSERT_NE(first.Result(), nullptr);
    EXPECT_EQ(first.Result(), second.Result());
    EXPECT_EQ(bridge.OpenOrder(), (Names{"c"}));

    auto panel = bridge.AsyncLoadAsset("ui/Panel.png", {});
    FramesUntilDone(panel);
    EXPECT_NE(panel.Result(), nullptr);
    // c was already open, so the load adds just b and then a to the order.
    EXPECT_EQ(bridge.OpenOrder(), (Names{"c", "b", "a"}));

    auto batch = bridge.AsyncLoadAssets({"x/Font", "x/Button", "x/Panel"}, {});
    FramesUntilDone(batch);
    ASSERT_TRUE(batch.Result());
    EXPECT_EQ(batch.Result()->size(), 3u);
    // Results keep the order of the request: index 1 is x/Button, the texture from container b.
    EXPECT_EQ((*batch.Result())[1], bridge.LoadAsset("b/Button"));
    auto noName = bridge.AsyncLoadAssets({"x/Font", "ui/"}, {});
    FramesUntilDone(noName);
    EXPECT_FALSE(noName.Result()) << "an empty container name gives no array";

    auto all = bridge.AsyncLoadAllAssets("l/Secret.png", {});
    FramesUntilDone(all);
    EXPECT_EQ(all.Result().size(), 1u);

    // A failed asynchronous open is reported (the synchronous retry would see the
    // pending load and say nothing).
    std::filesystem::resize_file(FileOf("b"), 10);
    // A cached b would be handed back without reading the shortened file, so it has to leave the
    // cache first.
    bridge.UnloadAssetBundle("b", false);
    reports.clear();
    auto broken = bridge.GetAssetBundleAsync("b", {});
    FramesUntilDone(broken);
    EXPECT_EQ(broken.Result(), nullptr);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].second.find("null bundle"), std::string::npos);

    // Cancelled: quietly none.
    Engine::CancellationTokenSource cancel;
    // With c out of the cache the load has real work pending, and the cancel arrives before a
    // frame could finish it.
    bridge.UnloadAssetBundle("c", false);
    reports.clear();
    auto cancelled = bridge.AsyncLoadAsset("c/Font", cancel.Token());
    cancel.Cancel();
    FramesUntilDone(cancelled);
    EXPECT_EQ(cancelled.Result(), nullptr);
    EXPECT_TRUE(reports.empty());
}

TEST_F(ContainerBridge, PacksAddRowsAndUnloadingAllForgetsTheLists) {
    InitBridge();
    // A pack packed apart, added by its lists.
    PutPng("p/Gem.png");
    VoruPack::PackDescription pack;
    pack.containers = {Container("gems", {"p/Gem.png"}, {})};
    const auto packDir = Dest() / "pack";
    // This local result hides the fixture's member of the same name, so FileOf would look in the
    // base pack's list and not find "gems".
    const auto packed = VoruPack::Packer::Pack(pack, source, packDir, keys);
    const std::string file = (*packed.fileList.Find("gems"))->BundleName;
    std::filesystem::copy_file(packDir / file, Dest() / file);
    EXPECT_FALSE(bridge.CheckAssetExist("x/Gem"));
    // The pack's lists are handed over in memory; just its container file is copied next to the
    // base ones, and FileList.csv on disk remains the base list.
    const std::any files[] = {packed.fileList, packed.manifest};
    // With true the rows are added to those already read, which is why x/Panel still exists
    // afterwards.
    bridge.LoadFileLists(true, files);
    EXPECT_TRUE(bridge.CheckAssetExist("x/Gem"));
    EXPECT_NE(bridge.LoadAsset("x/Gem"), nullptr);
    EXPECT_TRUE(bridge.CheckAssetExist("x/Panel"));

    auto unload = bridge.AsyncUnloadAllAssets(Velmo::Resources::UnloadType::All, {});
    Frames(2);
    EXPECT_TRUE(unload.IsCompletedSuccessfully());
    EXPECT_FALSE(bridge.CheckAssetExist("x/Panel"));
    reports.clear();
    EXPECT_EQ(bridge.LoadAsset("x/Panel"), nullptr);
    EXPECT_FALSE(reports.empty()) << "a load error until Init";
    // Reads the base lists from disk again, which brings x/Panel back.
    InitBridge();
    EXPECT_NE(bridge.LoadAsset("x/Panel"), nullptr);

    // A missing base list stops Init.
    std::filesystem::remove(Dest() / "FileList.csv");
    EXPECT_THROW(InitBridge(), std::runtime_error);
}

// A scene container: its scenes are found through the manifest and become loadable; a
// scene built by code keeps its builder.
class SceneContainers : public ContainerBridge {
protected:
    void SetUp() override {
        ContainerBridge::SetUp();
        PutPng("s/Sky.png");
        VoruPack::PackDescription d;
        auto scene = Container("scene_lobby", {"s/Sky.png"});
        // "Coded" is listed here and also registered by the tests themselves, to show that opening
        // the container does not replace a builder made by code.
        scene.scenes = {"Lobby", "Coded"};
        auto again = Container("scene_again", {});
        again.scenes = {"Lobby"};
        d.containers = {again, scene}; // the manifest names the later for "lobby"
        Pack(d);
    }
};

TEST_F(SceneContainers, LoadingASceneRegistersTheContainersScenes) {
    int built = 0;
    Engine::SceneManager::RegisterScene("Coded", [&] { ++built; });
    ASSERT_FALSE(Engine::SceneManager::IsRegistered("Lobby"));
    InitBridge();
    EXPECT_EQ(bridge.GetBundleName("lobby"), "scene_lobby");
    bridge.LoadSceneAsset("Assets/Scenes/Lobby.unity");
    EXPECT_EQ(bridge.OpenOrder(), Names{"scene_lobby"});
    EXPECT_TRUE(Engine::SceneManager::IsRegistered("Lobby"));
    Engine::SceneManager::LoadScene("Lobby");
    EXPECT_EQ(Engine::SceneManager::ActiveSceneName(), "Lobby");
    Engine::SceneManager::LoadScene("Coded");
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(reports.empty());
}

// A container's scenes go with the last open container that provides them, whichever
// way it leaves; a scene built by code stays.
TEST_F(SceneContainers, UnloadingTheLastProviderForgetsItsScenes) {
    int built = 0;
    Engine::SceneManager::RegisterScene("Coded", [&] { ++built; });
    InitBridge();
    // Both containers provide "Lobby", so the scene has two providers and must outlive the first
    // unload. One is unloaded with true and the other with false, as the scene's release must not
    // depend on that flag.
    bridge.GetAssetBundle("scene_lobby");
    bridge.GetAssetBundle("scene_again");
    bridge.UnloadAssetBundle("scene_lobby", true);
    EXPECT_TRUE(Engine::SceneManager::IsRegistered("Lobby")) << "scene_again still provides it";
    bridge.UnloadAssetBundle("scene_again", false);
    EXPECT_FALSE(Engine::SceneManager::IsRegistered("Lobby"));
    Engine::Debug::Capture log;
    EXPECT_FALSE(Engine::SceneManager::LoadSceneAsync("Lobby")->error.empty());
    Engine::SceneManager::LoadScene("Coded");
    EXPECT_EQ(built, 1) << "the code's builder is kept";

    // Unloading everything, and the end of a bridge, release them too.
    bridge.GetAssetBundle("scene_lobby");
    ASSERT_TRUE(Engine::SceneManager::IsRegistered("Lobby"));
    bridge.ClearBundles();
    EXPECT_FALSE(Engine::SceneManager::IsRegistered("Lobby"));
    {
        // A second bridge with its own cache, set up without a key table. Leaving the block
        // destroys it with scene_again still open, and that alone must release "Lobby".
        AssetsBundleLoaderBridge other;
        other.Init(nullptr, nullptr);
        other.GetAssetBundle("scene_again");
        ASSERT_TRUE(Engine::SceneManager::IsRegistered("Lobby"));
    }
    EXPECT_FALSE(Engine::SceneManager::IsRegistered("Lobby"));
    EXPECT_TRUE(Engine::SceneManager::IsRegistered("Coded"));
    EXPECT_TRUE(reports.empty());
}

} // namespace
