/*
 * Runs the loader bridge against real PNG files that the fixture writes into a temporary content
 * folder before each test. The synchronous calls are checked first for how paths are mapped and
 * found, and their results then serve as the reference for the async ones. Async work advances as
 * frames run, so a test pumps frames before it reads a result. Cancellation is checked per call,
 * because a single load, a batch and a load of all assets each report it differently.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/engine/CancellationTokenSource.h"
#include "platform/engine/Coroutine.h"
#include "platform/engine/Debug.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Resources.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/Time.h"
#include "platform/engine/Workers.h"
#include "resources/loader/AssetResourcesLoaderBridge.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/platform/engine/PngFixture.h"

namespace {

using Velmo::Resources::AssetResourcesLoaderBridge;
using Velmo::Resources::UnloadType;

// An empty component, needed only because a coroutine has to be started on one.
class Host : public Engine::Component {};

class BuiltInBridge : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PutPng("ui/a.png");
        PutPng("ui/b.png");
    }
    // Writes a 2 by 2 picture at a path below the content folder and creates the folders on the
    // way.
    void PutPng(const std::string& rel) {
        const auto p = temp.path() / "content" / rel;
        std::filesystem::create_directories(p.parent_path());
        const auto png = ::EngineTest::PngBytes(2, 2);
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    }
    AssetResourcesLoaderBridge bridge;
};

TEST_F(BuiltInBridge, PathsLoseExactlyTheResourcesPrefixAndKeepTheirExtension) {
    struct Case {
        const char* path;
        const char* mapped;
    };
    // The prefix must match in full and in case: the lower-case path and the shorter "Assets/Res"
    // come back unchanged, while the bare prefix maps to an empty string.
    for (const Case& c :
         {Case{"Assets/Resources/ui/a", "ui/a"}, Case{"assets/resources/ui/a", "assets/resources/ui/a"},
          Case{"ui/a.png", "ui/a.png"}, Case{"Assets/Resources/", ""}, Case{"Assets/Res", "Assets/Res"}})
        EXPECT_EQ(AssetResourcesLoaderBridge::GetPath(c.path), c.mapped) << c.path;

    // Assets are asked for without their extension. ui/a finds a.png, whereas ui/a.png keeps its
    // ending through the mapping and then finds nothing.
    EXPECT_NE(bridge.LoadAsset("Assets/Resources/ui/a"), nullptr);
    EXPECT_EQ(bridge.LoadAsset("assets/resources/ui/a"), nullptr);
    EXPECT_EQ(bridge.LoadAsset("Assets/Resources/ui/a.png"), nullptr);
    EXPECT_TRUE(bridge.CheckAssetExist("ui/b"));
    EXPECT_FALSE(bridge.CheckAssetExist("ui/c"));
    EXPECT_EQ(bridge.LoadAllAssets("ui/a").size(), 1u);

    Engine::Object* a = bridge.LoadAsset("ui/a");
    // Watches the asset's life, so the unload can be checked without using the dead pointer.
    Engine::Ref<Engine::Object> ref = a;
    bridge.UnloadAsset(a);
    EXPECT_FALSE(ref);
}

TEST_F(BuiltInBridge, InitCallsBackBeforeReturningAndNeedsNoCallback) {
    bool called = false;
    bridge.Init([&] { called = true; }, nullptr);
    // Checked straight after Init with no frame run, so the callback must have come during the
    // call.
    EXPECT_TRUE(called);
    bridge.Init(nullptr, nullptr);
}

TEST_F(BuiltInBridge, AsyncLoadsAnswerInRequestOrderAndCancellationLogsOrGivesNoArray) {
    auto single = bridge.AsyncLoadAsset("Assets/Resources/ui/a", {});
    FramesUntilDone(single);
    // Loading the same path again returns the object already loaded, so comparing pointers is
    // enough here and in the batch below.
    EXPECT_EQ(single.Result(), bridge.LoadAsset("ui/a"));

    // Names that cannot be loaded keep their place as null, so result i always belongs to request
    // i: the four requests give b, null, null, a.
    auto batch = bridge.AsyncLoadAssets({"ui/b", "ui/missing", "ui/a.png", "ui/a"}, {});
    FramesUntilDone(batch);
    ASSERT_TRUE(batch.Result().has_value());
    const auto& objects = *batch.Result();
    ASSERT_EQ(objects.size(), 4u);
    EXPECT_EQ(objects[0], bridge.LoadAsset("ui/b"));
    EXPECT_EQ(objects[1], nullptr);
    EXPECT_EQ(objects[2], nullptr);
    EXPECT_EQ(objects[3], bridge.LoadAsset("ui/a"));

    // An empty request has a value that is an empty list, which keeps it apart from a cancelled
    // batch, which has no value at all.
    auto empty = bridge.AsyncLoadAssets({}, {});
    FramesUntilDone(empty);
    EXPECT_TRUE(empty.Result().has_value() && empty.Result()->empty());

    Engine::Debug::Capture capture;
    Engine::CancellationTokenSource cancel;
    // ui/a is loaded by now from the checks above, so it is unloaded first and the requests below
    // start without it.
    Engine::Resources::UnloadAsset(dynamic_cast<Engine::Asset*>(bridge.LoadAsset("ui/a")));
    auto cancelled = bridge.AsyncLoadAsset("Assets/Resources/ui/a", cancel.Token());
    auto cancelledBatch = bridge.AsyncLoadAssets({"ui/a"}, cancel.Token());
    cancel.Cancel();
    FramesUntilDone(cancelled);
    FramesUntilDone(cancelledBatch);
    EXPECT_EQ(cancelled.Result(), nullptr);
    // The message names the path as the caller gave it, with the prefix still on.
    EXPECT_TRUE(capture.Contains("CancelRequest: Assets/Resources/ui/a"));
    EXPECT_FALSE(cancelledBatch.Result().has_value());
}

TEST_F(BuiltInBridge, LoadAllWaitsOnTheGameClockAndUnloadsTakeTheirFrames) {
    auto all = bridge.AsyncLoadAllAssets("ui/a", {});
    // Each frame moves the clock by 0.01 s. The load is still waiting after the first and done
    // after the second, at 0.02 s.
    Frames(1, 0.01f);
    EXPECT_FALSE(all.IsCompleted());
    Frames(1, 0.01f);
    ASSERT_TRUE(all.IsCompleted());
    EXPECT_EQ(all.Result().size(), 1u);

    Engine::CancellationTokenSource cancel;
    auto cut = bridge.AsyncLoadAllAssets("ui/a", cancel.Token());
    cancel.Cancel();
    Frames(1);
    // Here cancelling leaves the task itself in the cancelled state, unlike the single load above,
    // which completes with null.
    EXPECT_TRUE(cut.IsCanceled());

    auto unload = bridge.AsyncUnloadAllAssets(UnloadType::All, {});
    Frames(3);
    EXPECT_TRUE(unload.IsCompletedSuccessfully());

    auto* host = Engine::GameObject::Create("Host")->AddComponent<Host>();
    Engine::Coroutine c = host->StartCoroutine(bridge.IEUnloadAllAssets(UnloadType::WithoutManifest));
    Frames(1);
    EXPECT_TRUE(Engine::Coroutines::IsRunning(c)) << "one frame for the release, one after the collection";
    // Three frames have run in total, and the coroutine has finished by then.
    Frames(2);
    EXPECT_FALSE(Engine::Coroutines::IsRunning(c));
}

} // namespace
