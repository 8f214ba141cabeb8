// The content-pack manager against a loopback content server holding pack 1: three
// containers (a needs b; c alone) and the pack's manifest, under the server layout
// Pack/Android/PV3.0.0/. The manager is the resource loaders' pack manager once used.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/Setting/VelmoSetting.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Files.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/Workers.h"
#include "resources/CsvFileListUtil.h"
#include "resources/IPackHotfixManager.h"
#include "resources/PackManifestUtil.h"
#include "resources/PathConst.h"
#include "resources/ResourceLoaderManager.h"
#include "resources/ResourcesLoaderSetting.h"
#include "resources/loader/AssetResourcesLoaderBridge.h"
#include "resources/loader/AssetsBundleLoaderBridge.h"
#include "tests/update/UpdateTestSupport.h"
#include "update/PackHotfixManager.h"

using Velmo::AssetBuilder::CsvFileListInfo;
using Velmo::AssetBuilder::CsvFileListUtil;
using Velmo::AssetBuilder::PackAssetBundleInfo;
using Velmo::AssetBuilder::PackManifestUtil;
using Velmo::Resources::IPackHotfixManager;
using Velmo::Resources::PackHotfixManager;
using Velmo::Resources::PackHotfixState;
using Velmo::Resources::PathConst;

namespace {

// Runs the pack manager through pulls, checks, downloads, stops and refreshes, then compares the
// states it reports with the requests the server saw and the files left in the destination folder.
// The fixture turns short container descriptions into a served pack, and its helpers turn
// callbacks into return values by running frames until an answer comes. The manager is one shared
// instance, so the fixture resets it before and after each test. Where a test must look at a
// download in progress, it holds one server answer back and releases it later.
const std::string kRoot = "Pack/Android/PV3.0.0/";

// Derives from the update fixture for the loopback server, the temporary folder and the frame
// loops. Tests start with pack 1 on the server, but the manager has pulled nothing yet.
class Packs : public UpdateTest::UpdateTest {
protected:
    // The base set-up comes first because it points the server root at this test's own server. The
    // manager outlives a test, so without its reset the lists of the previous test would still be
    // there.
    void SetUp() override {
        UpdateTest::SetUp();
        ResourceLoaderManager::Reset();
        packs.Reset();
        Serve(1, {{"a", "a_1", {"Assets/x/Asset_A.prefab"}, {"b"}},
                  {"b", "b_1", {"Assets/x/asset_b.png"}, {}},
                  {"c", "c_1", {"Assets/x/asset_c.png"}, {}}});
    }
    // Undoes the set-up in reverse, so the manager is reset while the server and the paths it uses
    // still exist.
    void TearDown() override {
        packs.Reset();
        ResourceLoaderManager::Reset();
        UpdateTest::TearDown();
    }
    struct Container {
        std::string name;
        std::string file;
        std::vector<std::string> assets;
        std::vector<std::string> deps;
    };
    // Puts a pack's list, manifest and container files on the server.
    void Serve(int pack, const std::vector<Container>& containers) {
        std::vector<CsvFileListUtil::Row> rows;
        std::vector<std::shared_ptr<PackAssetBundleInfo>> infos;
        for (const Container& c : containers) {
            // Each row has size 1.0 and location 12. The totals tested below rest on the size, and
            // the location is one that the manager must replace when it records an installed file.
            rows.push_back(std::make_shared<CsvFileListInfo>(c.name, c.file, "", 1.0f, -1, 0u, 12));
            infos.push_back(std::make_shared<PackAssetBundleInfo>(c.name, "h", c.assets, c.deps));
            server.SetResponse(kRoot + "AssetBundle/" + c.file, "bytes of " + c.name);
        }
        const std::string manifestFile = "manifest_" + std::to_string(pack);
        const auto saved = temp.path() / manifestFile;
        // Save writes to a path, so the manifest goes through the temporary folder and its bytes
        // are read back to become the server's answer.
        PackManifestUtil::Save(infos, saved, false);
        server.SetResponse(kRoot + "AssetBundle/" + manifestFile, Engine::Files::ReadGuarded(saved));
        // The manifest is listed as one more file, after the containers. A pack of three
        // containers therefore has four rows to download, and its names come out as a, b, c,
        // PackManifest1.
        rows.push_back(std::make_shared<CsvFileListInfo>(PathConst::GetCustomPackManifest(pack), manifestFile, "", 1.0f,
                                                         -1, 0u, 12));
        // The list lies directly under the root, while the files it names lie in the AssetBundle
        // folder below it.
        server.SetResponse(kRoot + PathConst::GetPackFileList(pack), CsvFileListUtil::ToText(rows));
    }
    std::string Dest(const std::string& name = "") const { return PathConst::DestPath() + name; }
    // Returns whether the pull called back within the frame limit, and also fails the test unless
    // it did so exactly once. It says nothing of whether the lists themselves arrived.
    bool Pull(const std::vector<int>& ids) {
        int calls = 0;
        packs.PullPackFileLists(ids, [&] { ++calls; });
        const bool ok = Until([&] { return calls > 0; });
        Until([] { return false; }, 5); // a second call would show here
        EXPECT_EQ(calls, 1);
        return ok;
    }
    // Works for a callback that comes inside start as well as for one that comes frames later. The
    // callback writes to a local vector, so it must not be used for a start that can answer after
    // the wait is over. None is also the result when no answer came, but then the size check has
    // already failed.
    PackHotfixState Await(const std::function<void(IPackHotfixManager::StateCallback)>& start) {
        std::vector<PackHotfixState> got;
        start([&](PackHotfixState s) { got.push_back(s); });
        Until([&] { return !got.empty(); });
        EXPECT_EQ(got.size(), 1u);
        return got.empty() ? PackHotfixState::None : got.back();
    }
    // Counts requests, not completed answers, so a held or cut-off transfer counts too. The server
    // records paths with a leading slash, which the paths given to SetResponse lack.
    int Fetches(const std::string& file) const { return RequestsFor("/" + kRoot + "AssetBundle/" + file); }

    PackHotfixManager& packs = PackHotfixManager::Instance();
};

TEST_F(Packs, AWholePackIsCheckedDownloadedRecordedAndHandedToTheLoaders) {
    EXPECT_EQ(&IPackHotfixManager::Current(), &packs) << "the first use installs it";
    ASSERT_TRUE(Pull({1}));
    // Pack 2 was never asked for, so only the first entry is true.
    EXPECT_EQ(packs.CheckPackPullOver({1, 2}), (std::vector<bool>{true, false}));
    // Pack 1 has four rows of size 1.0, which makes 4.0. The second mention of the pack finds all
    // of them counted already and adds 0.0.
    EXPECT_EQ(packs.GetPackDownloadSize({1, 1}), (std::vector<float>{4.0f, 0.0f})) << "each file counted once";
    EXPECT_EQ(Await([&](auto cb) { packs.CheckPack(1, cb, false); }), PackHotfixState::NeedDownload);

    std::vector<PackHotfixState> states;
    // One file held: a loopback answer can otherwise land before StartDownload returns.
    const std::string held = kRoot + "AssetBundle/a_1";
    server.Hold(held);
    packs.StartDownload(
        1, [&](PackHotfixState s) { states.push_back(s); }, false);
    EXPECT_EQ(packs.DownloadingPack(), 1);
    EXPECT_TRUE(packs.IsDownloading());
    // The last argument false asks for normal speed, which allows 8 files at a time; true asks for
    // the slow download, which allows 4.
    EXPECT_EQ(Velmo::Resources::DownloadManager::Instance().MaxDowningCount, 8);
    // a_1 is still held, so the progress cannot have reached 1 whatever the other files have done.
    EXPECT_LT(packs.DownloadProgers(), 1.0f);
    server.ReleaseHeld(held);
    ASSERT_TRUE(Until([&] { return !states.empty(); }));
    EXPECT_EQ(states, std::vector<PackHotfixState>{PackHotfixState::DownloadOver});
    EXPECT_EQ(packs.DownloadProgers(), 1.0f);
    EXPECT_EQ(packs.DownloadingPack(), IPackHotfixManager::NotDownloading);
    EXPECT_EQ(packs.DownloadSize, packs.NeedDownAllSize);
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("a_1")), "bytes of a");
    EXPECT_TRUE(std::filesystem::exists(Dest("manifest_1")));

    // The merged lists on disk: every row at PersistentPack, the assets in the manifest.
    Engine::Workers::WaitIdle();
    Until([] { return false; }, 3);
    auto saved = CsvFileListUtil::LoadDicAtPath(Dest(PathConst::PacksFileListName));
    ASSERT_TRUE(saved);
    std::vector<std::string> ids = CsvFileListUtil::GetAllID(*saved);
    // Files finish in no fixed order, so the ids are sorted before comparing. Capitals sort before
    // small letters, which puts PackManifest1 first.
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"PackManifest1", "a", "b", "c"})) << "in the order they arrived";
    // The server sent location 12 in each row; the saved rows must carry 3 instead, since the
    // location tells where an installed file came from.
    for (auto [id, row] : *saved)
        EXPECT_EQ(row->Location, 3) << id;
    auto manifest = PackManifestUtil::Load(Dest(PathConst::PacksManifestName));
    ASSERT_TRUE(manifest);
    // The lookup goes by the file name in lower case, without folder or extension:
    // Assets/x/Asset_A.prefab is found as asset_a. It gives null for an unknown name, hence the
    // assert before the pointer is read.
    ASSERT_NE(manifest->GetBundleName("asset_a"), nullptr);
    EXPECT_EQ(*manifest->GetBundleName("asset_a"), "a");

    EXPECT_EQ(Await([&](auto cb) { packs.CheckPack(1, cb, false); }), PackHotfixState::None);
    EXPECT_TRUE(packs.CheckPackExist(1));
    EXPECT_EQ(packs.GetPackFileListNames(1), (std::vector<std::string>{"a", "b", "c", "PackManifest1"}));
    EXPECT_FALSE(packs.IsChecking());

    // A later life reads what this one saved: nothing left to fetch.
    ASSERT_TRUE(Pull({1}));
    EXPECT_EQ(packs.GetPackDownloadSize({1}), std::vector<float>{0.0f});
    // Taken after the pull, which may ask the server itself, so only requests made by the download
    // would change the count.
    const int before = static_cast<int>(server.RequestCount());
    states.clear();
    packs.StartDownload(
        1, [&](PackHotfixState s) { states.push_back(s); }, true);
    EXPECT_TRUE(packs.IsSlowDownload);
    // No frame has run since the call, so the callback must have come from inside StartDownload.
    EXPECT_EQ(states, std::vector<PackHotfixState>{PackHotfixState::DownloadOver}) << "nothing to fetch: at once";
    EXPECT_EQ(static_cast<int>(server.RequestCount()), before);
}

TEST_F(Packs, ListsThatFailStillCountAndChecksReportError) {
    // The server has no lists for packs 7 and 9. The callback still comes once for the whole
    // group, and which lists arrived has to be asked separately.
    ASSERT_TRUE(Pull({1, 7, 9}));
    EXPECT_EQ(packs.CheckPackPullOver({1, 7, 9}), (std::vector<bool>{true, false, false}));
    EXPECT_EQ(Await([&](auto cb) { packs.CheckPack(7, cb, false); }), PackHotfixState::Error);
    EXPECT_FALSE(packs.IsChecking());
    EXPECT_EQ(Await([&](auto cb) { packs.CheckPackFine(7, "asset_x", cb, false); }), PackHotfixState::Error);
    EXPECT_EQ(Await([&](auto cb) { packs.StartDownload(7, cb, false); }), PackHotfixState::Error);
    EXPECT_EQ(packs.DownloadingPack(), IPackHotfixManager::NotDownloading) << "nothing started";

    int calls = 0;
    // With nothing to wait for, the callback comes before the call returns; a caller must be ready
    // for that.
    packs.PullPackFileLists({}, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "no packs: at once";
}

TEST_F(Packs, OneAssetFetchesItsContainerAndDependenciesOnly) {
    // Pulls no list at all, so the check that follows starts without one for pack 1 and still has
    // to find the asset.
    ASSERT_TRUE(Pull({}));
    EXPECT_EQ(Await([&](auto cb) { packs.CheckPackFine(1, "asset_a", cb, false); }), PackHotfixState::NeedDownload);
    EXPECT_FALSE(packs.CheckPackFineExist(1, "asset_a"));
    // An asset that no container holds is an error and not None, which would mean that nothing
    // needs fetching.
    EXPECT_EQ(Await([&](auto cb) { packs.CheckPackFine(1, "no_such_asset", cb, false); }), PackHotfixState::Error);

    std::vector<PackHotfixState> states;
    server.Hold(kRoot + "AssetBundle/b_1"); // the download cannot end before the check below
    packs.StartDownloadFine(
        1, "asset_a", [&](PackHotfixState s) { states.push_back(s); }, true);
    EXPECT_EQ(Velmo::Resources::DownloadManager::Instance().MaxDowningCount, 4);
    // While a download runs, a check is answered with IsChecking instead of a verdict on files
    // that are still changing.
    EXPECT_EQ(Await([&](auto cb) { packs.CheckPackFine(1, "asset_a", cb, false); }), PackHotfixState::IsChecking);
    server.ReleaseHeld(kRoot + "AssetBundle/b_1");
    ASSERT_TRUE(Until([&] { return !states.empty(); }));
    EXPECT_EQ(states, std::vector<PackHotfixState>{PackHotfixState::DownloadOver});
    EXPECT_EQ(Fetches("a_1"), 1);
    EXPECT_EQ(Fetches("b_1"), 1);
    // asset_a lies in a, which needs b, so a_1 and b_1 are fetched. Nothing leads to c, which
    // stays on the server.
    EXPECT_EQ(Fetches("c_1"), 0);
    EXPECT_TRUE(packs.CheckPackFineExist(1, "asset_a"));
    EXPECT_FALSE(packs.CheckPackFineExist(1, "asset_c"));
    ASSERT_NE(packs.PacksManifest()->GetBundleName("asset_a"), nullptr) << "the asset resolves at once";
    EXPECT_EQ(*packs.PacksManifest()->GetBundleName("asset_a"), "a");
    EXPECT_EQ(Await([&](auto cb) { packs.CheckPackFine(1, "asset_a", cb, false); }), PackHotfixState::None);

    // A deleted dependency is missing again.
    std::filesystem::remove(Dest("b_1"));
    // a_1 is still on disk, yet the asset counts as missing: the check looks at the files of the
    // dependencies as well as at the asset's own container.
    EXPECT_FALSE(packs.CheckPackFineExist(1, "asset_a"));
}

TEST_F(Packs, AStopKeepsWhatArrivedAndTheNextDownloadFetchesTheRest) {
    ASSERT_TRUE(Pull({1}));
    // Keeps the download unfinished with three of its four files in place, which is the state the
    // stop has to deal with.
    server.Hold(kRoot + "AssetBundle/c_1");
    std::vector<PackHotfixState> states;
    packs.StartDownload(
        1, [&](PackHotfixState s) { states.push_back(s); }, false);
    // Waits for the files themselves, because the download reports nothing until it has ended.
    ASSERT_TRUE(Until([&] {
        return std::filesystem::exists(Dest("b_1")) && std::filesystem::exists(Dest("a_1")) &&
               std::filesystem::exists(Dest("manifest_1"));
    }));
    packs.StopDownload();
    // Released only after the stop, so an answer that still arrives must neither be recorded nor
    // wake the callback. The twenty frames below give it time to do so.
    server.ReleaseHeld(kRoot + "AssetBundle/c_1");
    EXPECT_EQ(packs.DownloadingPack(), IPackHotfixManager::NotDownloading);
    Until([] { return false; }, 20);
    EXPECT_TRUE(states.empty()) << "a stopped download reports nothing";
    // The stop has to save the rows of the three finished files. Without them the next download
    // would fetch those files again.
    auto saved = CsvFileListUtil::LoadDicAtPath(Dest(PathConst::PacksFileListName));
    ASSERT_TRUE(saved);
    std::vector<std::string> ids = CsvFileListUtil::GetAllID(*saved);
    std::sort(ids.begin(), ids.end());
    EXPECT_EQ(ids, (std::vector<std::string>{"PackManifest1", "a", "b"})) << "in the order they arrived";

    packs.StopDownload(); // idle: nothing
    EXPECT_EQ(Await([&](auto cb) { packs.StartDownload(1, cb, false); }), PackHotfixState::DownloadOver);
    EXPECT_EQ(Fetches("a_1"), 1);
    // One request was cut off by the stop and one made by the second download. a_1 stays at one
    // because it was kept.
    EXPECT_EQ(Fetches("c_1"), 2);
}

TEST_F(Packs, ServerRowsWithPathsForNamesAreNeverFetched) {
    std::vector<CsvFileListUtil::Row> rows{std::make_shared<CsvFileListInfo>("evil", "../evil", "", 1.0f, -1, 0u, 12),
                                           std::make_shared<CsvFileListInfo>("abs", "/tmp/abs", "", 1.0f, -1, 0u, 12),
                                           std::make_shared<CsvFileListInfo>("ok", "ok_1", "", 1.0f, -1, 0u, 12)};
    server.SetResponse(kRoot + "AssetBundle/ok_1", "fine");
    ASSERT_TRUE(Pull({}));
    // The list is handed over as text, so no request is made for it, and a null callback is
    // accepted.
    packs.PullPackFileLists({3}, nullptr, {CsvFileListUtil::ToText(rows)});
    // The two refused rows neither fail the download nor keep it waiting; it ends once ok_1 has
    // arrived.
    EXPECT_EQ(Await([&](auto cb) { packs.StartDownload(3, cb, false); }), PackHotfixState::DownloadOver);
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("ok_1")), "fine");
    EXPECT_EQ(server.RequestCount(), 1u);
    // The destination ends in a slash, so the first parent_path only drops the slash and the
    // second goes one folder up. For /d/files/ this looks for /d/evil, where ../evil would have
    // landed.
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::path(Dest()).parent_path().parent_path() / "evil"));
}

TEST_F(Packs, ParallelFilesAreClampedToOneToEight) {
    ASSERT_TRUE(Pull({1}));
    // 20 is cut to 8, 0 is raised to 1 and 3 is used as it is. The argument is an int here, which
    // picks the overload that takes a count; false and true elsewhere pick the one that takes a
    // speed.
    for (const auto& [asked, used] : {std::pair{20, 8}, std::pair{0, 1}, std::pair{3, 3}}) {
        std::vector<PackHotfixState> states;
        packs.StartDownload(
            1, [&](PackHotfixState s) { states.push_back(s); }, asked);
        EXPECT_EQ(Velmo::Resources::DownloadManager::Instance().MaxDowningCount, used) << asked;
        EXPECT_FALSE(packs.IsSlowDownload);
        ASSERT_TRUE(Until([&] { return !states.empty(); }));
        // Without removing the files, the next round would have nothing to fetch and would end at
        // once.
        for (const char* f : {"a_1", "b_1", "c_1", "manifest_1"})
            std::filesystem::remove(Dest(f));
    }
}

TEST_F(Packs, CombinedListsFillEachPacksListAndANameTwiceFailsTheParse) {
    const std::string header = "ID,PackID,Name,BundleName,MD5,Size,EncryptKeyType,CRC32,Location\n"
                               "int,int,string,string,string,float,int,uint,int\n,,,,,,,,\n";
    int calls = 0;
    packs.PullCombinedPackFileLists(
        "all.csv", [&] { ++calls; },
        header + "1,4,x,x_1,,2.000,-1,0,12\n2,5,y,y_1,,1.000,-1,0,12\n"
                 "3,4,z,z_1,,1.000,-1,0,12\n");
    // The content was passed in, so it is parsed and the callback made before the call returns.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(packs.GetPackFileListNames(4), (std::vector<std::string>{"x", "z"}));
    EXPECT_EQ(packs.GetPackFileListNames(5), std::vector<std::string>{"y"});
    // Rows 1 and 3 belong to pack 4 and give 2.0 + 1.0 = 3.0; row 2 alone gives pack 5 its 1.0.
    EXPECT_EQ(packs.GetPackDownloadSize({4, 5}), (std::vector<float>{3.0f, 1.0f}));

    packs.PullCombinedPackFileLists(
        "all.csv", [&] { ++calls; }, header + "1,4,x,x_1,,2.000,-1,0,12\n2,4,x,x_2,,1.000,-1,0,12\n");
    EXPECT_EQ(calls, 2);
    // x appears twice for pack 4, so the parse fails. The callback still comes, but pack 4, which
    // had a good list before, no longer counts as pulled.
    EXPECT_EQ(packs.CheckPackPullOver({4}), std::vector<bool>{false});

    // Fetched from the server when no content is given.
    server.SetResponse(kRoot + "all.csv", header + "1,6,w,w_1,,1.000,-1,0,12\n");
    packs.PullCombinedPackFileLists("all.csv", [&] { ++calls; });
    ASSERT_TRUE(Until([&] { return calls == 3; }));
    EXPECT_EQ(packs.GetPackFileListNames(6), std::vector<std::string>{"w"});
}

// With the manifests kept apart, a refresh merges the installed pack manifests and the
// main content's manifest into the loaders' pack lookup.
class RefreshedPacks : public Packs, public ::testing::WithParamInterface<bool> {
protected:
    // The settings section is registered before Init, and the web settings are applied after it
    // because they need the live instance. The installed files are then written by hand, so the
    // refresh works from disk without any download.
    void SetUp() override {
        Packs::SetUp();
        Velmo::Setting::VelmoSetting::RegisterSection<Velmo::Resources::ResourcesLoaderSetting>();
        Engine::AppPaths::SetContentPath(VORU_CONTENT_DIR); // the packaged settings asset
        Velmo::Setting::VelmoSetting::Init(nullptr);
        ASSERT_NE(Velmo::Setting::VelmoSetting::Instance(), nullptr);
        Velmo::Setting::VelmoSetting::Instance()->SetWebSettings(
            "json_ResourcesLoaderSetting", R"({"ManualLoadManifest": true})",
            Engine::TypeName<Velmo::Resources::ResourcesLoaderSetting>());
        std::filesystem::create_directories(Dest());
        WriteManifest("main_m", "base", "Assets/b/Asset_Base.png");
        WriteManifest("pm1", "a", "Assets/a/Asset_A.png");
        // The main manifest is found through the row with id Manifest in the main list, and the
        // pack manifest through PackManifest1 in the packs list. The file names main_m and pm1 are
        // free to differ from the ids.
        CsvFileListUtil::Save(std::vector<CsvFileListUtil::Row>{std::make_shared<CsvFileListInfo>("Manifest", "main_m",
                                                                                                  "", 1.0f, -1, 0u, 1)},
                              Dest(PathConst::FileListName));
        CsvFileListUtil::Save(
            std::vector<CsvFileListUtil::Row>{
                std::make_shared<CsvFileListInfo>("PackManifest1", "pm1", "", 1.0f, -1, 0u, 3),
                std::make_shared<CsvFileListInfo>("a", "a_1", "", 1.0f, -1, 0u, 3)},
            Dest(PathConst::PacksFileListName));
        // The refresh hands its result to the loader in use, so the bridge is installed here and
        // kept in the fixture for the test to query.
        ResourceLoaderManager::Use(bridge, std::make_shared<Velmo::Resources::AssetResourcesLoaderBridge>());
    }
    void TearDown() override {
        Velmo::Setting::VelmoSetting::Reset();
        Packs::TearDown();
    }
    void WriteManifest(const std::string& file, const std::string& container, const std::string& asset) {
        PackManifestUtil::Save({std::make_shared<PackAssetBundleInfo>(container, "h", std::vector<std::string>{asset},
                                                                      std::vector<std::string>{})},
                               Dest(file), false);
    }
    std::shared_ptr<Velmo::Resources::AssetsBundleLoaderBridge> bridge =
        std::make_shared<Velmo::Resources::AssetsBundleLoaderBridge>();
};

TEST_P(RefreshedPacks, InstalledManifestsReachTheLoaders) {
    bool called = false;
    packs.RefreshAssetLoadInfos(
        {1}, [&] { called = true; }, GetParam());
    // Waiting for the workers in each round lets a background read finish, so that a following
    // frame can deliver its callback. When the parameter is false, the wait changes nothing.
    ASSERT_TRUE(Until([&] {
        Engine::Workers::WaitIdle();
        return called;
    }));
    EXPECT_EQ(bridge->GetBundleName("asset_a"), "a");
    EXPECT_EQ(bridge->GetBundleName("asset_base"), "base") << "the main manifest merged last";
    EXPECT_NE(bridge->GetBundleInfo("a"), nullptr) << "the pack list handed on too";
}

INSTANTIATE_TEST_SUITE_P(Reads, RefreshedPacks, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "InTheBackground" : "AtOnce"; });

// A plain container has key -1 and an id that is neither a manifest's nor one ending in .csv,
// .json or .txt. ui_main with key 3 shows that the name alone is not enough.
TEST(PackHotfixManagerRules, WhatCountsAsAPlainContainer) {
    struct Case {
        const char* id;
        int key;
        bool plain;
    };
    for (const Case c : {Case{"ui_main", -1, true}, Case{"ui_main", 3, false}, Case{"Lang.csv", -1, false},
                         Case{"cfg.json", -1, false}, Case{"notes.txt", -1, false}, Case{"Manifest", -1, false},
                         Case{"PackManifest4", -1, false}})
        EXPECT_EQ(PackHotfixManager::CheckIsUAb(c.id, c.key), c.plain) << c.id << " " << c.key;
    EXPECT_EQ(PathConst::GetPackOSPath("http://h/", "3.0.0", 0), "http://h/Pack/Android/PV3.0.0/");
    // A number other than 0 adds a Temp folder, so 2 gives Temp2/ at the end, while 0 adds
    // nothing. The manifest names below follow the same rule: 0 has no suffix.
    EXPECT_EQ(PathConst::GetPackOSPath("", "3.0.0", 2), "Pack/Android/PV3.0.0/Temp2/");
    EXPECT_EQ(PathConst::GetCustomPackManifest(0), "PackManifest");
    EXPECT_EQ(PathConst::GetCustomPackManifest(2), "PackManifest2");
}

} // namespace
