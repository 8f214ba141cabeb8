// The version check and content update against loopback content servers: the version
// table, the target choice, steps of one content version each, the server test, the
// failures (each ends the check in Error with nothing recorded) and the developer
// panel's test versions. The installed app is 1.0.0, so the build line is LV1.0.

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CoroutineManager.h"
#include "core/Setting/VelmoSetting.h"
#include "core/Tools/Digest.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TypeName.h"
#include "resources/CsvFileListUtil.h"
#include "resources/HotfixVersion.h"
#include "resources/PathConst.h"
#include "resources/ResourcesLoaderSetting.h"
#include "tests/update/UpdateTestSupport.h"
#include "update/CsvHotfix.h"
#include "update/HotFixManager.h"
#include "update/UICheckHotfix.h"

using Velmo::AssetBuilder::CsvFileListInfo;
using Velmo::AssetBuilder::CsvFileListUtil;
using Velmo::AssetBuilder::GraphicsQuality;
using Velmo::Resources::CsvHotfix;
using Velmo::Resources::HotfixErrorCode;
using Velmo::Resources::HotFixManager;
using Velmo::Resources::HotfixState;
using Velmo::Resources::HotfixVersion;
using Velmo::Resources::PathConst;

namespace {

// The platform folder has no quality suffix here; with GraphicsQuality::Low it would be
// AndroidLow. LV1.0 holds the major and minor number only, so versions 1.0.1 and 1.0.2 share this
// folder.
const std::string kLine = "Hotfix/Android/LV1.0/";

// Builds a version table: column names, column types and an empty third line, then one line per
// row. {"1.0.0", "1.0.2"} becomes "1.0.0,1.0.2,1.5,0"; an optional third cell sets ForceUpdate. A
// row needs at least two cells.
std::string Table(const std::vector<std::vector<std::string>>& rows) {
    std::string text = "ID,HotVer,Size,ForceUpdate\nstring,string,float,bool\n,,,\n";
    for (const auto& r : rows)
        text += r[0] + "," + r[1] + ",1.5," + (r.size() > 2 ? r[2] : "0") + "\n";
    return text;
}

TEST(HotfixVersions, ParseCompareAndText) {
    // A missing third number counts as 0 and a fourth is ignored. The bad texts below show that at
    // least two parts are needed and that the first three must be numbers.
    EXPECT_EQ(HotfixVersion("2.5"), HotfixVersion(2, 5, 0));
    EXPECT_EQ(HotfixVersion("2.5.3.9"), HotfixVersion(2, 5, 3));
    for (const char* bad : {"", "2", "x.1", "1.y", "1.2.z", "1..2"})
        EXPECT_FALSE(HotfixVersion::TryParse(bad)) << bad;
    // Parts compare as numbers; as text "1.10.0" would sort before "1.9.9".
    EXPECT_TRUE(HotfixVersion("1.10.0") > HotfixVersion("1.9.9"));
    // Equals and == differ: Equals weighs a minor step as 1024 patch steps, so 0.1.0 and 0.0.1024
    // are the same to it, while == compares part by part.
    EXPECT_TRUE(HotfixVersion(0, 1, 0).Equals(HotfixVersion(0, 0, 1024)));
    EXPECT_FALSE(HotfixVersion(0, 1, 0) == HotfixVersion(0, 0, 1024));
    EXPECT_EQ(HotfixVersion(1, 2, 7).ToString(), "1.2.7");
    EXPECT_EQ(HotfixVersion(1, 2, 7).ToStringShort(), "1.2");
    EXPECT_EQ(CsvHotfix("1.2.3", "1.2.5", 1.5f, true).ToString(), "id:1.2.3,hotv:1.2.5,size:1.5,force:True");

    // The second column may hold any text here, since the list of test versions is made from the
    // ID column. The order is by number, newest first, so 1.2.10 comes before 1.2.9.
    const auto table = HotFixManager::ParseVersionTable(Table({{"1.2.9", "x"}, {"1.2.10", "x"}, {"1.2.3", "x"}}));
    ASSERT_TRUE(table);
    EXPECT_EQ(HotFixManager::TempVersionIds(*table), (std::vector<std::string>{"1.2.10", "1.2.9", "1.2.3"}));
    EXPECT_FALSE(HotFixManager::ParseVersionTable("<html>not found</html>"));
}

TEST(HotfixPaths, ServerLayout) {
    // The quality is global state of PathConst: it is cleared first so that an earlier test can't
    // affect the paths, and again at the end so that Low does not reach later tests.
    PathConst::Reset();
    PathConst::SetGraphQuality(GraphicsQuality::Low);
    const HotfixVersion v(1, 2, 7);
    EXPECT_EQ(PathConst::GetHotVersionPath("", v, true), "Hotfix/AndroidLow/LV1.2/TempVersion.csv");
    EXPECT_EQ(PathConst::GetHotVersionPath("r/", v, false), "r/Hotfix/AndroidLow/LV1.2/Version.csv");
    // Containers lie in one folder per version line, while each content version has a folder of
    // its own, as in LV1.2/1.2.7/.
    EXPECT_EQ(PathConst::GetHotfixOSBundlePath("r/", v), "r/Hotfix/AndroidLow/LV1.2/AssetBundle/");
    // An explicit quality overrides the global one: Default gives Android although Low is set.
    EXPECT_EQ(PathConst::GetHotfixOSVersionPath("r/", v, GraphicsQuality::Default), "r/Hotfix/Android/LV1.2/1.2.7/");
    EXPECT_EQ(PathConst::GetLowPackFileList(2), "LowFileList2.csv");
    PathConst::Reset();
    EXPECT_EQ(PathConst::HotfixQualityStr, "");
}

TEST(HotfixTargets, TheTableDecides) {
    using Kind = HotFixManager::Target::Kind;
    // The first cell is the installed version and the second the version it moves to. A row that
    // names itself, such as 1.2.5, means there is nothing newer.
    const auto table = HotFixManager::ParseVersionTable(Table({{"1.2.3", "1.2.5"},
                                                               {"1.2.4", "1.2.5"},
                                                               {"1.2.5", "1.2.5"},
                                                               {"1.2.6", "1.2.9", "1"},
                                                               {"1.2.7", "latest"},
                                                               {"1.0.0", "1.0.0"}}));
    ASSERT_TRUE(table);
    struct Case {
        std::string installed;
        bool oneStep = false;
        bool enableGQ = false;
        std::string gq;
        Kind kind;
        std::string version;
    };
    // With oneStep the target is the next ID in the table on the way to the named version: 1.2.3
    // moves to 1.2.4 instead of 1.2.5, and from 1.2.4 the next step is 1.2.5 itself. With
    // enableGQ, a version that is up to date is still updated once, until gqVersion records it.
    const Case cases[] = {
        {"1.2.3", false, false, "", Kind::Update, "1.2.5"},
        {"1.2.3", true, false, "", Kind::Update, "1.2.4"},
        {"1.2.4", true, false, "", Kind::Update, "1.2.5"},
        {"1.2.5", false, false, "", Kind::UpToDate, ""},
        {"1.2.6", false, false, "", Kind::ForceUpdate, ""},
        {"1.2.7", false, false, "", Kind::NotAVersion, ""},
        {"1.2.8", false, false, "", Kind::NoRow, ""},
        {"1.0", false, false, "", Kind::UpToDate, ""},     // read as 1.0.0
        {"1.0.0", false, true, "", Kind::Update, "1.0.0"}, // the variant's files, once
        {"1.0.0", false, true, "1.0.0", Kind::UpToDate, ""},
    };
    for (const Case& c : cases) {
        HotFixManager::TargetOptions o;
        o.installedText = c.installed;
        o.appVer = HotfixVersion(1, 0, 0);
        o.enableGQ = c.enableGQ;
        o.gqVersion = c.gq;
        o.oneVersionOnce = c.oneStep;
        const auto t = HotFixManager::ChooseTarget(*table, o);
        EXPECT_EQ(t.kind, c.kind) << c.installed;
        // The target version is compared for Update alone; the other kinds are told apart by kind.
        if (c.kind == Kind::Update) {
            EXPECT_EQ(t.version.ToString(), c.version) << c.installed;
        }
    }
}

class Check : public UpdateTest::UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        Velmo::Core::CoroutineManager::Instance();
        // The manager is a process-wide instance, so state left by an earlier test is dropped
        // before this one subscribes.
        hm.Reset();
        // Errors are kept as the code's name, a space and the message, for example "DownloadFail
        // b:HTTP 404"; the tests compare this text.
        errorToken = hm.OnError.Subscribe(
            [this](HotfixErrorCode c, const std::string& m) { errors.push_back(ToString(c) + " " + m); });
        std::filesystem::create_directories(Dest());
    }
    void TearDown() override {
        hm.Reset();
        UICheckHotfix::Instance().Reset();
        UpdateTest::TearDown();
    }
    static std::string Dest(const std::string& name = "") { return PathConst::DestPath() + name; }
    // Each row has size 2.0, so the size totals can be checked by counting files: three files make
    // 6.0.
    static CsvFileListUtil::Row R(const std::string& id, const std::string& file, const std::string& md5 = "",
                                  int location = 0) {
        return std::make_shared<CsvFileListInfo>(id, file, md5, 2.0f, -1, 0u, location);
    }
    // The installed list, with each named file on disk.
    void Installed(const std::vector<CsvFileListUtil::Row>& rows) {
        // The old text differs from the "new ..." text that Publish serves, so a file's content
        // shows whether it was fetched. A test that needs a listed file to be absent must remove
        // it afterwards.
        for (const auto& r : rows)
            Engine::Files::WriteAtomic(Dest(r->BundleName), "old " + r->ID);
        CsvFileListUtil::Save(rows, Dest(PathConst::FileListName));
    }
    // A content version's list on a server, with its files.
    static void Publish(TestSupport::TestHttpServer& on, const std::string& version,
                        const std::vector<CsvFileListUtil::Row>& rows) {
        // The files go into the folder shared by the version line and the list into the version's
        // own folder. Publishing two versions therefore serves their files side by side, and a
        // name used by both is simply set twice.
        for (const auto& r : rows)
            on.SetResponse(kLine + "AssetBundle/" + r->BundleName, "new " + r->BundleName);
        on.SetResponse(kLine + version + "/" + PathConst::FileListName, CsvFileListUtil::ToText(rows));
    }
    // Runs one whole check and returns the states in the order they were reported. NeedDown is
    // reported once per step and is not final, so the loop goes on until another state arrives or
    // the frames run out; in the latter case the result holds what came so far.
    std::vector<HotfixState> Run(int frames = 3000) {
        states.clear();
        hm.CheckHotfix([this](HotfixState s) { states.push_back(s); }, versionText, "", false);
        Until([&] { return !states.empty() && states.back() != HotfixState::NeedDown; }, frames);
        return states;
    }
    // Reads the list from disk on each call, so it shows what was really recorded and not what the
    // manager holds in memory. Gives null when the list can't be loaded or has no such row.
    CsvFileListUtil::Row InstalledRow(const std::string& id) {
        auto list = CsvFileListUtil::LoadDicAtPath(Dest(PathConst::FileListName));
        const auto* r = list ? list->Find(id) : nullptr;
        return r ? *r : nullptr;
    }
    // Counts requests to the fixture's own server; those to a second server are not included. The
    // path starts with a slash here, unlike the names given to SetResponse.
    int Fetches(const std::string& file) const { return RequestsFor("/" + kLine + "AssetBundle/" + file); }

    HotFixManager& hm = HotFixManager::Instance();
    std::vector<HotfixState> states;
    std::vector<std::string> errors;
    // Passed to CheckHotfix as the version table. Left empty, the table is fetched from the
    // server; with text in it, no request is made for it.
    std::string versionText;
    Engine::Event<>::Token errorToken = 0;
};

TEST_F(Check, StepsFetchOnlyWhatChangedAndRecordTheVersionAfterEach) {
    Installed({R("a", "a_1", "", 1), R("b", "b_1", "", 1), R("d", "d_1", "", 1)});
    std::filesystem::remove(Dest("d_1")); // listed, but lost: fetched again
    server.SetResponse(kLine + "Version.csv", Table({{"1.0.0", "1.0.2"}, {"1.0.1", "1.0.2"}, {"1.0.2", "1.0.2"}}));
    Publish(server, "1.0.1", {R("a", "a_1"), R("b", "b_2"), R("d", "d_1")});
    Publish(server, "1.0.2", {R("a", "a_1"), R("b", "b_3"), R("c", "c_1"), R("d", "d_1")});

    // The table sends 1.0.0 straight to 1.0.2, so there is one step and one NeedDown, and the list
    // of 1.0.1 plays no part.
    EXPECT_EQ(Run(), (std::vector<HotfixState>{HotfixState::NeedDown, HotfixState::DownOver}));
    EXPECT_TRUE(errors.empty());
    EXPECT_FALSE(hm.IsHotfix);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("hot_version"), "1.0.2");
    EXPECT_EQ(Fetches("a_1"), 0) << "unchanged and present";
    EXPECT_EQ(Fetches("b_2"), 0) << "one step straight to the table's version";
    EXPECT_EQ(Fetches("b_3"), 1);
    EXPECT_EQ(Fetches("c_1"), 1);
    EXPECT_EQ(Fetches("d_1"), 1);
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("b_3")), "new b_3");
    EXPECT_EQ(InstalledRow("b")->BundleName, "b_3");
    // A fetched file is recorded with location 2, while an untouched row such as "a" keeps the 1
    // it was installed with.
    EXPECT_EQ(InstalledRow("b")->Location, 2);
    EXPECT_EQ(InstalledRow("a")->Location, 1);
    // b_3, c_1 and d_1 at 2.0 each; a_1 is unchanged and on disk, so it does not count.
    EXPECT_EQ(hm.DownloadSize, 6.0);
    EXPECT_EQ(hm.NeedDownAllSize, 6.0);
    EXPECT_EQ(hm.DownloadProgerss(), 0.75f) << "three files of three + 1";

    // Again from 1.0.0, one version a step: 1.0.1, then 1.0.2.
    Installed({R("a", "a_1", "", 1), R("b", "b_1", "", 1), R("d", "d_1", "", 1)});
    Engine::PlayerPrefs::SetString("hot_version", "1.0.0");
    // The installed version moves to 1.0.1 and then to 1.0.2, one NeedDown for each. b_2 was not
    // fetched in the first run, so its single fetch proves the stop at 1.0.1. The flag is static
    // and still holds for the run after this one.
    HotFixManager::DownloadOneVersionOnce = true;
    EXPECT_EQ(Run(), (std::vector<HotfixState>{HotfixState::NeedDown, HotfixState::NeedDown, HotfixState::DownOver}));
    EXPECT_EQ(Fetches("b_2"), 1);
    EXPECT_EQ(Engine::PlayerPrefs::GetString("hot_version"), "1.0.2");

    // Up to date: nothing fetched.
    const auto before = server.RequestCount();
    // hot_version is now 1.0.2, whose row names itself, so the check ends after reading the table.
    EXPECT_EQ(Run(), std::vector<HotfixState>{HotfixState::DownOver});
    EXPECT_EQ(server.RequestCount(), before + 1) << "only the table";
}

TEST_F(Check, AGivenTableIsUsedAndAForcedUpdateFetchesNothing) {
    // The third cell sets ForceUpdate, which wins over the newer version 1.0.5 in the same row: no
    // list and no file is requested.
    versionText = Table({{"1.0.0", "1.0.5", "1"}});
    EXPECT_EQ(Run(), std::vector<HotfixState>{HotfixState::ForceUpdate});
    EXPECT_EQ(server.RequestCount(), 0u);
    EXPECT_FALSE(hm.IsHotfix);
}

TEST_F(Check, FailuresEndInErrorWithNothingRecorded) {
    struct Case {
        std::string name;
        std::string table;                      // "" = none on the server
        std::vector<CsvFileListUtil::Row> list; // published as 1.0.1 when not empty
        std::string listText;                   // or this text
        std::string error;                      // the start of the one error raised
    };
    const Case cases[] = {
        {"no table", "", {}, "", "LoadVersionFail HTTP 404"},
        {"not a table", "<html>", {}, "", "LoadVersionFail " + kLine + "Version.csv holds no table"},
        {"no row", Table({{"0.9.0", "1.0.1"}}), {}, "", "LoadVersionFail 1.0.0 dose not exist hotfix"},
        {"no version", Table({{"1.0.0", "next"}}), {}, "", "LoadVersionFail 1.0.0 moves to \"next\""},
        {"no list", Table({{"1.0.0", "1.0.1"}}), {}, "", "LoadFileListFail HTTP 404"},
        {"empty list",
         Table({{"1.0.0", "1.0.1"}}),
         {},
         "nothing here",
         "LoadFileListFail the file list of 1.0.1 names no file"},
        {"path",
         Table({{"1.0.0", "1.0.1"}}),
         {R("a", "a_2"), R("x", "../x")},
         "",
         "LoadFileListFail the file list of 1.0.1 names the file \"../x\""},
        {"md5",
         Table({{"1.0.0", "1.0.1"}}),
         {R("a", "a_2"), R("t.csv", "t_2", std::string(32, '0'))},
         "",
         "DownloadFail t.csv:download md5 not same"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one server, one folder and one set of stored values, so the installed
        // list, the version and the errors are set back before each case.
        Installed({R("a", "a_1", "", 1)});
        Engine::PlayerPrefs::SetString("hot_version", "1.0.0");
        errors.clear();
        if (!c.table.empty())
            server.SetResponse(kLine + "Version.csv", c.table);
        else
            server.SetResponse(kLine + "Version.csv", "", 404);
        // The server keeps its responses from case to case. The list is therefore set to 404 first
        // and replaced only by a case that has one; done after Publish, this would hide the list
        // just published.
        server.SetResponse(kLine + "1.0.1/FileList.csv", "", 404);
        if (!c.list.empty())
            Publish(server, "1.0.1", c.list);
        if (!c.listText.empty())
            server.SetResponse(kLine + "1.0.1/FileList.csv", c.listText);
        // Only the last state is compared, so a case may report NeedDown before it fails.
        EXPECT_EQ(Run().back(), HotfixState::Error);
        ASSERT_EQ(errors.size(), 1u);
        // rfind with position 0 finds the text only at the very start, so this is a prefix test
        // and the message may carry more detail after it.
        EXPECT_EQ(errors[0].rfind(c.error, 0), 0u) << errors[0];
        EXPECT_FALSE(hm.IsHotfix);
        EXPECT_EQ(Engine::PlayerPrefs::GetString("hot_version"), "1.0.0");
        // Holds for the "md5" case too: its list also names a_2, which has no checksum to fail,
        // yet the installed row still names a_1. The list changes only when the whole step
        // succeeds.
        EXPECT_EQ(InstalledRow("a")->BundleName, "a_1");
        EXPECT_FALSE(std::filesystem::exists(Dest("t_2"))) << "a file that fails its check is removed";
        EXPECT_FALSE(std::filesystem::exists(PathConst::DestPath() + "../x"));
    }
}

TEST_F(Check, TheFastestServerServesTheCheckAndAFailingFileMovesToTheNextServer) {
    TestSupport::TestHttpServer second;
    // The section is registered before Init, and the web settings are applied to the instance
    // after it; they switch on the server test that this case depends on.
    Velmo::Setting::VelmoSetting::RegisterSection<Velmo::Resources::ResourcesLoaderSetting>();
    Engine::AppPaths::SetContentPath(VORU_CONTENT_DIR); // the packaged settings asset
    Velmo::Setting::VelmoSetting::Init(nullptr);
    Velmo::Setting::VelmoSetting::Instance()->SetWebSettings(
        "json_ResourcesLoaderSetting", R"({"NeedTestSpeed": true})",
        Engine::TypeName<Velmo::Resources::ResourcesLoaderSetting>());
    // The slow server is listed first, so its loss of the first place below can only come from the
    // server test.
    PathConst::SetServerRootUrls({server.BaseUrl(), second.BaseUrl()});
    // Held, the first server's test reply does not arrive during the run, which makes the second
    // server the winner whatever the machine's speed.
    server.Hold("Hotfix/test.txt");
    server.SetResponse("Hotfix/test.txt", "slow");
    second.SetResponse("Hotfix/test.txt", "fast");
    for (auto* s : {&server, &second}) {
        s->SetResponse(kLine + "Version.csv", Table({{"1.0.0", "1.0.1"}, {"1.0.1", "1.0.1"}}));
        Publish(*s, "1.0.1", {R("a", "a_2"), R("b", "b_2")});
    }
    second.SetResponse(kLine + "AssetBundle/b_2", "", 404); // only the first has b_2

    const auto got = Run(400);
    server.ReleaseHeld("Hotfix/test.txt");
    EXPECT_EQ(got, (std::vector<HotfixState>{HotfixState::NeedDown, HotfixState::DownOver}));
    // The winner is moved to the front of the list, and its root is stored with a slash at the
    // end.
    EXPECT_EQ(PathConst::ServerUrlArr[0], second.BaseUrl() + "/");
    EXPECT_EQ(RequestsFor("/" + kLine + "Version.csv"), 0) << "the slow server gave no table";
    // A raised error does not mean a failed check: "b" fails once on the second server, then comes
    // from the first, and the run still ends in DownOver.
    EXPECT_EQ(errors, std::vector<std::string>{"DownloadFail b:HTTP 404"});
    EXPECT_EQ(Fetches("b_2"), 1) << "fetched from the next server";
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("b_2")), "new b_2");
    Velmo::Setting::VelmoSetting::Reset();
}

TEST_F(Check, ThePanelListsTheTestVersionsNewestFirst) {
    server.SetResponse(kLine + "TempVersion.csv", Table({{"1.0.3", "x"}, {"1.0.11", "x"}}));
    HotFixManager::ServerRootsOverride = std::vector<std::string>{server.BaseUrl()};
    Engine::PlayerPrefs::SetString("select_TempHotfixVersionStr", "1.0.3");
    auto& panel = UICheckHotfix::Instance();
    // The size text follows the running update; the dots move every 0.8 s.
    panel.CheckHotfix();
    panel.sizeTextVisible = true;
    // Sizes are in units of 1/1024 M: 2560 / 1024 = 2.5 and 10000 / 1024 = 9.765625. The second is
    // cut to two decimals, as rounding would show 9.77.
    hm.DownloadSize = 2560.0;
    hm.NeedDownAllSize = 10000.0;
    panel.Update(0.5f);
    EXPECT_EQ(panel.sizeText, "(2.5M/9.76M)");
    // Time adds up over updates: neither 0.5 nor 0.3 reaches the 0.8 s step alone, but together
    // they do.
    panel.Update(0.3f);
    panel.Update(0.8f);
    EXPECT_EQ(panel.dotText, ".");

    panel.InitTempVersion(true);
    ASSERT_TRUE(Until([&] { return !panel.tempVersionOptions.empty(); }));
    EXPECT_EQ(panel.tempVersionOptions, (std::vector<std::string>{"No Temp", "1.0.11", "1.0.3"}));
    // "No Temp" takes index 0, so the stored choice 1.0.3 is found at index 2.
    EXPECT_EQ(panel.tempVersionSelected, 2);
    panel.OnTempVersionChosen(0);
    EXPECT_EQ(UICheckHotfix::TempHotfixVersionStr, "");
    // The default "unset" tells a stored empty text from a missing key: choosing "No Temp" stores
    // the empty text.
    EXPECT_EQ(Engine::PlayerPrefs::GetString("select_TempHotfixVersionStr", "unset"), "");
    panel.OnTestHotfix(true);
    EXPECT_TRUE(HotFixManager::DownloadOneVersionOnce);

    // Unreachable: the drop-down keeps only "No Temp".
    server.SetResponse(kLine + "TempVersion.csv", "", 404);
    // The starting value shows whether the callback has run at all, because an empty list is
    // itself the expected answer.
    std::vector<std::string> got{"unset"};
    hm.GetTempVersion(
        0, 1, [&](std::vector<std::string> v) { got = std::move(v); }, "", true);
    ASSERT_TRUE(Until([&] { return got.empty() || got[0] != "unset"; }));
    EXPECT_TRUE(got.empty());
    // The override is static and would otherwise outlive this test and redirect later ones to this
    // server.
    HotFixManager::ServerRootsOverride.reset();
}

} // namespace
