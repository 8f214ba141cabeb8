#pragma once

// The content-update tests: a fresh engine and downloader per test, content servers
// on loopback, and frame loops that give the transfers socket time between frames
// (bounded; never a sleep).

#include <string>

#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequest.h"
#include "resources/PathConst.h"
#include "tests/platform/engine/EngineTestSupport.h"
#include "tests/support/TestHttpServer.h"
#include "update/DownloadManager.h"

namespace UpdateTest {

class UpdateTest : public EngineTest::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Velmo::Resources::PathConst::Reset();
        Velmo::Resources::PathConst::SetServerRootUrls({server.BaseUrl()});
        Velmo::Resources::DownloadManager::Instance().Reset();
        Velmo::Resources::DownloadManager::CheckMD5OnDownloadAb = false;
    }
    void TearDown() override {
        Velmo::Resources::DownloadManager::Instance().Reset();
        Velmo::Resources::DownloadManager::CheckMD5OnDownloadAb = false;
        Velmo::Resources::PathConst::Reset();
        EngineTest::TearDown();
    }
    template <typename F>
    static bool Until(F done, int frames = 3000) {
        return ::EngineTest::FramesUntil(done, frames);
    }
    // Requests for one path so far.
    int RequestsFor(const std::string& path) const {
        int n = 0;
        for (const auto& r : server.Requests())
            n += r.path == path;
        return n;
    }

    TestSupport::TestHttpServer server;
};

} // namespace UpdateTest
