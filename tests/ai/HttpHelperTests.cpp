/*
 * Drives the two HTTP helpers against a local test server and checks the requests they send, the
 * results they call back and the timing of retries. A test sets canned replies or refusals, issues
 * a request and steps engine frames until a callback has filled an optional; the assertions then
 * read that optional, the server's request record and the captured log. The server URLs and the
 * retry limit are static state of the helpers, so they are set again before each fixture test. The
 * last test uses no server and hands text straight to the pair parser.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "ai/AIBattleHttpHelper.h"
#include "ai/OpenTableScoreHttpHelper.h"
#include "platform/engine/Debug.h"
#include "platform/engine/JsonUtil.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Time.h"
#include "platform/engine/WebRequest.h"
#include "tests/support/TestHttpServer.h"

namespace {

using Voru::Core::AI::TwoAiBattleParam;

class HttpHelperTest : public ::testing::Test {
protected:
    // Static settings outlive a test: the give-up test leaves RetryLimit at 4, which would cut
    // short the "3 of 8" test if 8 were not restored here. The two-pair reply for CreateAi is
    // shared because the fallback tests end on that route too.
    void SetUp() override {
        Engine::Runtime::Reset();
        AIBattleHttpHelper::PairServerUrl = server.BaseUrl();
        OpenTableScoreHttpHelper::BreakServerUrl = server.BaseUrl();
        AIBattleHttpHelper::RetryLimit = 8;
        server.SetResponseFromFile("CreateAi", VORU_FIXTURES_DIR "/aimatch/pairs.json");
    }
    // Members are destroyed only after TearDown, so the runtime is reset while the server and the
    // optionals that the callbacks write to still exist.
    void TearDown() override { Engine::Runtime::Reset(); }

    // Engine frames of dt seconds until done (each frame waits on the sockets up to 1 ms).
    void Run(const std::function<bool()>& done, float dt = 0.01f, int maxFrames = 20000) {
        // A condition that already holds runs no frame. Running out of frames is not reported
        // here; the loop just ends and the caller's ASSERT on its optional fails. The defaults
        // allow 20000 frames of 0.01 s, which is 200 s of engine time.
        for (int i = 0; i < maxFrames && !done(); ++i) {
            Engine::WebRequest::Wait(0.001f);
            Engine::Runtime::RunFrame(dt);
        }
    }

    TestSupport::TestHttpServer server;
    Engine::Debug::Capture log;
    std::optional<std::vector<TwoAiBattleParam>> pairs;
    std::optional<std::string> gaveUp;
    // Both callbacks copy their argument into the fixture, so the result can be read after the
    // helper's own data is gone.
    AIBattleHttpHelper::AIBattleMatchCallback onPairs = [this](const std::vector<TwoAiBattleParam>& p) { pairs = p; };
    AIBattleHttpHelper::GiveUpCallback onGiveUp = [this](const std::string& e) { gaveUp = e; };
};

TEST_F(HttpHelperTest, CreateAiIsAnEmptyPostAndItsPairsArrive) {
    AIBattleHttpHelper::RequestMatchData(onPairs, onGiveUp);
    Run([&] { return pairs.has_value(); });
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 2u);
    EXPECT_EQ((*pairs)[0].ai1.id, 11);
    EXPECT_EQ((*pairs)[0].ai1.cornerPocket, 2500);
    // Larger than 4294967295, so the id must pass through parsing in a 64-bit field.
    EXPECT_EQ((*pairs)[0].ai2.roomId, 5000000002);
    EXPECT_EQ((*pairs)[0].ai2.evaluate, 3);
    EXPECT_EQ((*pairs)[1].ai2.id, 22);
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].path, "/CreateAi");
    EXPECT_TRUE(reqs[0].body.empty());
    EXPECT_FALSE(reqs[0].HasHeader("Content-Type"));
}

TEST_F(HttpHelperTest, UploadSendsTheBreakAsJsonInFieldOrder) {
    server.SetResponse("uploadControlData", "ok");
    std::optional<std::pair<bool, std::string>> result;
    // Arguments go by position and not in the order of the JSON fields: 100000 is the sixth
    // argument but comes out as CueY, the fifth field. The four scores all differ, so swapping two
    // of them would show.
    OpenTableScoreHttpHelper::UploadScoreRecord(320000000, 0, 0, 0, 0, 100000, 0, 123456789012, 6, 5100, 13500, 5200,
                                                14000, "3,1,9",
                                                [&](bool ok, const std::string& t) { result.emplace(ok, t); });
    Run([&] { return result.has_value(); });
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, std::make_pair(true, std::string("ok")));
    auto reqs = server.Requests();
    ASSERT_EQ(reqs.size(), 1u);
    EXPECT_EQ(reqs[0].method, "POST");
    EXPECT_EQ(reqs[0].path, "/uploadControlData");
    EXPECT_EQ(reqs[0].Header("Content-Type"), "application/json;charset=utf-8");
    // The whole body is compared as one string, which fixes field order and spacing as well as
    // values. The seed must be written as a plain integer although it exceeds 32 bits.
    EXPECT_EQ(reqs[0].body, "{\"I\":320000000,\"X\":0,\"Y\":0,\"CueX\":0,\"CueY\":100000,\"Phi\":0,\"Deviation\":0,"
                            "\"RandSeed\":123456789012,\"BallInPocketCount\":6,\"ScoreBall2PocketSolid\":5100,"
                            "\"ScoreWhite2BallSolid\":13500,\"ScoreBall2PocketStripe\":5200,"
                            "\"ScoreWhite2BallStripe\":14000,\"BallOrder\":\"3,1,9\"}");
}

TEST_F(HttpHelperTest, AnErrorIsLoggedAndCalledBack) {
    server.RefuseNext(1);
    std::optional<std::pair<bool, std::string>> result;
    // With false as the last argument the request goes out as a GET and "a=1" travels in the
    // query. The refused request reaches the callback as false with the error text in place of a
    // body.
    AIBattleHttpHelper::SendTestRequest(
        server.BaseUrl(), "x", "a=1", [&](bool ok, const std::string& t) { result.emplace(ok, t); }, false);
    Run([&] { return result.has_value(); });
    ASSERT_TRUE(result);
    EXPECT_EQ(*result, std::make_pair(false, std::string("HTTP 500")));
    EXPECT_TRUE(log.Contains("[AiBattle] http error HTTP 500"));
    EXPECT_EQ(server.Requests().at(0).method, "GET");
    EXPECT_EQ(server.Requests().at(0).query, "a=1");
}

TEST_F(HttpHelperTest, GetAiBattleWrapsOneObject) {
    // The reply is a bare object, not an array, and leaves out most fields; the callback still
    // gets a list, of length one.
    server.SetResponse("getAiBattle", R"({"ai1": {"id": 5}, "ai2": {"id": 6, "battleId": 77}})");
    AIBattleHttpHelper::RequestBigQueryMatchData(onPairs, onGiveUp);
    Run([&] { return pairs.has_value(); });
    ASSERT_TRUE(pairs);
    ASSERT_EQ(pairs->size(), 1u);
    EXPECT_EQ((*pairs)[0].ai1.id, 5);
    EXPECT_EQ((*pairs)[0].ai2.battleId, 77);
    EXPECT_EQ(server.RequestCount(), 1u);
}

TEST_F(HttpHelperTest, AFailedOrMalformedDifListFallsBackToCreateAi) {
    // Two different failures must take the same way out: a refused request fails as HTTP, while a
    // single object where a list is expected arrives with success and fails in parsing.
    for (bool refuse : {true, false}) {
        SCOPED_TRACE(refuse);
        pairs.reset();
        log.Clear();
        // The server keeps its record over both passes, so requests are indexed from here. Exactly
        // two new ones mean the list is asked for once, without a retry, before CreateAi.
        const size_t before = server.RequestCount();
        if (refuse) {
            server.RefuseNext(1);
        } else {
            server.SetResponse("getAiBattleDifList", R"({"ai1": {"id": 5}, "ai2": {"id": 6}})");
        }
        AIBattleHttpHelper::RequesetRamdomTwoAiScoreMatchData(onPairs, onGiveUp);
        Run([&] { return pairs.has_value(); });
        ASSERT_TRUE(pairs);
        EXPECT_EQ(pairs->size(), 2u);
        EXPECT_TRUE(log.Contains("RequesetRamdomTwoAiScoreMatchData failed"));
        auto reqs = server.Requests();
        ASSERT_EQ(reqs.size(), before + 2);
        EXPECT_EQ(reqs[before].path, "/getAiBattleDifList");
        EXPECT_EQ(reqs[before + 1].path, "/CreateAi");
    }
    server.SetResponseFromFile("getAiBattleDifList", VORU_FIXTURES_DIR "/aimatch/pairs.json");
    // Without this the pairs left from the loop would satisfy Run before its first frame.
    pairs.reset();
    AIBattleHttpHelper::RequesetRamdomTwoAiScoreMatchData(onPairs, onGiveUp);
    Run([&] { return pairs.has_value(); });
    EXPECT_TRUE(log.Contains("RequesetRamdomTwoAiScoreMatchData success"));
}

TEST_F(HttpHelperTest, RefusalsBelowTheLimitBackOffThenSucceed) {
    const int k = 3;
    server.RefuseNext(k);
    std::vector<double> sentAt; // engine time at each new request
    AIBattleHttpHelper::RequestMatchData(onPairs, onGiveUp);
    Run([&] {
        // Run calls this before each frame, so a request is stamped with the engine time at which
        // it is first seen, accurate to about a frame.
        while (sentAt.size() < server.RequestCount()) {
            sentAt.push_back(Engine::Time::time());
        }
        return pairs.has_value();
    });
    ASSERT_TRUE(pairs);
    EXPECT_FALSE(gaveUp);
    ASSERT_EQ(sentAt.size(), static_cast<size_t>(k + 1));
    // 0.5, 1, 2 s between attempts (engine time; a frame is 0.01 s, the reply takes a few).
    for (int i = 1; i <= k; ++i) {
        const double gap = sentAt[static_cast<size_t>(i)] - sentAt[static_cast<size_t>(i - 1)];
        EXPECT_GE(gap, AIBattleHttpHelper::RetryDelay(i)) << i;
        // The half second of slack still tells the steps apart: the accepted gaps are 0.5 to 1, 1
        // to 1.5 and 2 to 2.5 s, so no delay can pass for its neighbour.
        EXPECT_LT(gap, AIBattleHttpHelper::RetryDelay(i) + 0.5) << i;
    }
    EXPECT_TRUE(log.Contains("failed (3 of 8)"));
}

TEST_F(HttpHelperTest, AlwaysRefusingGivesUpNamingTheServer) {
    server.RefuseAll(true);
    AIBattleHttpHelper::RetryLimit = 4;
    AIBattleHttpHelper::RequestMatchData(onPairs, onGiveUp);
    // Coarse frames keep the back-off short: waits of 0.5, 1 and 2 s take about 14 frames instead
    // of 350. The limit counts attempts including the first, hence four requests below.
    Run([&] { return gaveUp.has_value(); }, 0.25f);
    ASSERT_TRUE(gaveUp);
    EXPECT_FALSE(pairs);
    EXPECT_EQ(server.RequestCount(), 4u);
    EXPECT_NE(gaveUp->find(server.BaseUrl() + "/CreateAi"), std::string::npos) << *gaveUp;
    EXPECT_FLOAT_EQ(AIBattleHttpHelper::RetryDelay(1), 0.5f);
    // Doubling from 0.5 s would reach 32 s at the seventh refusal; the delay is capped at 30.
    EXPECT_FLOAT_EQ(AIBattleHttpHelper::RetryDelay(7), 30.0f);
}

TEST(PairsText, AnythingButANonEmptyArrayOfPairsFailsWithAMessage) {
    // In order: no text, no JSON, an object without its array, an empty array, a pair lacking ai2,
    // a fractional id, a string for a number, and an element that is no object.
    const char* bad[] = {"",
                         "nope",
                         "{\"ai1\":{},\"ai2\":{}}",
                         "[]",
                         "[{\"ai1\":{}}]",
                         "[{\"ai1\":{\"id\":1.5},\"ai2\":{}}]",
                         "[{\"ai1\":{\"roomId\":\"x\"},\"ai2\":{}}]",
                         "[3]"};
    for (const char* text : bad) {
        SCOPED_TRACE(text);
        try {
            (void)AIBattleHttpHelper::ParsePairs(text);
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find("not a list of pairs"), std::string::npos) << e.what();
        }
    }
}

} // namespace
