#pragma once

// The analytics tests' fixture: a fresh engine and framework registry, a fixed wall
// clock, the uploader's normal profile, and a loopback collector.

#include <string>
#include <vector>

#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Debug.h"
#include "services/BigQueryDataSet.h"
#include "services/BigQueryLogServer.h"
#include "services/BigQueryLoggerManager.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/TestHttpServer.h"

namespace AnalyticsTest {

class AnalyticsTest : public EngineTest::EngineTest {
protected:
    static constexpr std::int64_t kNow = 1767225600; // 2026-01-01 00:00:00 UTC

    void SetUp() override {
        EngineTest::SetUp();
        Engine::DateTime::SetOverride([this] { return clockMs; });
        Velmo::Logger::BigQueryLogServer::SetTimeOut(10);
        Velmo::Logger::BigQueryLogServer::SetRetryTimes(5);
        Velmo::Logger::BigQueryLoggerManager::ClearSets();
        Velmo::Logger::BigQueryLoggerManager::Records().Clear();
        server.SetResponse("a", "ok");
        server.SetResponse("b", "ok");
        server.SetResponse("c", "ok");
    }
    void TearDown() override {
        Engine::DateTime::SetOverride(nullptr);
        EngineTest::TearDown();
    }

    std::string Url(const std::string& name) const { return server.BaseUrl() + "/" + name; }

    // Registers the manager with a framework registry; its default set posts to "/a".
    Velmo::Logger::BigQueryLoggerManager* StartManager() {
        Velmo::Core::CoroutineManager::Instance();
        auto* gm = Velmo::Core::GameManager::Instance();
        gm->Init();
        auto* m = gm->AddManager<Velmo::Logger::BigQueryLoggerManager>();
        m->GetSet()->SetUrls({Url("a")});
        return m;
    }

    // Frames of step seconds of game time until done holds (at most frames of them);
    // the transfers get a little socket time between frames.
    template <typename F>
    bool Until(F done, float step = 0.5f, int frames = 400) {
        for (int i = 0; i < frames; ++i) {
            if (done())
                return true;
            if (Engine::WebRequest::RunningCount() > 0)
                Engine::WebRequest::Wait(0.02f);
            Engine::Runtime::RunFrame(step);
        }
        return done();
    }
    // Runs frames until every batch handed to the uploader has ended.
    bool Settle(float step = 0.5f) {
        return Until([] { return Velmo::Logger::BigQueryLogServer::Pending() == 0; }, step);
    }

    // The bodies the collector received, parsed, and the paths they went to.
    std::vector<Engine::Json> Bodies() const {
        std::vector<Engine::Json> out;
        for (const auto& r : server.Requests())
            out.push_back(Engine::JsonUtil::Parse(r.body));
        return out;
    }
    std::vector<std::string> Paths() const {
        std::vector<std::string> out;
        for (const auto& r : server.Requests())
            out.push_back(r.path);
        return out;
    }

    // The rows of a set's delayed batch as the collector would get them (closed).
    static Engine::Json DelayedRows(const Velmo::Logger::BigQueryDataSet& set) {
        std::string text = set.GetString(true);
        text.insert(text.size() - 1, "]");
        return Engine::JsonUtil::Parse(text)["tables"];
    }

    std::int64_t clockMs = kNow * 1000;
    TestSupport::TestHttpServer server;
};

} // namespace AnalyticsTest
