/*
 * Sends log batches to the fixture's collector and checks what arrives when posts are refused,
 * when the game pauses and when URLs change. Game time advances only by the frames a test runs, so
 * retry delays and flush intervals are stepped through rather than waited for. Settle lets the
 * outstanding posts finish before requests are counted or read.
 */
#include <algorithm>

#include "tests/services/AnalyticsTestSupport.h"

namespace {

using Velmo::Logger::BigQueryDataSet;
using Velmo::Logger::BigQueryLoggerManager;
using Velmo::Logger::BigQueryLogServer;

class Uploader : public AnalyticsTest::AnalyticsTest {
protected:
    // Paths of the requests from the index on.
    std::vector<std::string> PathsFrom(std::size_t from) const {
        // Works on one copy so that both iterators belong to the same vector; an index past the
        // end gives an empty list.
        auto all = Paths();
        return {all.begin() + std::ptrdiff_t(std::min(from, all.size())), all.end()};
    }
    // Runs frames of step seconds for the given game time.
    static void Run(float seconds, float step = 0.1f) {
        // Each frame adds step to the game time whatever the clock says. While a post is running,
        // Wait gives it a moment to finish before the next frame.
        for (float t = 0; t < seconds; t += step) {
            if (Engine::WebRequest::RunningCount() > 0)
                Engine::WebRequest::Wait(0.02f);
            Engine::Runtime::RunFrame(step);
        }
    }
};

TEST_F(Uploader, FailedAttemptsWalkTheUrlsFiveSecondsApart) {
    struct Case {
        const char* name;
        int refused; // -1: all
        int retries;
        std::vector<std::string> paths;
    };
    // Retries come on top of the first attempt, and the URLs wrap round: 5 retries make six posts,
    // /a /b /c twice, and 0 retries make one.
    const std::vector<Case> cases = {
        {"always refused", -1, 5, {"/a", "/b", "/c", "/a", "/b", "/c"}},
        {"refused twice", 2, 5, {"/a", "/b", "/c"}},
        {"no retries (paused)", -1, 0, {"/a"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one server, so requests are counted from here.
        const std::size_t before = server.RequestCount();
        server.RefuseAll(c.refused < 0);
        if (c.refused > 0)
            server.RefuseNext(c.refused);
        BigQueryLogServer::SetRetryTimes(c.retries);
        BigQueryDataSet set("s", 10.0f, {Url("a"), Url("b"), Url("c")});
        set.LogDelay("t", R"({"k":1})", false);
        set.Flush(true);
        // The first post must have arrived before the delay is measured; the 4.5 seconds run next
        // stay just short of the retry.
        ASSERT_TRUE(Until([&] { return server.RequestCount() > before; }, 0.01f));
        Run(4.5f);
        EXPECT_EQ(server.RequestCount(), before + 1) << "the next attempt waits five seconds";
        ASSERT_TRUE(Settle());
        EXPECT_EQ(PathsFrom(before), c.paths);
        const auto requests = server.Requests();
        for (std::size_t i = before; i < requests.size(); ++i)
            EXPECT_EQ(requests[i].body, requests[before].body) << "every attempt sends the same batch";
    }
}

TEST_F(Uploader, RowsOfEveryIntervalArriveOnceThroughFailures) {
    auto* m = StartManager();
    // Each round below runs six frames of 0.5 s, 3 s in all, so the 2 s interval passes at least
    // once per round.
    BigQueryLoggerManager::SetAllSetsDelayTime(2);
    auto set = m->GetSet();
    // Three intervals of rows; the collector refuses the first two posts it gets.
    server.RefuseNext(2);
    for (int interval = 0; interval < 3; ++interval) {
        for (int i = 0; i < 2; ++i)
            set->LogDelay("t", "{\"n\":" + std::to_string(interval * 2 + i) + "}", false);
        for (int f = 0; f < 6; ++f) { // 3 s of logic steps
            m->Update(0);
            if (Engine::WebRequest::RunningCount() > 0)
                Engine::WebRequest::Wait(0.02f);
            Engine::Runtime::RunFrame(0.5f);
        }
    }
    ASSERT_TRUE(Settle());
    std::vector<int> rows;
    std::set<std::string> ids;
    for (std::size_t i = 0; i < server.Requests().size(); ++i) {
        if (i < 2)
            continue; // refused
        const Engine::Json b = Bodies()[i];
        // insert reports false for an id already seen, so a batch accepted twice fails here.
        EXPECT_TRUE(ids.insert(b["recordId"].get<std::string>()).second) << "a batch arrives once";
        for (const auto& t : b["tables"])
            rows.push_back(t["data"]["n"]);
    }
    // A batch that is retried can arrive after a later one, so rows are compared without regard to
    // order: each of 0 to 5 exactly once.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<int>{0, 1, 2, 3, 4, 5}));
}

TEST_F(Uploader, PauseFlushesWithOneShortAttemptAndResumeRestoresRetries) {
    auto* m = StartManager();
    m->GetSet()->LogDelay("t", R"({"k":1})", false);
    m->OnPause(); // sendDataOnPause is off: nothing goes
    EXPECT_EQ(BigQueryLogServer::TimeOut(), 3);
    EXPECT_EQ(BigQueryLogServer::RetryTimes(), 0);
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.RequestCount(), 0u);

    BigQueryLoggerManager::SetSendDataOnPause(true);
    server.RefuseAll(true);
    // The row logged at the start was kept by the first pause and goes out now, as request 1.
    m->OnPause();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(server.RequestCount(), 1u) << "a failing batch is not retried while paused";

    m->OnResume();
    EXPECT_EQ(BigQueryLogServer::TimeOut(), 10);
    EXPECT_EQ(BigQueryLogServer::RetryTimes(), 5);
    server.RefuseAll(false);
    server.RefuseNext(1);
    m->GetSet()->LogDelay("t", R"({"k":2})", false);
    m->GetSet()->Flush(true);
    ASSERT_TRUE(Settle());
    // One post while paused, one refused after the resume and its retry, which is Bodies()[2] and
    // carries k = 2.
    ASSERT_EQ(server.RequestCount(), 3u);
    EXPECT_EQ(Bodies()[2]["tables"][0]["data"]["k"], 2);
}

TEST_F(Uploader, UrlsAreReadWhenTheBatchIsSentAndASetWithoutUrlsSendsNothing) {
    auto* m = StartManager();
    EXPECT_EQ(BigQueryLoggerManager::Sets().size(), 2u);
    EXPECT_EQ(m->GetSet()->Name(), "davedozA");
    m->GetGameEventSet()->LogDelay("t", R"({"k":0})", false); // no URLs in the default settings
    m->GetSet()->LogDelay("t", R"({"k":1})", false);
    // Set after the row was logged, yet the batch goes to /b: a waiting row is not tied to the
    // URLs of its set at logging time.
    m->GetSet()->SetUrls({Url("b")});
    m->Update(0); // the first tick flushes
    m->Update(0); // within the interval: nothing more
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Paths(), std::vector<std::string>{"/b"});
    // The row still counts as logged although its set had nowhere to send it.
    EXPECT_EQ(m->GetGameEventSet()->LogCountSinceStartup.load(), 1);
}

} // namespace
