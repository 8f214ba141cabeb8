// The resource manager over a recording back end: the cache, the path locks, batch
// preloads, clears and the release of locks and claims on failure.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Object.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Tasks.h"
#include "resources/loader/ResourcesManager.h"
#include "tests/resources/managers/ManagerTestSupport.h"

using CoreManager = Velmo::Resources::ResourcesManager;
using Velmo::Resources::UnloadType;
using namespace ResourcesTest;

namespace {

// The tests drive one manager over a bridge that logs its calls as strings, and check the returned
// value, that log and the manager's own maps against each other. A cached load leaves an entry in
// AssetsMap under its path; an asynchronous one also counts in AssetLock until its answer comes,
// and a clear empties both. With holdAsync set, answers wait for ReleaseAll or Fail, which lets a
// test look at the state in between. Tasks that are still open need frames to finish, hence the
// FramesUntil loops.
class Manager : public EngineTest::EngineTest {
protected:
    // Declared before the manager because members are initialised in declaration order and m is
    // built from this pointer. The test keeps its share, so it can change the back end's answers
    // later.
    std::shared_ptr<RecordingBridge> bridge = std::make_shared<RecordingBridge>();
    CoreManager m{bridge};

    // Counts log entries that begin with the prefix. "LoadAsset" does not match "AsyncLoadAsset
    // a", but "AsyncLoadAsset" would also match "AsyncLoadAssets a", so callers that mean the
    // single load add a trailing space.
    int Calls(const std::string& prefix) const {
        return static_cast<int>(std::count_if(bridge->calls.begin(), bridge->calls.end(),
                                              [&](const std::string& c) { return c.rfind(prefix, 0) == 0; }));
    }
    // Returns the batch entries whole and in call order. The text after the name shows the paths
    // of the batch, so an empty batch reads "AsyncLoadAssets " with its trailing space.
    std::vector<std::string> Batches() const {
        std::vector<std::string> out;
        for (const auto& c : bridge->calls)
            if (c.rfind("AsyncLoadAssets", 0) == 0)
                out.push_back(c);
        return out;
    }
};

TEST_F(Manager, CachedLoadsCallTheBackEndOnceAndReloadADestroyedObject) {
    Engine::Texture2D* tex = MakeTexture("a");
    bridge->objects["Assets/a.png"] = tex;
    EXPECT_EQ(m.LoadOriginalAsset<Engine::Texture2D>("Assets/a.png", true), tex);
    EXPECT_EQ(m.LoadOriginalAsset<Engine::Texture2D>("Assets/a.png", true), tex);
    EXPECT_EQ(Calls("LoadAsset"), 1);
    // Another type: none, the entry keeps the texture.
    EXPECT_EQ(m.LoadOriginalAsset<Engine::AudioClip>("Assets/a.png", true), nullptr);
    EXPECT_EQ(m.AssetsMap().at("Assets/a.png").Value.Get(), tex);
    EXPECT_EQ(Calls("LoadAsset"), 1);

    // Once its object is destroyed, the entry no longer counts as a hit. The next load goes to the
    // back end a second time and refills the same entry, so the map still holds one.
    Engine::Object::Destroy(tex);
    Engine::Texture2D* again = MakeTexture("a");
    bridge->objects["Assets/a.png"] = again;
    EXPECT_EQ(m.LoadOriginalAsset<Engine::Texture2D>("Assets/a.png", true), again);
    EXPECT_EQ(Calls("LoadAsset"), 2);
    EXPECT_EQ(m.AssetsMap().size(), 1u);

    // Uncached loads store nothing; the key is the path exactly as given.
    EXPECT_EQ(m.LoadOriginalAsset<Engine::Texture2D>("assets/a.png", false), nullptr);
    EXPECT_EQ(m.AssetsMap().count("assets/a.png"), 0u);
    EXPECT_GT(m.AssetsMap().at("Assets/a.png").NeedRemoveTime, 299.0f);
}

TEST_F(Manager, TheCacheKeepsItsAssetsThroughAnUnloadOfUnusedOnesUntilItDropsThem) {
    // These refs only observe: uncached turns false in the unload below although the test still
    // holds it.
    Engine::Ref<Engine::Texture2D> cached = MakeTexture("a");
    Engine::Ref<Engine::Texture2D> uncached = MakeTexture("b");
    bridge->objects["Assets/a.png"] = cached.Get();
    bridge->objects["Assets/b.png"] = uncached.Get();
    m.LoadOriginalAsset<Engine::Texture2D>("Assets/a.png", true);
    m.LoadOriginalAsset<Engine::Texture2D>("Assets/b.png", false);
    // With the back end's table emptied, the cache is what keeps "a" alive through the unload,
    // while "b" has no such holder.
    bridge->objects.clear();
    Frames(2);

    Engine::Resources::UnloadUnusedAssets();
    EXPECT_TRUE(cached);
    EXPECT_FALSE(uncached);
    // Dropping the entry takes away that hold, so the same unload call now collects the texture.
    EXPECT_TRUE(m.UnLoadAsset("Assets/a.png", false));
    Engine::Resources::UnloadUnusedAssets();
    EXPECT_FALSE(cached);
}

TEST_F(Manager, AllAssetsLoadsGoToTheBackEndEveryTimeAndFilterByType) {
    Engine::Texture2D* sheet = MakeTexture("sheet");
    Engine::Sprite* a = MakeSprite("a", sheet);
    Engine::Sprite* b = MakeSprite("b", sheet);
    bridge->sets["Assets/ui/sheet.png"] = {sheet, a, b};
    EXPECT_EQ(m.LoadAllOriginalAsset<Engine::Sprite>("Assets/ui/sheet.png", true),
              (std::vector<Engine::Sprite*>{a, b}));
    // The set shrinks between two loads that both ask for caching. Getting just b the second time
    // shows that the answer came from the back end and not from the entry.
    bridge->sets["Assets/ui/sheet.png"] = {sheet, b};
    EXPECT_EQ(m.LoadAllOriginalAsset<Engine::Sprite>("Assets/ui/sheet.png", true), (std::vector<Engine::Sprite*>{b}));
    EXPECT_EQ(Calls("LoadAllAssets"), 2);
    // The entry holds the second answer before the type filter: sheet and b make two, where the
    // first answer had three.
    EXPECT_EQ(m.AssetsMap().at("Assets/ui/sheet.png").Values.size(), 2u);
    EXPECT_TRUE(m.LoadAllOriginalAsset<Engine::Sprite>("Assets/none", false).empty());
}

TEST_F(Manager, InstantiatedObjectsAreNewCopiesOfTheTemplate) {
    Engine::GameObject* tpl = Engine::GameObject::Create("Ball");
    bridge->objects["Assets/Ball.prefab"] = tpl;
    Engine::GameObject* a = m.LoadInstantiatedObject<Engine::GameObject>("Assets/Ball.prefab", true);
    Engine::GameObject* b = m.LoadInstantiatedObject<Engine::GameObject>("Assets/Ball.prefab", true);
    ASSERT_NE(a, nullptr);
    EXPECT_NE(a, tpl);
    EXPECT_NE(a, b);
    EXPECT_EQ(a->name(), "Ball(Clone)");
    // The cache keeps the template and not a copy, so destroying or changing one instance does not
    // touch what the next load copies from.
    EXPECT_EQ(m.AssetsMap().at("Assets/Ball.prefab").Value.Get(), tpl);

    Engine::Debug::Capture log;
    // A missing asset still completes the task, with a null result and a log entry, so a caller
    // has to check the result.
    auto task = m.AsyncInstantiatedObject<Engine::GameObject>("Assets/none", false);
    ASSERT_TRUE(FramesUntil([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.Result(), nullptr);
    EXPECT_TRUE(log.Contains("AsyncInstantiatedObject Assets/none failed, obj null"));
}

TEST_F(Manager, PreloadsSplitPathsIntoRunsOverTheTasks) {
    struct Case {
        int paths;
        int tasks;
        std::vector<int> runs;
    };
    // The paths are divided evenly and the first runs take the remainder. 7 paths over 5 tasks
    // give one each with 2 left over, hence 2, 2, 1, 1, 1; 3 over 5 leave the last two runs with
    // 0.
    const std::vector<Case> cases = {
        {7, 5, {2, 2, 1, 1, 1}}, {3, 5, {1, 1, 1, 0, 0}}, {4, 2, {2, 2}}, {0, 3, {0, 0, 0}}};
    for (const auto& c : cases) {
        // A new bridge and manager for each case, because entries cached by an earlier case would
        // change the sizes checked below.
        auto b = std::make_shared<RecordingBridge>();
        CoreManager mm(b);
        mm.SetPreLoadMaxTaskCount(c.tasks);
        std::vector<std::string> paths;
        for (int i = 0; i < c.paths; ++i) {
            paths.push_back("p" + std::to_string(i));
            b->objects[paths.back()] = MakeTexture(paths.back());
        }
        auto t = mm.AsyncPreLoadAssets(paths, false);
        ASSERT_TRUE(FramesUntil([&] { return t.IsCompleted(); }));
        EXPECT_TRUE(t.IsCompletedSuccessfully());
        EXPECT_EQ(mm.PreLoadAssetTaskCount(), c.runs) << c.paths << "/" << c.tasks;
        EXPECT_EQ(static_cast<int>(mm.AssetsMap().size()), c.paths);
        EXPECT_TRUE(mm.AssetLock().empty());
        EXPECT_FALSE(mm.IsPreLoading());
    }
}

TEST_F(Manager, PreloadOfCachedPathsMakesOneEmptyCallPerRun) {
    bridge->objects["a"] = MakeTexture("a");
    // Three paths over the default five tasks give three runs of one path and two runs of none.
    // The runs of none make no call, but a run whose path turns out to be cached still makes one,
    // with an empty list.
    std::vector<std::string> paths = {"a", "b", "a"};
    auto first = m.AsyncPreLoadAssets(paths, false);
    ASSERT_TRUE(FramesUntil([&] { return first.IsCompleted(); }));
    // The first run stored "a" before the third run looked (answers come at once here).
    EXPECT_EQ(Batches(), (std::vector<std::string>{"AsyncLoadAssets a", "AsyncLoadAssets b", "AsyncLoadAssets "}));
    EXPECT_EQ(m.AssetsMap().at("b").Value.Get(), nullptr) << "a missing asset is stored as none";
    bridge->calls.clear();
    auto second = m.AsyncPreLoadAssets(paths, false);
    ASSERT_TRUE(FramesUntil([&] { return second.IsCompleted(); }));
    // "b" was stored as none by the first preload, and that entry counts as cached here too, so
    // its run asks for nothing. A typed load differs: it goes back to the back end when the cached
    // object was destroyed.
    EXPECT_EQ(Batches(), (std::vector<std::string>{"AsyncLoadAssets ", "AsyncLoadAssets ", "AsyncLoadAssets "}));

    // No tasks: nothing loaded, the preload completes.
    m.SetPreLoadMaxTaskCount(0);
    bridge->calls.clear();
    std::vector<std::string> fresh = {"c"};
    auto none = m.AsyncPreLoadAssets(fresh, false);
    // No frame has run since the call, so the task was already complete when it was returned.
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    EXPECT_TRUE(bridge->calls.empty());
}

TEST_F(Manager, OverlappingPreloadsAndCountChangesAreRefused) {
    bridge->holdAsync = true;
    std::vector<std::string> paths = {"a", "b"};
    auto first = m.AsyncPreLoadAssets(paths, false);
    EXPECT_TRUE(m.IsPreLoading());
    // The lock is taken during the call, before the back end has answered.
    EXPECT_EQ(m.AssetLock().at("a"), 1);
    Engine::Debug::Capture log;
    // The refused call returns a completed task and no fault. A caller that awaits it goes on at
    // once, although this call loaded nothing, and learns of the refusal from the log alone.
    auto second = m.AsyncPreLoadAssets(paths, false);
    EXPECT_TRUE(second.IsCompletedSuccessfully());
    EXPECT_TRUE(log.Contains("已经在预加载过程中了！该方法不允许同时多个调用！"));
    m.SetPreLoadMaxTaskCount(2);
    EXPECT_TRUE(log.Contains("正在预加载过程中，不能修改线程限制参数!"));
    EXPECT_EQ(m.PreLoadMaxTaskCount(), 5);
    bridge->ReleaseAll();
    ASSERT_TRUE(FramesUntil([&] { return first.IsCompleted(); }));
    EXPECT_FALSE(m.IsPreLoading());
    // A negative count is refused even when no preload runs, and the old value stays.
    m.SetPreLoadMaxTaskCount(-1);
    EXPECT_EQ(m.PreLoadMaxTaskCount(), 5);
    // The three errors are the overlapping preload, the change of the count during it and the
    // negative count. They are counted before the valid change to 2.
    EXPECT_EQ(log.Count(Engine::LogType::Error), 3u);
    m.SetPreLoadMaxTaskCount(2);
    EXPECT_EQ(m.PreLoadMaxTaskCount(), 2);
}

TEST_F(Manager, AnUnloadIsRefusedWhileAnAsyncLoadOfThePathRuns) {
    // A path that was never loaded has nothing to unload, which counts as success.
    EXPECT_TRUE(m.UnLoadAsset("never", false));
    bridge->holdAsync = true;
    bridge->objects["a"] = MakeTexture("a");
    auto load = m.AsyncLoadOriginalAsset<Engine::Texture2D>("a", true);
    auto other = m.AsyncLoadOriginalAsset<Engine::Texture2D>("a", true);
    // The lock is a count per path, so two loads in flight hold it at 2 and the path stays locked
    // until both have ended.
    EXPECT_EQ(m.AssetLock().at("a"), 2);
    EXPECT_FALSE(m.UnLoadAsset("a", false));
    // The entry exists from the start of the load, before there is a value in it, and the refused
    // unload leaves it in place.
    EXPECT_EQ(m.AssetsMap().count("a"), 1u);
    bridge->ReleaseAll();
    ASSERT_TRUE(FramesUntil([&] { return load.IsCompleted() && other.IsCompleted(); }));
    EXPECT_EQ(Calls("AsyncLoadAsset "), 2) << "two loads in flight both reach the back end";
    EXPECT_EQ(load.Result(), bridge->objects["a"]);
    // A count that falls to zero is erased from the map, not kept as 0, so an empty map means that
    // no path is locked.
    EXPECT_TRUE(m.AssetLock().empty());
    // Cached now: no back-end call.
    auto cached = m.AsyncLoadOriginalAsset<Engine::Texture2D>("a", true);
    EXPECT_TRUE(cached.IsCompletedSuccessfully());
    EXPECT_EQ(Calls("AsyncLoadAsset "), 2);
    EXPECT_TRUE(m.UnLoadAsset("a", false));
    EXPECT_EQ(m.AssetsMap().count("a"), 0u);
    // The accepted unload alone reached the back end; the one for the unknown path and the refused
    // one did not.
    EXPECT_EQ(Calls("UnloadAsset"), 1);
}

TEST_F(Manager, FailuresGiveBackTheirLocksAndThePreloadClaim) {
    bridge->holdAsync = true;
    auto single = m.AsyncLoadOriginalAsset<Engine::Texture2D>("a", true);
    auto uncached = m.AsyncLoadOriginalAsset<Engine::Texture2D>("b", false);
    auto all = m.AsyncLoadAllOriginalAsset<Engine::Sprite>("c", true);
    std::vector<std::string> paths = {"d", "e"};
    auto preload = m.AsyncPreLoadAssets(paths, false);
    // The uncached load and the load of all assets take locks as well, and the preload takes one
    // for each of its paths: a, b, c, d and e make five.
    EXPECT_EQ(m.AssetLock().size(), 5u);
    // Fails the held requests one after another until Fail reports that none is left.
    while (bridge->Fail("disk gone")) {
    }
    ASSERT_TRUE(FramesUntil([&] { return single.IsCompleted() && preload.IsCompleted(); }));
    for (bool faulted : {single.IsFaulted(), uncached.IsFaulted(), all.IsFaulted(), preload.IsFaulted()})
        EXPECT_TRUE(faulted);
    EXPECT_TRUE(m.AssetLock().empty());
    EXPECT_FALSE(m.IsPreLoading());
    // A lock left behind by the failed load would make this unload return false.
    EXPECT_TRUE(m.UnLoadAsset("a", false));

    // A batch answered with no array fails its preload the same way.
    bridge->holdAsync = false;
    bridge->noBatchResult = true;
    auto empty = m.AsyncPreLoadAssets(paths, false);
    ASSERT_TRUE(FramesUntil([&] { return empty.IsCompleted(); }));
    EXPECT_TRUE(empty.IsFaulted());
    // The claim has to go on failure too, since a preload that still counts as running makes the
    // manager refuse the next one.
    EXPECT_FALSE(m.IsPreLoading());
}

TEST_F(Manager, AClearWhileLoadsRunEmptiesTheCacheAndIgnoresTheirLateResults) {
    bridge->holdAsync = true;
    bridge->objects["a"] = MakeTexture("a");
    auto load = m.AsyncLoadOriginalAsset<Engine::Texture2D>("a", true);
    std::vector<std::string> paths = {"b"};
    auto preload = m.AsyncPreLoadAssets(paths, false);
    auto clear = m.ClearAllAsset(UnloadType::All);
    // Checked before any frame runs: the clear drops entries, locks and the preload claim during
    // the call, and only then waits for the back end.
    EXPECT_TRUE(m.AssetsMap().empty());
    EXPECT_TRUE(m.AssetLock().empty());
    EXPECT_FALSE(m.IsPreLoading());
    // A second clear while the first awaits the back end.
    Engine::Debug::Capture log;
    auto second = m.ClearAllAsset(UnloadType::All);
    ASSERT_TRUE(second.IsCompleted());
    // The refused clear completes at once with false, so its caller can tell it from the first
    // one, which gives true.
    EXPECT_FALSE(second.Result());
    EXPECT_TRUE(log.Contains("已经在卸载过程中了！该方法不允许同时多个调用！"));
    // A new load of the path after the clear holds its own lock.
    auto fresh = m.AsyncLoadOriginalAsset<Engine::Texture2D>("a", true);
    bridge->ReleaseAll();
    ASSERT_TRUE(FramesUntil([&] { return load.IsCompleted() && preload.IsCompleted() && clear.IsCompleted(); }));
    EXPECT_TRUE(clear.Result());
    EXPECT_EQ(m.AssetsMap().count("b"), 0u) << "the preload's results came after the clear";
    bridge->ReleaseAll();
    ASSERT_TRUE(FramesUntil([&] { return fresh.IsCompleted(); }));
    EXPECT_TRUE(m.AssetLock().empty());
    // This value comes from the load made after the clear. The loads from before it finish their
    // tasks but leave nothing in the cache, as the missing "b" shows.
    EXPECT_EQ(m.AssetsMap().at("a").Value.Get(), bridge->objects["a"]);
    // The 2 in the log entry is UnloadType::All. One entry means that the refused clear never
    // reached the back end.
    EXPECT_EQ(Calls("AsyncUnloadAllAssets 2"), 1);
}

TEST_F(Manager, RoutineClearsTakeTheirFramesAndASecondOneWaitsOneFrame) {
    bridge->unloadFrames = 2;
    bridge->objects["a"] = MakeTexture("a");
    m.LoadOriginalAsset<Engine::Texture2D>("a", true);
    auto* host = MakeHost();
    bool firstDone = false, secondDone = false;
    int firstFrames = 0, secondFrames = 0;
    // A coroutine lambda reads its captures through the lambda object, so run has to outlive both
    // coroutines, as do the flags passed by reference. A temporary lambda would leave them reading
    // a destroyed object.
    auto run = [&](bool& done) -> Engine::Routine {
        co_await m.IEClearAllAsset(UnloadType::WithoutManifest);
        done = true;
    };
    host->StartCoroutine(run(firstDone));
    // StartCoroutine runs the routine up to its first wait, so the cache is empty before any frame
    // has passed.
    EXPECT_TRUE(m.AssetsMap().empty());
    Engine::Debug::Capture log;
    host->StartCoroutine(run(secondDone));
    EXPECT_TRUE(log.Contains("已经在卸载过程中了！该方法不允许同时多个调用！"));
    // The frame in which each ends.
    for (int i = 0; i < 10 && !(firstDone && secondDone); ++i) {
        // Counted before the frame runs, so the frame in which a routine ends is included: one
        // that ends in the first frame counts 1.
        firstFrames += firstDone ? 0 : 1;
        secondFrames += secondDone ? 0 : 1;
        Engine::Runtime::RunFrame(0.02f);
    }
    EXPECT_EQ(secondFrames, 1);
    EXPECT_EQ(firstFrames, 3) << "two frames of the back end, then one";
    EXPECT_FALSE(m.IsUnloading());
    // The 1 is UnloadType::WithoutManifest. The second routine waited its frame without calling
    // the back end.
    EXPECT_EQ(Calls("IEUnloadAllAssets 1"), 1);
}

TEST_F(Manager, GroupLookupConvertsPathsWhereAsked) {
    // The lookup has three outcomes: a path replaces the id, no value leaves the id as it is
    // ("other" stays "other"), and an empty string makes the load fail.
    CoreManager::SetGroupPathLookup([](const std::string& id) -> std::optional<std::string> {
        if (id == "grp")
            return std::string("Assets/high/ball");
        if (id == "gone")
            return std::string();
        return std::nullopt;
    });
    bridge->objects["Assets/high/ball"] = MakeTexture("ball");
    EXPECT_NE(m.LoadOriginalAsset<Engine::Texture2D>("grp", true, true), nullptr);
    // The entry is stored under the converted path, so the group id and the path share one entry.
    EXPECT_EQ(m.AssetsMap().count("Assets/high/ball"), 1u);
    EXPECT_EQ(m.ConvertPath("other"), "other");
    std::vector<std::string> paths = {"grp", "other"};
    auto t = m.AsyncPreLoadAssets(paths, true);
    // The preload converts the paths in the caller's own vector, and does so before it returns.
    EXPECT_EQ(paths, (std::vector<std::string>{"Assets/high/ball", "other"}));
    Engine::Debug::Capture log;
    auto none = m.AsyncInstantiatedObject<Engine::GameObject>("gone", false, true);
    EXPECT_TRUE(none.IsCompletedSuccessfully());
    // The log names the id that was asked for, since the converted path is empty.
    EXPECT_TRUE(log.Contains("The asset load failed. path->gone"));
    // The lookup is static and would reach later tests. It is reset before the ASSERT below, which
    // leaves the test early when it fails.
    CoreManager::SetGroupPathLookup(nullptr);
    ASSERT_TRUE(FramesUntil([&] { return t.IsCompleted(); }));
}

TEST_F(Manager, ForwardsInitListsScenesAndChecks) {
    bool ready = false;
    m.Init([&] { ready = true; });
    // The callback runs inside Init here, with no frame in between.
    EXPECT_TRUE(ready);
    m.LoadFileLists(true, {});
    m.LoadSceneAsset("Assets/Scenes/Table", false);
    EXPECT_FALSE(m.CheckAssetExist("x"));
    // Comparing the whole log fixes the order too, and shows that the forwarded calls cause no
    // further ones.
    EXPECT_EQ(bridge->calls, (std::vector<std::string>{"Init", "LoadFileLists 1 0",
                                                       "LoadSceneAsset Assets/Scenes/Table", "CheckAssetExist x"}));
    EXPECT_EQ(m.ExcludeBundleList(), (std::vector<std::string>{std::string(CoreManager::BuiltinContainerPrefix),
                                                               "builtin_", "packages_", "shader", "assets_spine_"}));
}

} // namespace
