// The downloader against a loopback server: slots, retries of failing files, fetches
// into files and memory, the MD5 retries and the stop of a running batch.

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <string>
#include <vector>

#include "core/Tools/Digest.h"
#include "platform/engine/Files.h"
#include "tests/update/UpdateTestSupport.h"
#include "update/DownloadManager.h"

using Velmo::Resources::DownloadManager;
using Velmo::Resources::DownloadPair;

namespace {

// dm is the process-wide instance, so the root path, slot count and error handler live in an
// object the tests share; each test sets the ones it relies on.
class Downloads : public UpdateTest::UpdateTest {
protected:
    // Ends in a slash because the tests append file names by plain concatenation, as in Dest() +
    // "a.bin".
    std::string Dest() const { return (temp.path() / "dest").string() + "/"; }
    DownloadManager& dm = DownloadManager::Instance();
};

TEST(DownloadManagerSizes, TimeOutFollowsTheFileSize) {
    struct Case {
        float size;
        int seconds;
    };
    // The expected values fit 0.15 s per unit of size, held between 5 and 180: 500 gives 75, 128
    // gives 19.2 and so 19, 10 gives 1.5 and is raised to 5, 5000 gives 750 and is lowered to 180.
    for (const Case c : {Case{10, 5}, Case{500, 75}, Case{5000, 180}, Case{128, 19}, Case{0, 5}})
        EXPECT_EQ(DownloadManager::GetTimeByFileSize(c.size), c.seconds) << c.size;
}

TEST(DownloadManagerPairs, EqualByKeyAndFileName) {
    const DownloadPair a{"a", "a_1", "m", 1.0f, true};
    // The last three members differ and the pairs still match, so equality rests on the key and
    // the file name alone.
    EXPECT_EQ(a, (DownloadPair{"a", "a_1", "other", 2.0f, false}));
    EXPECT_FALSE(a == (DownloadPair{"a", "a_2", "", 0.0f, false}));
    EXPECT_EQ(a.ToString(), "k:a,v:a_1,s:1");
}

TEST_F(Downloads, SlotsAreCappedAndAnEmptyQueueEndsAtOnce) {
    int all = 0;
    // The end callback has run before StartDownload returns, since no frame is run before the
    // checks. The slot count is held between 1 and 30: 40 becomes 30, and 0 becomes 1.
    dm.StartDownload(
        {}, nullptr, [&] { ++all; }, 40);
    EXPECT_EQ(dm.MaxDowningCount, 30);
    EXPECT_EQ(all, 1);
    EXPECT_FALSE(dm.isDownloading);
    dm.StartDownload(
        {}, nullptr, [&] { ++all; }, 0);
    EXPECT_EQ(dm.MaxDowningCount, 1);
    EXPECT_EQ(all, 2);
}

TEST_F(Downloads, FailingFilesGoBackToTheQueueUntilTheyArrive) {
    server.SetResponse("root/a.bin", "AAAA");
    server.SetResponse("root/b.bin", "BB");
    server.RefuseNext(3); // every attempt of the first file's first round and more
    std::vector<std::string> errors;
    std::vector<std::string> done;
    std::vector<std::string> raised;
    dm.OnDownloadOneError = [&](const std::string& path, const std::string&) { raised.push_back(path); };
    bool all = false;
    dm.SetRootPath(server.BaseUrl() + "/root/", Dest());
    // One slot makes the order certain: "a" uses up the three refusals and goes behind "b", which
    // arrives first. With two slots the refusals could be shared between both files.
    dm.StartDownload(
        {DownloadPair{"a", "a.bin", "", 4.0f}, DownloadPair{"b", "b.bin", "", 2.0f}},
        [&](const DownloadPair& p, const std::string& error) { (error.empty() ? done : errors).push_back(p.Key); },
        [&] { all = true; }, 1);
    ASSERT_TRUE(Until([&] { return all; }));
    EXPECT_EQ(errors, std::vector<std::string>{"a"}) << "three refused attempts make one failure";
    EXPECT_EQ(done, (std::vector<std::string>{"b", "a"})) << "the failed file went to the end";
    EXPECT_EQ(raised.size(), 1u);
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest() + "a.bin"), "AAAA");
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest() + "b.bin"), "BB");
}

TEST_F(Downloads, AWrongChecksumIsFetchedAgainThreeTimesThenAccepted) {
    DownloadManager::CheckMD5OnDownloadAb = true;
    server.SetResponse("f.bin", "body");
    std::vector<std::string> raised;
    dm.OnDownloadOneError = [&](const std::string&, const std::string& e) { raised.push_back(e); };
    bool ended = false;
    std::string error = "unset";
    dm.DownloadOne(
        server.BaseUrl() + "/f.bin",
        [&](const std::string* data, const std::string& e) {
            ended = true;
            error = e;
            EXPECT_EQ(data, nullptr) << "a fetch into a file hands no bytes";
        },
        3, 0.1f, Dest() + "f.bin", 1.0f, false, "00000000000000000000000000000000");
    ASSERT_TRUE(Until([&] { return ended; }));
    EXPECT_EQ(error, "");
    // One first fetch and three retries make 4. The first three mismatches each raise an error;
    // the fourth raises none, and the caller ends with an empty error and the file on disk.
    EXPECT_EQ(RequestsFor("/f.bin"), 4);
    EXPECT_EQ(raised, std::vector<std::string>(3, "download md5 not same"));
    EXPECT_TRUE(std::filesystem::exists(Dest() + "f.bin"));

    // The right checksum: one fetch.
    ended = false;
    dm.DownloadOne(
        server.BaseUrl() + "/f.bin", [&](const std::string*, const std::string&) { ended = true; }, 3, 0.1f,
        Dest() + "g.bin", 1.0f, false, Velmo::Core::Tools::Digest::Md5Hex(std::string_view("body")));
    ASSERT_TRUE(Until([&] { return ended; }));
    EXPECT_EQ(RequestsFor("/f.bin"), 5);
}

TEST_F(Downloads, InMemoryFetchHandsTheBytesAndAStopSilencesTheBatch) {
    // The explicit length keeps the zero byte; built from the bare literal, the string would end
    // after "a".
    server.SetResponse("m.txt", std::string("a\0b", 3));
    std::string got;
    // The empty target path selects the fetch into memory. "?" stands for a null data pointer, so
    // the wait below ends in that case too and the comparison fails.
    dm.DownloadOne(
        server.BaseUrl() + "/m.txt", [&](const std::string* data, const std::string&) { got = data ? *data : "?"; }, 1,
        0.0f, "", 1.0f, false, "");
    ASSERT_TRUE(Until([&] { return !got.empty(); }));
    EXPECT_EQ(got, std::string("a\0b", 3));

    server.Hold("held.bin");
    server.SetResponse("held.bin", "x");
    int calls = 0;
    dm.SetRootPath(server.BaseUrl() + "/", Dest());
    dm.StartDownload(
        {DownloadPair{"h", "held.bin", "", 0.0f, false}}, [&](auto&, auto&) { ++calls; }, [&] { ++calls; }, 8);
    // Stop only once the request has reached the server; otherwise the batch might be stopped
    // before its fetch began, and the late reply would go untested.
    ASSERT_TRUE(Until([&] { return server.Waiting("held.bin") == 1; }));
    DownloadManager::StopAllDownload();
    EXPECT_FALSE(dm.isDownloading);
    server.ReleaseHeld("held.bin");
    // The condition is never true, so this simply runs 30 frames in which the released reply could
    // still reach a callback or write the file.
    Until([] { return false; }, 30);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(std::filesystem::exists(Dest() + "held.bin"));
}

} // namespace
