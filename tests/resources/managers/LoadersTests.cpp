// The registry's clears, the typed loader's switches and scene utilities, the game's
// facade and the atlas cache, over two recording back ends installed in the registry.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"
#include "resources/Atlas.h"
#include "resources/Csv/CsvLoader.h"
#include "resources/CsvAtlas.h"
#include "resources/CsvScriptable/CsvScriptableLoader.h"
#include "resources/DeviceLevelAssetsLoader.h"
#include "resources/IPackHotfixManager.h"
#include "resources/PackResLoader.h"
#include "resources/ResourceLoader.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/ResourcesManager.h"
#include "resources/loader/AssetResourcesLoaderBridge.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"
#include "tests/resources/CsvScriptable/AssetBuilder.h"
#include "tests/resources/managers/ManagerTestSupport.h"

using Velmo::Resources::Atlas;
using Velmo::Resources::CsvAtlas;
using Velmo::Resources::PackResLoader;
using Velmo::Resources::ResourceLoader;
using Velmo::Resources::UnloadType;
using namespace ResourcesTest;

namespace {

// Fixture for tests that also touch the atlas cache and the table stores. These are static and
// outlive a test, so they are emptied here, or rows and sprites of one test would show up in the
// next. The clears run before the base TearDown, in the reverse order of the set-up.
// UseCsvScriptable is put back in SetUp only, so a test may leave it on.
class Loaders : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        Atlas::ClearAllAtlas();
        Atlas::UseCsvScriptable = false;
    }
    void TearDown() override {
        Atlas::ClearAllAtlas();
        Velmo::Csv::CsvLoader<int>::Clear();
        Velmo::CsvScriptable::CsvScriptableLoader::Clear();
        RegistryTest::TearDown();
    }
    // The calls each back end got, without the container checks of the facade.
    static std::vector<std::string> Loads(const RecordingBridge& b) {
        std::vector<std::string> out;
        // rfind with position 0 can match only at the start, which makes it a prefix test:
        // "CheckAssetExist Assets/x" is dropped, "LoadAsset a" is kept, and the order stays as
        // recorded.
        for (const auto& c : b.calls)
            if (c.rfind("CheckAssetExist", 0) != 0)
                out.push_back(c);
        return out;
    }
    // Empties the logs only; the served objects, the hold flag and the held answers stay as they
    // are.
    void ClearCalls() {
        containers->calls.clear();
        builtIn->calls.clear();
    }
};

// Covers the clear that returns at once and the two routine forms that are awaited. All three must
// leave the pack queue empty at their end and log one start and one end message.
TEST_F(Loaders, TheRegistryClearsBothManagersInTurnThenThePackQueue) {
    auto* loader = Engine::GameObject::Create("pack")->AddComponent<PackResLoader>();
    // The queued request is a probe: while it is still in the queue, the sequence has not reached
    // its last step.
    PackResLoader::TryEnqueue(loader, [](int) {});
    ASSERT_EQ(PackResLoader::RequestQueue().size(), 1u);
    containers->objects["a"] = MakeTexture("a");
    ResourceLoaderManager::AssetLoader().LoadOriginalAsset<Engine::Texture2D>("a", true);

    // Holding the containers' answer stops the sequence midway, so the state between the two
    // messages can be checked: the asset map is already empty, while the end message and the
    // emptying of the queue are still to come.
    containers->holdAsync = true;
    Engine::Debug::Capture log;
    ResourceLoaderManager::ClearAllAsset();
    EXPECT_TRUE(ResourceLoaderManager::AssetLoader().AssetsMap().empty());
    EXPECT_FALSE(log.Contains("[ResLoader] end all clear")) << "returns before the back ends are done";
    EXPECT_EQ(PackResLoader::RequestQueue().size(), 1u);
    // Only the containers hold answers here; the built-in back end keeps holdAsync off and so
    // completes without a release.
    containers->ReleaseAll();
    ASSERT_TRUE(FramesUntil([&] { return log.Contains("[ResLoader] end all clear"); }));
    EXPECT_TRUE(PackResLoader::RequestQueue().empty());
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"[ResLoader] clear all start", "[ResLoader] end all clear"}));
    // The trailing number is the UnloadType cast to int by the recording back end, so a reordered
    // enum would change these strings.
    EXPECT_EQ(Loads(*containers), (std::vector<std::string>{"LoadAsset a", "AsyncUnloadAllAssets 2"}));
    EXPECT_EQ(Loads(*builtIn), (std::vector<std::string>{"AsyncUnloadAllAssets 2"}));

    // The routine forms: their messages, both managers' frames, the types passed.
    struct Case {
        std::function<Engine::Routine()> run;
        std::string start, end, type;
    };
    const std::vector<Case> cases = {
        {[] { return ResourceLoaderManager::IEClearAllAsset(); }, "[ResLoader] clear all start",
         "[ResLoader] clear all end", "IEUnloadAllAssets 2"},
        {[] { return ResourceLoaderManager::ClearAssetsWithoutManifest(); }, "[ResLoader] clear without manifest start",
         "[ResLoader] clear without manifest end", "IEUnloadAllAssets 1"}};
    // The clear before has emptied the pack queue, so each case puts a request in again; otherwise
    // the last check of the loop would hold without any work done.
    for (const auto& c : cases) {
        ClearCalls();
        log.Clear();
        PackResLoader::TryEnqueue(loader, [](int) {});
        bool done = false;
        int frames = 0;
        // The lambda has to stay a named local: a coroutine reaches the captures through the
        // closure object, and a temporary one would be gone at the first resume.
        auto whole = [&]() -> Engine::Routine {
            co_await c.run();
            done = true;
        };
        MakeHost()->StartCoroutine(whole());
        // The cap of 20 frames turns a sequence that never ends into a failed expectation instead
        // of an endless loop.
        while (!done && frames < 20) {
            Engine::Runtime::RunFrame(0.02f);
            ++frames;
        }
        EXPECT_TRUE(done);
        // unloadFrames is 1 by default, so each manager takes 1 + 1 frames and the two together 4.
        // It is a lower bound, and more frames pass as well.
        EXPECT_GE(frames, 4) << "one frame of each back end and one after each";
        EXPECT_EQ(log.Messages(), (std::vector<std::string>{c.start, c.end}));
        EXPECT_EQ(Loads(*containers), (std::vector<std::string>{c.type}));
        EXPECT_EQ(Loads(*builtIn), (std::vector<std::string>{c.type}));
        EXPECT_TRUE(PackResLoader::RequestQueue().empty());
    }
}

// A clear already in flight on the container manager makes the sequence's own clear of that
// manager be refused with a log message. The sequence must still go on to the built-in manager and
// log its end.
TEST_F(Loaders, ARefusedClearDoesNotStopTheSequence) {
    containers->holdAsync = true;
    // The back end holds this unload, so the manager counts as busy for the whole sequence that
    // follows.
    auto running = ResourceLoaderManager::AssetLoader().ClearAllAsset(UnloadType::All);
    // An asset in the built-in manager gives the second step something to remove; an empty map at
    // the end then shows that the step ran.
    builtIn->objects["b"] = MakeTexture("b");
    ResourceLoaderManager::ResourceLoader().LoadOriginalAsset<Engine::Texture2D>("b", true);
    Engine::Debug::Capture log;
    bool done = false;
    auto whole = [&]() -> Engine::Routine {
        co_await ResourceLoaderManager::ClearAssetsWithoutManifest();
        done = true;
    };
    MakeHost()->StartCoroutine(whole());
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    EXPECT_TRUE(log.Contains("已经在卸载过程中了！该方法不允许同时多个调用！"));
    EXPECT_TRUE(log.Contains("[ResLoader] clear without manifest end"));
    EXPECT_TRUE(ResourceLoaderManager::ResourceLoader().AssetsMap().empty());
    // The first clear is let go and waited for, so that no task is left pending when the fixture
    // is torn down.
    containers->ReleaseAll();
    ASSERT_TRUE(FramesUntil([&] { return running.IsCompleted(); }));
}

// Runs each typed load with its switch off and then on. Off must reach the containers and on the
// built-in back end, with exactly one call there and none on the other side. Nothing is served
// under "p", so the loads find no object; only the back end asked counts.
TEST_F(Loaders, EachSwitchPicksTheManagerOfItsKind) {
    struct Case {
        const char* kind;
        bool* sw;
        // No frame runs between the load and the checks, so the asynchronous rows rely on the back
        // end being called before the first suspension. Their tasks are let go with Forget, as the
        // result is of no interest.
        std::function<void()> load;
        std::string call;
    };
    const std::vector<Case> cases = {
        {"clip", &ResourceLoader::AudioClipUseResourcesLoader, [] { ResourceLoader::LoadAudioClip("p", true); },
         "LoadAsset p"},
        {"clip async", &ResourceLoader::AudioClipUseResourcesLoader,
         [] { ResourceLoader::LoadAudioClipAsync("p", false).Forget(); }, "AsyncLoadAsset p"},
        {"sprite", &ResourceLoader::SpriteUseResourcesLoader, [] { ResourceLoader::GetUISprite("p", "s", false); },
         "LoadAllAssets p"},
        {"sprite async", &ResourceLoader::SpriteUseResourcesLoader,
         [] { ResourceLoader::GetUISpriteAsync("p", "s", false).Forget(); }, "AsyncLoadAllAssets p"},
        {"texture", &ResourceLoader::TextureUseResourcesLoader, [] { ResourceLoader::GetUITexture("p", false); },
         "LoadAsset p"},
        {"texture async", &ResourceLoader::TextureUseResourcesLoader,
         [] { ResourceLoader::GetUITextureAsync("p", false).Forget(); }, "AsyncLoadAsset p"},
        {"prefab", &ResourceLoader::PrefabUseResourcesLoader, [] { ResourceLoader::LoadPrefab("p", false); },
         "LoadAsset p"},
        {"prefab async", &ResourceLoader::PrefabUseResourcesLoader,
         [] { ResourceLoader::LoadPrefabAsync("p", false).Forget(); }, "AsyncLoadAsset p"},
        {"object", &ResourceLoader::ObjectUseResourcesLoader, [] { ResourceLoader::LoadObjectPrefab("p", false); },
         "LoadAsset p"},
        {"object async", &ResourceLoader::ObjectUseResourcesLoader,
         [] { ResourceLoader::LoadObjectPrefabAsync("p", false).Forget(); }, "AsyncLoadAsset p"},
        {"game object", &ResourceLoader::GameObjectUseResourcesLoader,
         [] { ResourceLoader::LoadGameObject("p", false); }, "LoadAsset p"},
        {"animation clip", &ResourceLoader::AnimationClipUseResourcesLoader,
         [] { ResourceLoader::LoadAnimationClip("p", false); }, "LoadAsset p"},
        {"animation clip async", &ResourceLoader::AnimationClipUseResourcesLoader,
         [] { ResourceLoader::LoadAnimationClipAsync("p", false).Forget(); }, "AsyncLoadAsset p"},
        {"material", &ResourceLoader::MaterialUseResourcesLoader, [] { ResourceLoader::LoadMaterial("p", false); },
         "LoadAsset p"},
        {"material async", &ResourceLoader::MaterialUseResourcesLoader,
         [] { ResourceLoader::LoadMaterialAsync("p", false).Forget(); }, "AsyncLoadAsset p"},
        {"video clip", &ResourceLoader::VideoClipUseResourcesLoader, [] { ResourceLoader::LoadVideoClip("p", false); },
         "LoadAsset p"},
        {"video clip async", &ResourceLoader::VideoClipUseResourcesLoader,
         [] { ResourceLoader::LoadVideoClipAsync("p", false).Forget(); }, "AsyncLoadAsset p"},
        {"text", &ResourceLoader::TextAssetUseResourcesLoader, [] { ResourceLoader::LoadTextAsset("p", false); },
         "LoadAsset p"},
        {"animator", &ResourceLoader::AnimatorUseResourcesLoader,
         [] { ResourceLoader::LoadRuntimeAnimatorController("p", false); }, "LoadAsset p"},
        {"animator async", &ResourceLoader::AnimatorUseResourcesLoader,
         [] { ResourceLoader::LoadRuntimeAnimatorControllerAsync("p", false).Forget(); }, "AsyncLoadAsset p"},
    };
    for (const auto& c : cases)
        for (bool on : {false, true}) {
            // Both logs start empty in each pass, because the expected list holds just one call.
            // The switch is a shared static, so it is turned off again at the end of the pass,
            // before another row can see it.
            ClearCalls();
            *c.sw = on;
            c.load();
            const std::vector<std::string> want = {c.call};
            EXPECT_EQ(Loads(on ? *builtIn : *containers), want) << c.kind << " " << on;
            EXPECT_TRUE(Loads(on ? *containers : *builtIn).empty()) << c.kind << " " << on;
            *c.sw = false;
        }
}

// Both back ends serve the same path and both loads pass true, so the switch is the only
// difference. The container clip leaves an entry in its manager's map, while the built-in clip is
// returned and leaves that map empty.
TEST_F(Loaders, BuiltInClipsAreNotCachedContainerClipsAre) {
    containers->objects["Assets/hit"] = MakeClip("hit");
    builtIn->objects["Assets/hit"] = MakeClip("hit");
    EXPECT_NE(ResourceLoader::LoadAudioClip("Assets/hit", true), nullptr);
    EXPECT_EQ(ResourceLoaderManager::AssetLoader().AssetsMap().count("Assets/hit"), 1u);
    ResourceLoader::AudioClipUseResourcesLoader = true;
    EXPECT_NE(ResourceLoader::LoadAudioClip("Assets/hit", true), nullptr);
    EXPECT_TRUE(ResourceLoaderManager::ResourceLoader().AssetsMap().empty());
}

// Sprites of one set can share a name, so the lookup also compares the sprite's texture with the
// file name of the atlas: for "Assets/ui/common.png" the texture has to be called "common".
TEST_F(Loaders, SpritesComeFromTheSheetNamedLikeTheAtlasFile) {
    Engine::Texture2D* sheet = MakeTexture("common");
    Engine::Texture2D* other = MakeTexture("other");
    // It has the wanted sprite name but the wrong texture, and it stands before the right one in
    // the set, so a search by sprite name alone would return it.
    Engine::Sprite* wrongSheet = MakeSprite("btn", other);
    Engine::Sprite* right = MakeSprite("btn", sheet);
    // The set also holds the sheet texture itself, which is no sprite and must be passed over.
    containers->sets["Assets/ui/common.png"] = {sheet, wrongSheet, right, MakeSprite("Btn", sheet)};
    EXPECT_EQ(ResourceLoader::GetUISprite("Assets/ui/common.png", "btn", false), right);
    EXPECT_EQ(ResourceLoader::GetUISprite("Assets/ui/common.png", "none", false), nullptr);
    auto async = ResourceLoader::GetUISpriteAsync("Assets/ui/common.png", "btn", true);
    ASSERT_TRUE(FramesUntil([&] { return async.IsCompleted(); }));
    EXPECT_EQ(async.Result(), right);
    // The folders go first and the extension after them, so the dot in the folder "b.c" does not
    // cut the name. A name with neither comes back unchanged.
    EXPECT_EQ(ResourceLoader::SheetName("a/b.c/common.png"), "common");
    EXPECT_EQ(ResourceLoader::SheetName("common"), "common");
}

// The tree has two objects called Pt1, one under the inactive Hidden and one under the active
// Panel, so each result tells which way of searching found it.
TEST_F(Loaders, ChildLookupsByPathFindInactiveChildrenByNameOnlyActiveOnes) {
    Engine::GameObject* root = Engine::GameObject::Create("Root");
    Engine::GameObject* hidden = Engine::GameObject::Create("Hidden", &root->transform());
    Engine::GameObject* deep = Engine::GameObject::Create("Pt1", &hidden->transform());
    Engine::GameObject* panel = Engine::GameObject::Create("Panel", &root->transform());
    Engine::GameObject* pt = Engine::GameObject::Create("Pt1", &panel->transform());
    // Switching off the parent makes its child inactive in the hierarchy too, so the first Pt1 can
    // be reached by its exact path only.
    hidden->SetActive(false);
    EXPECT_EQ(ResourceLoader::GetGameObjectInParentByPath("Hidden/Pt1", root), deep);
    // No child is called Nowhere, so the path leads to nothing and the search falls back to the
    // name "Pt1" among active objects. That skips the one under Hidden, although it was created
    // first.
    EXPECT_EQ(ResourceLoader::GetGameObjectInParentByPath("Nowhere/Pt1", root), pt) << "by the last piece, active only";
    EXPECT_EQ(ResourceLoader::GetGameObjectInParentByPath("Pt1", root), pt);
    // The search by name includes the object it starts from, and a null start gives null.
    EXPECT_EQ(ResourceLoader::GetGameObjectInParentByName("Root", root), root);
    EXPECT_EQ(ResourceLoader::GetGameObjectInParentByName("Hidden", root), nullptr);
    EXPECT_EQ(ResourceLoader::GetGameObjectInParentByName("x", nullptr), nullptr);
    EXPECT_EQ(ResourcesManager::getGameObjectInParentByName("Pt1", panel), pt);

    // LoadPrefab hands out the stored object itself, whereas LoadGameObject makes a new copy on
    // each call, even with caching asked for. Changing what LoadPrefab returns therefore changes
    // the shared original.
    containers->objects["Assets/Ball"] = panel;
    EXPECT_EQ(ResourceLoader::LoadPrefab("Assets/Ball", true), panel);
    Engine::GameObject* a = ResourceLoader::LoadGameObject("Assets/Ball", true);
    Engine::GameObject* b = ResourceLoader::LoadGameObject("Assets/Ball", true);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, b);
    EXPECT_NE(a, panel);
    Engine::GameObject* under = ResourceLoader::InstantiateGameObject(panel, &root->transform());
    EXPECT_EQ(under->transform().parent(), &root->transform());
}

// Pins how the facade turns the path it is given into the one a back end sees. Only the first call
// in the log is compared, which for many container loads is the existence check made with the
// completed path.
TEST_F(Loaders, TheFacadeCompletesPathsByItsRules) {
    struct Case {
        const char* what;
        std::function<void()> call;
        RecordingBridge* bridge;
        std::string load;
    };
    auto& c = *containers;
    auto& r = *builtIn;
    // The test for the prefix is case sensitive: "Assets/ui/a" passes unchanged, "ui/a" gets
    // "Assets/" in front, and "assets/ui/a" becomes "Assets/assets/ui/a". For an atlas the
    // beginning "Assets" is enough without a slash, so "AssetsAtlas" passes as it is, while other
    // names get the atlas folder in front.
    const std::vector<Case> cases = {
        {"texture, full", [] { ResourcesManager::GetTexture("Assets/ui/a"); }, &c, "CheckAssetExist Assets/ui/a"},
        {"texture, short", [] { ResourcesManager::GetTexture("ui/a"); }, &c, "CheckAssetExist Assets/ui/a"},
        {"texture, lower case", [] { ResourcesManager::GetTexture("assets/ui/a"); }, &c,
         "CheckAssetExist Assets/assets/ui/a"},
        {"object", [] { ResourcesManager::GetGameObjectByPath("x/y"); }, &c, "CheckAssetExist Assets/x/y"},
        {"clip", [] { ResourcesManager::GetAudioClip("External/Audio/hit"); }, &c,
         "CheckAssetExist Assets/External/Audio/hit"},
        {"clip, built in",
         [] {
             // The switch is set inside the call because the loop resets all switches just before
             // running it.
             ResourceLoader::AudioClipUseResourcesLoader = true;
             ResourcesManager::GetAudioClip("External/Audio/hit");
         },
         &r, "LoadAsset External/Audio/hit"},
        {"sprite", [] { ResourcesManager::GetSprite("ui/s"); }, &c, "LoadAllAssets Assets/ui/s"},
        {"sprite, built in",
         [] {
             // The texture switch decides here whether the path is completed, but the sprites are
             // loaded under the sprite switch, which is off. The short path thus goes to the
             // containers.
             ResourceLoader::TextureUseResourcesLoader = true;
             ResourcesManager::GetSprite("ui/s");
         },
         &c, "LoadAllAssets ui/s"},
        {"atlas by name", [] { ResourcesManager::GetUISprite("atlas_new_common", "a"); }, &c,
         "LoadAllAssets Assets/External/Image/Atlas/atlas_new_common"},
        {"atlas beginning Assets", [] { ResourcesManager::GetUISprite("AssetsAtlas", "a"); }, &c,
         "LoadAllAssets AssetsAtlas"},
        {"table", [] { ResourcesManager::GetTablePrefab("Assets/Art/Tables/Pre_Table_Gen_Classic_01"); }, &c,
         "LoadSceneAsset Pre_Table_Gen_Classic_01"},
        {"material", [] { ResourcesManager::GetMaterial("Art/m"); }, &c, "CheckAssetExist Assets/Art/m"},
        {"material, built in",
         [] {
             ResourceLoader::MaterialUseResourcesLoader = true;
             ResourcesManager::GetMaterial("Art/m");
         },
         &r, "LoadAsset Art/m"},
        {"shader", [] { ResourcesManager::GetShader("Shaders/s"); }, &c, "CheckAssetExist Assets/Shaders/s"},
        {"shader, material switch",
         [] {
             // The same split holds for shaders: the material switch leaves the path short, and
             // the load still asks the containers.
             ResourceLoader::MaterialUseResourcesLoader = true;
             ResourcesManager::GetShader("Shaders/s");
         },
         &c, "CheckAssetExist Shaders/s"},
        {"animation", [] { ResourcesManager::GetAnimationClip("Anim/a"); }, &c, "CheckAssetExist Assets/Anim/a"},
        {"animation, built in",
         [] {
             ResourceLoader::AnimationClipUseResourcesLoader = true;
             ResourcesManager::GetAnimationClip("Anim/a");
         },
         &r, "LoadAsset Anim/a"},
        {"video, built in",
         [] {
             ResourceLoader::VideoClipUseResourcesLoader = true;
             ResourcesManager::GetVideoClip("Video/v");
         },
         &r, "LoadAsset Video/v"},
        {"text", [] { ResourcesManager::GetText("Texts/t"); }, &c, "CheckAssetExist Assets/Texts/t"},
        {"text, built in",
         [] {
             ResourceLoader::TextAssetUseResourcesLoader = true;
             ResourcesManager::GetText("Texts/t");
         },
         &r, "LoadAsset Texts/t"},
        {"map", [] { ResourcesManager::GetMapConfigure("Maps/1", true); }, &c, "CheckAssetExist Assets/Maps/1"},
        {"ground", [] { ResourcesManager::GetSceneGroundMaterial("Assets/Art/Stage/Mat_Ground_01"); }, &c,
         "LoadSceneAsset Mat_Ground_01"},
        {"unload", [] { ResourcesManager::UnloadAssetBundle("x", false); }, &c, ""},
    };
    for (const auto& k : cases) {
        ClearCalls();
        // Rows that turn a switch on do not turn it off, so without this reset they would change
        // the rows after them.
        ResourceLoader::ResetSwitches();
        k.call();
        // An empty expected string means that the back end must get no call at all. In the other
        // branch an empty log is read as "", so a missing call fails the comparison instead of
        // reading past the end.
        if (k.load.empty())
            EXPECT_TRUE(k.bridge->calls.empty()) << k.what;
        else
            EXPECT_EQ(k.bridge->calls.empty() ? "" : k.bridge->calls.front(), k.load) << k.what;
    }
    // Checks the whole log, not just its first entry: the container named by the last piece of the
    // path has to be loaded before the object is asked for under the same short name.
    ClearCalls();
    ResourcesManager::GetTablePrefab("Assets/Art/Tables/Pre_Table_Gen_Classic_01");
    EXPECT_EQ(containers->calls, (std::vector<std::string>{"LoadSceneAsset Pre_Table_Gen_Classic_01",
                                                           "LoadAsset Pre_Table_Gen_Classic_01"}));
    ClearCalls();
    // The second argument is the same in both calls, so it is the name that decides: "main"
    // reaches no back end, "Table_2" does.
    ResourcesManager::LoadSceneAssetBundle("main", 4);
    EXPECT_TRUE(containers->calls.empty());
    ResourcesManager::LoadSceneAssetBundle("Table_2", 4);
    EXPECT_EQ(containers->calls, (std::vector<std::string>{"LoadSceneAsset Table_2"}));
}

// The file is rewritten behind the facade's back, so the text returned shows whether it came from
// memory or from disk.
TEST_F(Loaders, LocalDataIsReadOnceUntilCleared) {
    const auto dir = temp.path() / "content" / "External" / "LocalData";
    std::filesystem::create_directories(dir);
    // The stream is a temporary and closes at the end of the statement, so the new text is on disk
    // before the next read.
    auto put = [&](const std::string& text) { std::ofstream(dir / "AIParamConfig.json") << text; };
    put("one");
    EXPECT_EQ(ResourcesManager::GetLocalDataContent("AIParamConfig"), "one");
    put("two");
    EXPECT_EQ(ResourcesManager::GetLocalDataContent("AIParamConfig"), "one");
    ResourcesManager::ClearLocalDataContent();
    EXPECT_EQ(ResourcesManager::GetLocalDataContent("AIParamConfig"), "two");
    // Dispose has to drop the kept text as well, or "two" would come back here. The next read then
    // gives "three" with no clear in between, since the empty text was not stored.
    put("");
    ResourcesManager::Dispose();
    EXPECT_EQ(ResourcesManager::GetLocalDataContent("AIParamConfig"), "");
    put("three");
    EXPECT_EQ(ResourcesManager::GetLocalDataContent("AIParamConfig"), "three") << "an empty text is not kept";
    EXPECT_EQ(ResourcesManager::GetLocalDataContent("../x"), "");
    // Dispose also unloaded every container.
    ASSERT_TRUE(FramesUntil([&] { return !Loads(*builtIn).empty(); }));
    // The wait ends at the first call on the built-in back end; by then the containers must have
    // had exactly one unload, of type 2.
    EXPECT_EQ(Loads(*containers), (std::vector<std::string>{"AsyncUnloadAllAssets 2"}));
}

// While a clear runs, a further request is dropped together with its callback; it is neither
// queued nor answered later. Callers cannot count on their callback being run.
TEST_F(Loaders, AClearRequestWhileOneRunsIsIgnored) {
    int first = 0, second = 0;
    ResourcesManager::ClearAssets([&] { ++first; });
    ResourcesManager::ClearAssets([&] { ++second; });
    EXPECT_TRUE(ResourcesManager::IsUnloading());
    ASSERT_TRUE(FramesUntil([&] { return !ResourcesManager::IsUnloading(); }));
    // One more frame gives a callback that was kept by mistake the chance to run before the counts
    // are compared.
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 0);
    EXPECT_TRUE(containers->calls.empty()) << "assets only";

    bool done = false;
    // Unlike the assets-only clear above, this one reaches the containers, with unload type 1. It
    // can start only because the first clear has ended.
    ResourcesManager::ClearAssetBundleAndAsset([&] { done = true; });
    ASSERT_TRUE(FramesUntil([&] { return done; }));
    EXPECT_EQ(Loads(*containers), (std::vector<std::string>{"IEUnloadAllAssets 1"}));
    // A null callback is accepted, and the unloading state must still end. Waiting for that also
    // keeps the clear from running on into the tear-down.
    ResourcesManager::ClearCacheAssetsBundle(nullptr);
    ASSERT_TRUE(FramesUntil([&] { return !ResourcesManager::IsUnloading(); }));
}

// Atlases are built from a list given by the caller, then from a row of the plain table store,
// then from the scriptable one. Different ids keep the three sources apart in the cache.
TEST_F(Loaders, AtlasesAreCachedByIdFromEitherTableStore) {
    Engine::Texture2D* sheet = MakeTexture("icons");
    Engine::Sprite* a = MakeSprite("a", sheet);
    Engine::Sprite* b = MakeSprite("b", sheet);
    std::vector<Engine::Sprite*> first = {a}, second = {b};
    auto five = Atlas::GetOrCreateAtlas(5, first);
    // The id is already cached, so the second list is ignored: the same atlas comes back, and
    // asking it for "b" throws instead of returning null.
    EXPECT_EQ(Atlas::GetOrCreateAtlas(5, second), five);
    EXPECT_EQ(five->GetSprite("a"), a);
    EXPECT_THROW(five->GetSprite("b"), Velmo::Csv::KeyNotFoundError);
    // Two different sprites share the name "a", and the constructor refuses them rather than
    // keeping one. The atlas is built directly here, so the cache is not involved.
    std::vector<Engine::Sprite*> twice = {a, MakeSprite("a", sheet)};
    EXPECT_THROW(Atlas(6, twice), Atlas::DuplicateKeyError);

    Engine::Debug::Capture log;
    EXPECT_EQ(Atlas::GetAtlas(9), nullptr);
    EXPECT_TRUE(log.Contains("[Atlas] 找不到图集!id:9"));

    containers->sets["Assets/ui/icons.png"] = {sheet, a, b};
    // The rows begin after three header lines: the column names, their types and a line left blank
    // here. The only row ties id 5 to the path served above.
    Velmo::Csv::CsvLoader<int>::Import<CsvAtlas>("ID,Path\nint,string\n,\n5,Assets/ui/icons.png\n", true);
    // Id 5 still holds the atlas built by hand, which would hide the table row, so it has to be
    // removed first. The second removal returns false because nothing is left under the id.
    EXPECT_TRUE(Atlas::RemoveAtlas(5));
    EXPECT_FALSE(Atlas::RemoveAtlas(5));
    auto loaded = Atlas::GetOrCreateAtlas(5);
    ASSERT_NE(loaded, nullptr);
    // The set has three objects, but the texture is not counted, which leaves the two sprites.
    EXPECT_EQ(loaded->Count(), 2u);
    EXPECT_EQ(loaded->GetSprite("b"), b);
    // An id without a row gives null and leaves no atlas behind under that id.
    EXPECT_EQ(Atlas::GetOrCreateAtlas(7), nullptr) << "no row";
    EXPECT_EQ(Atlas::GetAtlas(7), nullptr);

    // Id 8 exists only in the scriptable store, as the plain one holds just id 5, so finding it
    // proves that the flag changed the source.
    Atlas::UseCsvScriptable = true;
    Velmo::CsvScriptable::CsvScriptableLoader::Load<CsvAtlas>(
        TableTests::BuildAsset("ID,Path\nint,string\n,\n8,Assets/ui/icons.png\n")->SaveToJson(), true);
    auto eight = Atlas::GetOrCreateAtlas(8);
    ASSERT_NE(eight, nullptr);
    EXPECT_EQ(eight->GetSprite("a"), a);
    // The clear empties the atlases themselves and not only the cache, so an atlas still held by a
    // caller is left without sprites.
    Atlas::ClearAllAtlas();
    EXPECT_EQ(eight->Count(), 0u);
    EXPECT_EQ(Atlas::GetAtlas(8), nullptr);
}

// A pack manager that names the pack's containers and counts the asks.
class Packs : public Velmo::Resources::IPackHotfixManager {
public:
    void CheckPackFine(int, const std::string&, StateCallback, bool) override {}
    bool CheckPackFineExist(int, const std::string&) override { return false; }
    void StartDownloadFine(int, const std::string&, StateCallback, bool) override {}
    std::vector<std::string> GetPackFileListNames(int packId) override {
        // The id is noted before the answer, so a test can see that the list was asked for and for
        // which pack. The same four names are given for any id.
        asked.push_back(packId);
        return {"shader_common", "pack3_tables", "builtin_extra", "pack3_ui"};
    }
    int DownloadingPack() const override { return NotDownloading; }
    std::vector<int> asked;
};

// Whether a pack unload does anything depends on the kind of bridge under the manager, so this
// test builds its own two managers over the real bridge classes instead of using the recorders.
TEST_F(Loaders, PackUnloadsOnlyOverTheContainerBackEndAndLogTheWholeCount) {
    auto packs = std::make_shared<Packs>();
    Velmo::Resources::IPackHotfixManager::Use(packs);
    Velmo::Resources::ResourcesManager builtInManager(std::make_shared<Velmo::Resources::AssetResourcesLoaderBridge>());
    Velmo::Resources::ResourcesManager containerManager(std::make_shared<Velmo::Resources::AssetsBundleLoaderBridge>());
    Engine::Debug::Capture log;
    builtInManager.UnloadPackAsset(3, true);
    // Over the built-in bridge the call must end before the pack manager is even asked, and
    // without a message.
    EXPECT_TRUE(packs->asked.empty());
    EXPECT_TRUE(log.Messages().empty());
    containerManager.UnloadPackAsset(3, true);
    containerManager.UnloadPackAsset(4, false);
    EXPECT_EQ(packs->asked, (std::vector<int>{3, 4}));
    // The count is the length of the whole list, 4, although only two of the names begin with
    // "pack3_". The call for pack 4 passes false and logs nothing.
    EXPECT_EQ(log.Messages(), (std::vector<std::string>{"UnloadPackAsset: 3 count:4"}));
    // The pack manager is registered for the whole program, so it is taken out again, or later
    // tests would find this one.
    Velmo::Resources::IPackHotfixManager::Use(nullptr);
}

// The component looks up a path for its group id, loads that asset, puts a copy under its own
// object in place of the shown one, and then removes itself.
TEST_F(Loaders, TheDeviceTierAssetReplacesTheShownObject) {
    Velmo::Resources::ResourcesManager::SetGroupPathLookup([](const std::string& id) -> std::optional<std::string> {
        if (id == "ball_grp")
            return std::string("Assets/Tier/High/Ball");
        return std::nullopt;
    });
    Engine::GameObject* tpl = Engine::GameObject::Create("Ball");
    // The template is moved off the origin so that the reset is visible: a copy that kept its
    // position would have x = 5, not 0.
    tpl->transform().SetLocalPosition({5.0f, 5.0f, 5.0f});
    containers->objects["Assets/Tier/High/Ball"] = tpl;
    Engine::GameObject* host = Engine::GameObject::Create("Host");
    Engine::GameObject* shown = Engine::GameObject::Create("Low", &host->transform());
    // A Ref turns false once its object is destroyed, whereas the raw pointer could not be tested
    // after that.
    Engine::Ref<Engine::GameObject> shownRef = shown;
    auto* loader = host->AddComponent<Velmo::Resources::DeviceLevelAssetsLoader>("ball_grp", shown);
    Engine::Ref<Velmo::Resources::DeviceLevelAssetsLoader> loaderRef = loader;
    // The component going away is the sign that the exchange is finished, so the checks below wait
    // for it.
    ASSERT_TRUE(FramesUntil([&] { return !loaderRef; }));
    EXPECT_FALSE(shownRef);
    // Exactly one child means that the old object is gone and that one copy was placed, not two.
    ASSERT_EQ(host->transform().childCount(), 1);
    Engine::GameObject* placed = host->transform().GetChild(0)->gameObject();
    EXPECT_EQ(placed->name(), "Ball(Clone)");
    EXPECT_EQ(placed->transform().localPosition().x, 0.0f);
    EXPECT_EQ(ResourceLoaderManager::AssetLoader().AssetsMap().count("Assets/Tier/High/Ball"), 1u) << "cached";

    // No group id: nothing loaded, the component stays.
    auto* idle = Engine::GameObject::Create("Idle")->AddComponent<Velmo::Resources::DeviceLevelAssetsLoader>();
    Engine::Ref<Velmo::Resources::DeviceLevelAssetsLoader> idleRef = idle;
    // One frame gives the component the chance to act; without a group id it must not remove
    // itself as the first one did.
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_TRUE(idleRef);
    // The lookup is static, so it is withdrawn for the tests that follow.
    Velmo::Resources::ResourcesManager::SetGroupPathLookup(nullptr);
}

} // namespace
