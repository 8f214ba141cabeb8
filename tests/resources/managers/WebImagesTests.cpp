// Web images of the game's facade and of the framework's loader against a loopback
// HTTP server serving real PNG and JPEG bodies, bad bodies, a 404 and answers held
// until the test lets them go.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/engine/Debug.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Sprite.h"
#include "platform/engine/Texture2D.h"
#include "platform/engine/WebRequest.h"
#include "resources/ResourcesManager.h"
#include "resources/WebImagerLoader.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/resources/managers/ImageFixtures.h"
#include "tests/support/TestHttpServer.h"

using Velmo::Resources::WebImagerLoader;
using namespace ResourcesTest;

namespace {

// Requests go to a local server whose answers a test can hold, which freezes downloads at a known
// point. Each request returns an id, and the callback from Record stores the texture under that
// id, so got shows who was answered. Transfers and callbacks advance while Until runs frames;
// cached answers come within the call itself. The game's facade and the framework's loader each
// keep their own static queue, ids and cache, so both are reset around each test.
class WebImages : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The ids and the cache are static. Tests that expect ids from 0 and exact request counts
        // depend on this reset.
        ResourcesManager::ResetState();
        WebImagerLoader::ResetState();
        server.SetResponse("a.png", PngText(4, 3));
        server.SetResponse("b.jpg", JpegText(8, 8));
        server.SetResponse("text", "hello, no image here");
        const std::string png = PngText(16, 16);
        // The first half of a valid PNG: it starts as a real image and ends too early.
        server.SetResponse("truncated.png", png.substr(0, png.size() / 2));
        // One pixel over the limit of 8192, with a height of 1 to keep the body small.
        server.SetResponse("wide.png", PngText(8193, 1));
        for (int i = 0; i < 11; ++i)
            server.SetResponse("held" + std::to_string(i), PngText(2, 2));
    }
    void TearDown() override {
        // A failed ASSERT can end a test with answers still held, so all eleven are let go before
        // the state is reset.
        for (int i = 0; i < 11; ++i)
            server.ReleaseHeld("held" + std::to_string(i));
        ResourcesManager::ResetState();
        WebImagerLoader::ResetState();
        EngineTest::TearDown();
    }
    std::string Url(const std::string& name) const { return server.BaseUrl() + "/" + name; }
    template <typename F>
    bool Until(F done, int frames = 1500) {
        return ::EngineTest::FramesUntil(done, frames);
    }
    // The callback writes into the fixture, so it must not run after the test has ended. A second
    // answer for the same id overwrites the first and does not change got.size().
    ResourcesManager::TextureAction Record() {
        return [this](Engine::Texture2D* t, int id) { got[id] = t; };
    }
    // Counts the requests that have arrived at the server and wait there. This lags behind
    // WebDownloadsRunning, which counts a download from its start, so tests reach the number
    // through Until.
    int Held() const {
        int n = 0;
        for (int i = 0; i < 11; ++i)
            n += server.Waiting("held" + std::to_string(i));
        return n;
    }

    TestSupport::TestHttpServer server;
    std::map<int, Engine::Texture2D*> got;
};

TEST_F(WebImages, TenDownloadsRunTheEleventhWaitsForTheFirstToFinish) {
    for (int i = 0; i < 11; ++i)
        server.Hold("held" + std::to_string(i));
    std::vector<int> ids;
    for (int i = 0; i < 11; ++i)
        ids.push_back(ResourcesManager::LoadWebTexture(Url("held" + std::to_string(i)), Record(), true));
    EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(ResourcesManager::WebDownloadsRunning(), 10);
    EXPECT_EQ(ResourcesManager::WebRequestsQueued(), 1);
    ASSERT_TRUE(Until([&] { return Held() == 10; }));
    server.ReleaseHeld("held0");
    ASSERT_TRUE(Until([&] { return got.count(0) == 1; }));
    // No frame runs between the callback and this check: by the time the first answer is seen, its
    // slot has already gone to the waiting request.
    EXPECT_EQ(ResourcesManager::WebRequestsQueued(), 0);
    EXPECT_EQ(ResourcesManager::WebDownloadsRunning(), 10) << "the eleventh took the slot";
    // The eleventh must have reached the server before its answer is released in the loop below.
    ASSERT_TRUE(Until([&] { return server.Waiting("held10") == 1; }));
    for (int i = 1; i < 11; ++i)
        server.ReleaseHeld("held" + std::to_string(i));
    ASSERT_TRUE(Until([&] { return got.size() == 11; }));
    EXPECT_EQ(got[10]->width(), 2);
    EXPECT_EQ(ResourcesManager::WebDownloadsRunning(), 0);
}

TEST_F(WebImages, TheFacadeAnswersRepeatedAndCachedUrlsWithTheirOwnIds) {
    const int first = ResourcesManager::LoadWebTexture(Url("a.png"), Record(), true);
    const int second = ResourcesManager::LoadWebTexture(Url("a.png"), Record(), true);
    ASSERT_TRUE(Until([&] { return got.size() == 2; }));
    EXPECT_EQ(server.RequestCount(), 1u) << "one download for both";
    // Both callbacks get the same texture object, so a caller that destroys it takes it from the
    // other as well.
    EXPECT_EQ(got[first], got[second]);
    EXPECT_EQ(got[first]->width(), 4);
    EXPECT_EQ(got[first]->height(), 3);
    // Cached: answered before the call returns.
    const int third = ResourcesManager::LoadWebTexture(Url("a.png"), Record(), true);
    EXPECT_EQ(got.count(third), 1u);
    // Without the cache switch it downloads again and answers with the cached texture.
    const int fourth = ResourcesManager::LoadWebTexture(Url("a.png"), Record(), false);
    ASSERT_TRUE(Until([&] { return got.count(fourth) == 1; }));
    EXPECT_EQ(got[fourth], got[first]);
    EXPECT_EQ(server.RequestCount(), 2u);

    // Sprites carry the id their call returned; By id leaves the count alone.
    std::map<int, Engine::Sprite*> sprites;
    const int sid = ResourcesManager::LoadWebSprite(
        Url("b.jpg"), [&](Engine::Sprite* s, int id) { sprites[id] = s; }, true);
    EXPECT_EQ(ResourcesManager::LoadWebTextureById(77, Url("a.png"), Record(), true), 77);
    EXPECT_EQ(got.count(77), 1u);
    // The empty URL still uses up an id, while the call with 77 used none. With sid at 4, this
    // call returns 5 and the one at the end 6.
    EXPECT_EQ(ResourcesManager::LoadWebTexture("", Record(), true), sid + 1);
    ASSERT_TRUE(Until([&] { return sprites.count(sid) == 1; }));
    Engine::Sprite* s = sprites[sid];
    // The sprite covers the whole 8 by 8 image, with its pivot in the middle.
    EXPECT_EQ(s->rect.width, 8);
    EXPECT_EQ(s->rect.height, 8);
    EXPECT_EQ(s->pivot.x, 0.5f);
    EXPECT_EQ(ResourcesManager::LoadWebTexture(Url("a.png"), Record(), true), sid + 2);
}

TEST_F(WebImages, BadAnswersCallNothingAndFreeTheirSlots) {
    struct Case {
        const char* name;
        const char* why;
    };
    const std::vector<Case> cases = {
        {"text", "no image"}, {"truncated.png", "truncated"}, {"wide.png", "over 8192"}, {"missing", "HTTP 404"}};
    Engine::Debug::Capture log;
    // Each bad URL goes through both loaders, so the server sees eight requests for the four
    // cases. The two calls below the loop add none.
    for (const auto& c : cases) {
        ResourcesManager::LoadWebTexture(Url(c.name), Record(), true);
        WebImagerLoader::LoadWebTexture(Url(c.name), Record());
    }
    // Not a web address: refused without a transfer.
    ResourcesManager::LoadWebTexture("x", Record(), true);
    WebImagerLoader::LoadWebTexture("file:///etc/passwd", Record());
    ASSERT_TRUE(
        Until([&] { return ResourcesManager::WebDownloadsRunning() == 0 && WebImagerLoader::Queue().Running() == 0; }));
    // One more frame after both queues are empty, so that a late callback would still be caught by
    // the check on got.
    Engine::Runtime::RunFrame(0.02f);
    EXPECT_TRUE(got.empty());
    for (const auto& c : cases) {
        bool warned = false;
        // A match starts with the fixed prefix and ends with a space and the URL, whatever reason
        // stands between them. The why text of a case is used just for the message when the check
        // fails.
        for (const auto& m : log.Messages())
            warned = warned || (m.rfind("download texture failed：", 0) == 0 && m.size() > Url(c.name).size() &&
                                m.ends_with(" " + Url(c.name)));
        EXPECT_TRUE(warned) << c.why;
    }
    EXPECT_TRUE(log.Contains("HTTP 404"));
    EXPECT_TRUE(log.Contains("download texture failed：not an http or https address file:///etc/passwd"));
    // Five warnings in all: one for each of the four URLs from the framework's loader, and one for
    // the address that is not http.
    EXPECT_EQ(log.Count(Engine::LogType::Warning), cases.size() + 1) << "the facade is silent";
    EXPECT_EQ(server.RequestCount(), 2 * cases.size());
    // The URLs are free for a later download.
    EXPECT_FALSE(WebImagerLoader::Queue().Downloading(Url("text")));
}

TEST_F(WebImages, ClearingTheRequestsDropsTheWaitingOnesAndKeepsTheRealCount) {
    for (int i = 0; i < 11; ++i)
        server.Hold("held" + std::to_string(i));
    for (int i = 0; i < 11; ++i)
        ResourcesManager::LoadWebTexture(Url("held" + std::to_string(i)), Record(), true);
    // Drops the waiting request and the callbacks of the ten running ones. The transfers
    // themselves go on and keep their slots until they end.
    ResourcesManager::ClearWebTextureReq();
    EXPECT_EQ(ResourcesManager::WebRequestsQueued(), 0);
    EXPECT_EQ(ResourcesManager::WebDownloadsRunning(), 10) << "the downloads still run";
    // A new request waits for a slot instead of making an eleventh download.
    ResourcesManager::LoadWebTexture(Url("a.png"), Record(), true);
    EXPECT_EQ(ResourcesManager::WebRequestsQueued(), 1);
    for (int i = 0; i < 11; ++i)
        server.ReleaseHeld("held" + std::to_string(i));
    ASSERT_TRUE(Until([&] { return got.size() == 1 && ResourcesManager::WebDownloadsRunning() == 0; }));
    // The eleven cleared requests used the ids 0 to 10, and the clear does not set the count back,
    // so the new request has id 11.
    EXPECT_EQ(got.count(11), 1u) << "only the request made after the clear is called back";
    // The cleared downloads still filled the cache.
    const int cached = ResourcesManager::LoadWebTexture(Url("held3"), Record(), true);
    EXPECT_EQ(got.count(cached), 1u);
}

TEST_F(WebImages, TheFrameworkLoaderWaitsForADownloadOfTheSameUrl) {
    Engine::Debug::Capture log;
    // The framework's loader returns 0 for an empty URL without using up an id, as the next
    // request gets 0 again. The facade counts such a call.
    EXPECT_EQ(WebImagerLoader::LoadWebTexture("", Record()), 0);
    EXPECT_TRUE(log.Contains("no url"));
    const int a = WebImagerLoader::LoadWebTexture(Url("a.png"), Record());
    const int b = WebImagerLoader::LoadWebTexture(Url("a.png"), Record());
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 1);
    ASSERT_TRUE(Until([&] { return got.size() == 2; }));
    EXPECT_EQ(server.RequestCount(), 1u);
    EXPECT_EQ(got[a], got[b]);
    // The URL follows the text with no space in between.
    EXPECT_TRUE(log.Contains("get texture from same url" + Url("a.png")));
    std::map<int, Engine::Sprite*> sprites;
    const int c = WebImagerLoader::LoadWebSprite(Url("a.png"), [&](Engine::Sprite* s, int id) { sprites[id] = s; });
    EXPECT_EQ(sprites.count(c), 1u) << "cached: before the call returns";
    // The sprite is made over the cached texture itself, not over a copy.
    EXPECT_EQ(sprites[c]->texture.Get(), got[a]);
}

} // namespace
