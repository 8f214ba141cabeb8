// Pack asset loads over a scripted pack manager.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Texture2D.h"
#include "resources/IPackHotfixManager.h"
#include "resources/PackResLoader.h"
#include "tests/support/FakePackHotfixManager.h"

namespace Velmo::Resources {
namespace {

using State = PackHotfixState;

// The loader's queue, its load function and the installed manager are shared by the whole process,
// so the fixture resets them on both sides of a test.
class PackResLoaderTest : public ::testing::Test {
protected:
    // Each run installs a fresh fake, so the indexes passed to AnswerCheck and FinishDownload
    // start at 0 again. FirstAnswers also calls this by hand for every row.
    void SetUp() override {
        Engine::Runtime::Reset();
        PackResLoader::Clear();
        PackResLoader::LoadFromContainers = nullptr;
        called.clear();
        packs = std::make_shared<Testing::FakePackHotfixManager>();
        IPackHotfixManager::Use(packs);
    }
    // The load function is dropped because a test may have installed a lambda that refers to its
    // own locals, which are gone by now.
    void TearDown() override {
        PackResLoader::Clear();
        PackResLoader::LoadFromContainers = nullptr;
        IPackHotfixManager::Use(nullptr);
        Engine::Runtime::Reset();
    }

    // The loader is a component of its game object, so tests end its life by destroying that
    // object and do not delete the pointer.
    static PackResLoader* NewLoader(const std::string& name = "Loader") {
        return Engine::GameObject::Create(name)->AddComponent<PackResLoader>();
    }
    // A check callback that records the paths it is called for.
    PackResLoader::CheckCallback Record(std::string tag) {
        // The tag is copied into the callback, which can therefore run long after Record returns.
        // The check id it receives is ignored.
        return [this, tag](int) { called.push_back(tag); };
    }

    // Shared with the installed manager, so a test can inspect requests and script answers while
    // the loader uses the same object.
    std::shared_ptr<Testing::FakePackHotfixManager> packs;
    // Tags in the order their callbacks ran; a superseded or failed request must leave no entry.
    std::vector<std::string> called;
};

TEST_F(PackResLoaderTest, OnlyTheLatestRequestOfALoaderIsAnswered) {
    // Different assets, and the same asset twice (equal check ids).
    for (auto [first, second] : {std::pair{"Pack/a.prefab", "Pack/b.prefab"}, {"Pack/a.prefab", "Pack/a.prefab"}}) {
        // Clearing the recorded checks makes index 0 the first request and index 1 the second in
        // both rounds.
        packs->checks.clear();
        called.clear();
        PackResLoader* loader = NewLoader();
        loader->CheckPackFine(1, first, Record("first"), false);
        loader->CheckPackFine(1, second, Record("second"), false);
        ASSERT_EQ(packs->checks.size(), 2u);
        // The newer request is answered first and the stale one afterwards. In the second round
        // both have the same check id, so comparing ids alone would let the stale answer through.
        packs->AnswerCheck(1, State::None);
        packs->AnswerCheck(0, State::None);
        EXPECT_EQ(called, std::vector<std::string>{"second"}) << first << " then " << second;
        EXPECT_FALSE(loader->IsChecking);
    }
}

TEST_F(PackResLoaderTest, RecordsTheRequestAndAnswersAPresentFileBeforeReturning) {
    PackResLoader* loader = NewLoader();
    // The name is the path without folder and last extension, in lower case: "UI/Pack3/BG.png.png"
    // becomes "bg.png". Removing both extensions would miss this entry.
    packs->present.insert({3, "bg.png"});
    int id = 0;
    loader->CheckPackFine(
        3, "UI/Pack3/BG.png.png", [&](int checkId) { id = checkId; }, false);
    EXPECT_EQ(loader->PackFineName, "bg.png");
    EXPECT_EQ(loader->PackFinePath, "UI/Pack3/BG.png.png");
    EXPECT_EQ(loader->PackID, 3);
    EXPECT_EQ(loader->CheckID, PackResLoader::MakeCheckID(3, "bg.png"));
    // The id was stored by the callback, and no answer has been scripted, so the callback ran
    // inside CheckPackFine.
    EXPECT_EQ(id, loader->CheckID);
    EXPECT_TRUE(packs->checks.empty());

    // needUpdate asks the manager even for a present file.
    id = 0;
    loader->CheckPackFine(
        3, "UI/Pack3/BG.png.png", [&](int checkId) { id = checkId; }, true);
    ASSERT_EQ(packs->checks.size(), 1u);
    EXPECT_TRUE(loader->IsChecking);
    // Still 0, because the request now waits for the manager's answer even though the file is
    // present.
    EXPECT_EQ(id, 0);
    packs->AnswerCheck(0, State::None);
    EXPECT_EQ(id, loader->CheckID);
}

TEST_F(PackResLoaderTest, FirstAnswers) {
    struct Case {
        State answer;
        bool downloading;
        bool calledBack;
        std::size_t downloads;
        std::size_t queued;
    };
    // None calls back at once, while Error and DownloadOver end the request silently. IsChecking
    // queues the loader. NeedDownload starts a download when the manager is idle and queues the
    // loader when it is busy.
    const Case cases[] = {
        {State::None, false, true, 0, 0},          {State::Error, false, false, 0, 0},
        {State::DownloadOver, false, false, 0, 0}, {State::IsChecking, false, false, 0, 1},
        {State::NeedDownload, false, false, 1, 0}, {State::NeedDownload, true, false, 0, 1},
    };
    for (const Case& c : cases) {
        // Each row needs an empty queue and a new fake, so the fixture steps run here in addition
        // to the framework's own calls. Both must therefore tolerate being repeated.
        SetUp();
        packs->downloading = c.downloading ? 0 : IPackHotfixManager::NotDownloading; // pack 0 is a download
        PackResLoader* loader = NewLoader();
        loader->CheckPackFine(0, "a", Record("a"), false);
        packs->AnswerCheck(0, c.answer);
        const std::string what = ToString(c.answer) + (c.downloading ? " while downloading" : "");
        EXPECT_EQ(called.size(), c.calledBack ? 1u : 0u) << what;
        EXPECT_EQ(packs->downloads.size(), c.downloads) << what;
        EXPECT_EQ(PackResLoader::RequestQueue().size(), c.queued) << what;
        TearDown();
    }
}

TEST_F(PackResLoaderTest, ADownloadCallsBackOnlyWhenItEndsWellAndTheRequestIsCurrent) {
    PackResLoader* loader = NewLoader();
    loader->CheckPackFine(2, "a", Record("a"), false);
    packs->AnswerCheck(0, State::NeedDownload);
    ASSERT_EQ(packs->downloads.size(), 1u);
    EXPECT_EQ(packs->downloads[0].pack, 2);
    EXPECT_EQ(packs->downloads[0].fineName, "a");
    // A failed download ends the request without a callback, yet the same loader accepts a new
    // request afterwards.
    packs->FinishDownload(0, State::Error);
    EXPECT_TRUE(called.empty());

    loader->CheckPackFine(2, "b", Record("b"), false);
    packs->AnswerCheck(1, State::NeedDownload);
    loader->CheckPackFine(2, "c", Record("c"), false); // supersedes b during its download
    // The download of b succeeds, but the loader has moved on to c, so b's callback must stay
    // silent.
    packs->FinishDownload(1);
    EXPECT_TRUE(called.empty());
    packs->AnswerCheck(2, State::NeedDownload);
    packs->FinishDownload(2);
    EXPECT_EQ(called, std::vector<std::string>{"c"});
}

TEST_F(PackResLoaderTest, TheQueueChecksOnlyItsHeadAndServesItInOrder) {
    PackResLoader* a = NewLoader("A");
    PackResLoader* b = NewLoader("B");
    PackResLoader* c = NewLoader("C");
    a->CheckPackFine(1, "a", Record("a"), false);
    b->CheckPackFine(1, "b", Record("b"), false);
    c->CheckPackFine(1, "c", Record("c"), false);
    // Loaders join the queue as their IsChecking answers arrive, which here gives a, b, c.
    packs->AnswerCheck(0, State::IsChecking);
    packs->AnswerCheck(1, State::IsChecking);
    packs->AnswerCheck(2, State::IsChecking);
    ASSERT_EQ(PackResLoader::RequestQueue(), (std::vector<PackResLoader*>{a, b, c}));
    // Enqueueing serves nothing by itself; each serve checks the head alone, once.
    EXPECT_EQ(packs->checks.size(), 3u);
    PackResLoader::TryDequeue();
    // The second call finds the head check still under way and adds none, so the count goes from 3
    // to 4 and not to 5.
    PackResLoader::TryDequeue();
    ASSERT_EQ(packs->checks.size(), 4u);
    EXPECT_EQ(packs->checks[3].fineName, "a");

    packs->AnswerCheck(3, State::Error); // a dropped, b checked next
    ASSERT_EQ(packs->checks.size(), 5u);
    EXPECT_EQ(packs->checks[4].fineName, "b");
    packs->AnswerCheck(4, State::IsChecking); // b stays at the head
    EXPECT_EQ(PackResLoader::RequestQueue(), (std::vector<PackResLoader*>{b, c}));
    // An IsChecking answer does not start another check by itself; the next TryDequeue does.
    EXPECT_EQ(packs->checks.size(), 5u);

    PackResLoader::TryDequeue();
    packs->AnswerCheck(5, State::None); // b answered, then c checked
    EXPECT_EQ(called, std::vector<std::string>{"b"});
    ASSERT_EQ(packs->checks.size(), 7u);
    EXPECT_EQ(packs->checks[6].fineName, "c");
    packs->AnswerCheck(6, State::NeedDownload); // idle: c's file is fetched
    ASSERT_EQ(packs->downloads.size(), 1u);
    // The head keeps its place while its file downloads and leaves the queue when the download
    // ends.
    EXPECT_EQ(PackResLoader::RequestQueue(), std::vector<PackResLoader*>{c});
    packs->FinishDownload(0);
    EXPECT_EQ(called, (std::vector<std::string>{"b", "c"}));
    EXPECT_TRUE(PackResLoader::RequestQueue().empty());
    // A dropped request also releases its callback, so whatever the callback captured is not kept
    // alive.
    EXPECT_TRUE(a->PackCallback == nullptr);
}

TEST_F(PackResLoaderTest, AHeadQueuedDuringADownloadOfPackZeroWaits) {
    // Pack 0 is a real pack, so a test for a number above zero would wrongly treat the manager as
    // idle.
    packs->downloading = 0;
    PackResLoader* loader = NewLoader();
    loader->CheckPackFine(5, "a", Record("a"), false);
    packs->AnswerCheck(0, State::NeedDownload);
    ASSERT_EQ(PackResLoader::RequestQueue().size(), 1u);
    PackResLoader::TryDequeue();
    packs->AnswerCheck(1, State::NeedDownload); // still downloading: left in place
    // A busy manager neither drops the head nor starts a second download; the request waits for a
    // later TryDequeue.
    EXPECT_EQ(PackResLoader::RequestQueue().size(), 1u);
    EXPECT_TRUE(packs->downloads.empty());
    packs->downloading = IPackHotfixManager::NotDownloading;
    PackResLoader::TryDequeue();
    packs->AnswerCheck(2, State::None);
    EXPECT_EQ(called, std::vector<std::string>{"a"});
}

TEST_F(PackResLoaderTest, ADestroyedLoaderLeavesTheQueueAndIsNeverCalledBack) {
    PackResLoader* a = NewLoader("A");
    PackResLoader* b = NewLoader("B");
    a->CheckPackFine(1, "a", Record("a"), false);
    b->CheckPackFine(1, "b", Record("b"), false);
    packs->AnswerCheck(0, State::IsChecking);
    packs->AnswerCheck(1, State::IsChecking);
    PackResLoader::TryDequeue(); // a's head check under way
    // Destruction takes the loader out of the queue at once, but the check already handed to the
    // manager is still pending and will be answered.
    Engine::Object::DestroyImmediate(a->gameObject());
    EXPECT_EQ(PackResLoader::RequestQueue(), std::vector<PackResLoader*>{b});
    packs->AnswerCheck(2, State::None); // the answer for a serves b instead
    ASSERT_EQ(packs->checks.size(), 4u);
    EXPECT_EQ(packs->checks[3].fineName, "b");
    Engine::Object::DestroyImmediate(b->gameObject());
    // This answer arrives for a destroyed loader with nothing queued behind it, so no further
    // check follows.
    packs->AnswerCheck(3, State::None);
    // A check still under way for a destroyed loader.
    PackResLoader* c = NewLoader("C");
    c->CheckPackFine(1, "c", Record("c"), false);
    Engine::Object::DestroyImmediate(c->gameObject());
    // Four checks came before, so c's is number 4. It was a direct check and not a queue check,
    // and it must be dropped just the same.
    packs->AnswerCheck(4, State::None);
    EXPECT_TRUE(called.empty());
    EXPECT_TRUE(PackResLoader::RequestQueue().empty());
}

TEST_F(PackResLoaderTest, ClearEmptiesTheQueueAndIgnoresTheHeadAnswerUnderWay) {
    PackResLoader* a = NewLoader();
    a->CheckPackFine(1, "a", Record("a"), false);
    packs->AnswerCheck(0, State::IsChecking);
    PackResLoader::TryDequeue();
    PackResLoader::Clear();
    EXPECT_TRUE(PackResLoader::RequestQueue().empty());
    // The answer belongs to a head that Clear removed. It must neither call back nor start another
    // check, so the count stays at 2.
    packs->AnswerCheck(1, State::None);
    EXPECT_TRUE(called.empty());
    EXPECT_EQ(packs->checks.size(), 2u);
}

TEST_F(PackResLoaderTest, LoadFormsLoadTheCheckedPathByKind) {
    auto* texture = Engine::Asset::Adopt(std::make_unique<Engine::Texture2D>("t", 1, 1, std::vector<std::uint8_t>(4)));
    Engine::GameObject* copy = Engine::GameObject::Create("Copy");
    std::vector<std::pair<std::string, bool>> loads;
    // Returns a different object for each mode, so the results show which mode a load form asked
    // for. The cast gives both branches of the conditional a common pointer type.
    PackResLoader::LoadFromContainers = [&](const std::string& path, bool instantiate) -> Engine::Object* {
        loads.emplace_back(path, instantiate);
        return instantiate ? static_cast<Engine::Object*>(copy) : texture;
    };
    // Every check is answered immediately, so each load below finishes before its call returns.
    packs->autoAnswer = [](int, const std::string&) { return State::None; };
    PackResLoader* loader = NewLoader();
    std::vector<std::pair<std::string, Engine::Object*>> got;
    // The load forms pass different pointer types; the generic parameter accepts them and stores
    // them as the common base.
    auto keep = [&](const std::string& path, auto* asset) { got.emplace_back(path, asset); };

    loader->LoadTexture2D(1, "P/t.png", keep, false);
    loader->LoadGameObject(1, "P/g.prefab", keep, false);
    loader->LoadOriginalAsset(1, "P/o.asset", keep, false);
    loader->LoadInstantiateAsset(1, "P/i.prefab", keep, false);
    // The game object and instantiate forms ask for an instance, while the texture and original
    // forms ask for the shared asset.
    EXPECT_EQ(loads, (std::vector<std::pair<std::string, bool>>{
                         {"P/t.png", false}, {"P/g.prefab", true}, {"P/o.asset", false}, {"P/i.prefab", true}}));
    EXPECT_EQ(got, (std::vector<std::pair<std::string, Engine::Object*>>{
                       {"P/t.png", texture}, {"P/g.prefab", copy}, {"P/o.asset", texture}, {"P/i.prefab", copy}}));

    // A wrong kind, a failing load and no installed load give none.
    got.clear();
    PackResLoader::LoadFromContainers = [&](const std::string&, bool) -> Engine::Object* { return copy; };
    // The load yields a game object where a texture is wanted, so the result is null and not a
    // wrongly cast pointer.
    loader->LoadTexture2D(1, "P/t.png", keep, false);
    PackResLoader::LoadFromContainers = [](const std::string&, bool) -> Engine::Object* {
        throw std::runtime_error("damaged");
    };
    // The exception must not escape to the caller; it becomes a null asset.
    loader->LoadOriginalAsset(1, "P/o.asset", keep, false);
    PackResLoader::LoadFromContainers = nullptr;
    loader->LoadGameObject(1, "P/g.prefab", keep, false);
    // The callback still runs once for each failed load, so receivers must handle null.
    EXPECT_EQ(got, (std::vector<std::pair<std::string, Engine::Object*>>{
                       {"P/t.png", nullptr}, {"P/o.asset", nullptr}, {"P/g.prefab", nullptr}}));
}

} // namespace
} // namespace Velmo::Resources
