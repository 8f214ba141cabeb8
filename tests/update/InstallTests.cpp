/*
 * Checks how HotFixManager copies the app's packaged files into the folder the app loads from, and
 * what the file lists and manifests there say afterwards. The fixture writes a small packaged
 * folder, Run drives CheckInstall frame by frame until it reports a final state, and the tests
 * then read the files and rows in the destination. The build id stored after a successful install
 * decides whether the next run copies again, so several tests call Run more than once or check
 * that key. Lists and manifests must be in the packaged folder before Run is called.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/CoroutineManager.h"
#include "core/Setting/VelmoSetting.h"
#include "core/Tools/Digest.h"
#include "platform/engine/AppPaths.h"
#include "platform/engine/Application.h"
#include "platform/engine/Files.h"
#include "platform/engine/PlayerPrefs.h"
#include "platform/engine/TypeName.h"
#include "platform/engine/Workers.h"
#include "resources/CsvFileListUtil.h"
#include "resources/PackManifestUtil.h"
#include "resources/PathConst.h"
#include "resources/ResourcesLoaderSetting.h"
#include "tests/update/UpdateTestSupport.h"
#include "update/HotFixManager.h"

namespace {

using Velmo::AssetBuilder::CsvFileListInfo;
using Velmo::AssetBuilder::CsvFileListUtil;
using Velmo::AssetBuilder::PackAssetBundleInfo;
using Velmo::AssetBuilder::PackManifestUtil;
using Velmo::Resources::HotFixManager;
using Velmo::Resources::InstallState;
using Velmo::Resources::PathConst;

// The app's packaged content: a platform folder with its copy list, and a script
// outside it.
class Install : public UpdateTest::UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        Velmo::Core::CoroutineManager::Instance();
        hm.Reset();
        token = hm.OnError.Subscribe([this](auto, const std::string& m) { errors.push_back(m); });
        // This lies beside the platform folder, not in it, and no copy list in these tests names
        // it; it is still copied, to Lua/Main.lua.
        Engine::Files::WriteAtomic(Packaged("../Lua/Main.lua"), "-- main");
    }
    void TearDown() override {
        hm.Reset();
        // Dropped after each test, so that the UseStreamingAsset value set through UseSettings
        // can't change how a later test installs.
        Velmo::Setting::VelmoSetting::Reset();
        UpdateTest::TearDown();
    }
    static std::string Packaged(const std::string& name) { return PathConst::SourceOSPath() + name; }
    static std::string Dest(const std::string& name = "") { return PathConst::DestPath() + name; }
    static CsvFileListUtil::Row R(const std::string& id, const std::string& file, int location = 0) {
        return std::make_shared<CsvFileListInfo>(id, file, "", 1.0f, -1, 0u, location);
    }
    // Writes each file (its text names it) and the copy list naming them.
    static void Package(const std::vector<CsvFileListUtil::Row>& rows) {
        // A file that is already there is kept. A test can thus write a real list or manifest
        // before calling Package, or overwrite the plain text afterwards; either way the real
        // content is what gets installed.
        for (const auto& r : rows)
            if (!std::filesystem::exists(Packaged(r->BundleName)))
                Engine::Files::WriteAtomic(Packaged(r->BundleName), "packaged " + r->ID);
        CsvFileListUtil::Save(rows, Packaged(PathConst::CopyFileListName));
    }
    // Writes a manifest of a single container holding one asset, "Assets/" plus its name, so a
    // merged manifest shows by its containers which sources went into it.
    static void Manifest(const std::string& path, const std::string& container) {
        PackManifestUtil::Save(
            {std::make_shared<PackAssetBundleInfo>(container, "h", std::vector<std::string>{"Assets/" + container},
                                                   std::vector<std::string>{})},
            path, false);
    }
    // The content path points at the real packaged settings only while Init loads them, and is
    // then put back for the rest of the test. The JSON is applied after Init, on top of the loaded
    // values.
    void UseSettings(const std::string& json) {
        Velmo::Setting::VelmoSetting::RegisterSection<Velmo::Resources::ResourcesLoaderSetting>();
        const auto content = Engine::Application::contentPath();
        Engine::AppPaths::SetContentPath(VORU_CONTENT_DIR); // the packaged settings asset
        Velmo::Setting::VelmoSetting::Init(nullptr);
        Velmo::Setting::VelmoSetting::Instance()->SetWebSettings(
            "json_ResourcesLoaderSetting", json, Engine::TypeName<Velmo::Resources::ResourcesLoaderSetting>());
        Engine::AppPaths::SetContentPath(content);
    }
    std::vector<InstallState> Run() {
        std::vector<InstallState> states;
        hm.CheckInstall([&](InstallState s) { states.push_back(s); }, 0, 0);
        // Local copies only: no socket to wait on between frames.
        for (int i = 0; i < 3000 && (states.empty() || states.back() == InstallState::Install); ++i) {
            // Waiting for the workers first lets the frame that follows see their finished work,
            // so the result does not depend on how fast the disk is.
            Engine::Workers::WaitIdle();
            Engine::Runtime::RunFrame(0.02f);
        }
        return states;
    }
    // Reads a list in the destination, not the packaged one, and gives null when the list or the
    // row is missing.
    static CsvFileListUtil::Row Row(const std::string& list, const std::string& id) {
        auto map = CsvFileListUtil::LoadDicAtPath(Dest(list));
        const auto* r = map ? map->Find(id) : nullptr;
        return r ? *r : nullptr;
    }

    HotFixManager& hm = HotFixManager::Instance();
    std::vector<std::string> errors;
    Engine::Event<>::Token token = 0;
};

TEST_F(Install, CopiesTheListedFilesThenInstallsOnlyForANewBuild) {
    // The copy list names the file list and the manifest as well as the container, because a file
    // in the platform folder is copied only if it is listed. Both get plain text here and their
    // real content just below.
    Package({R("ui", "ui_1"), R("Manifest", "Manifest"), R("FileList.csv", "FileList.csv")});
    CsvFileListUtil::Save(std::vector<CsvFileListUtil::Row>{R("ui", "ui_1", 0), R("Manifest", "Manifest", 0)},
                          Packaged(PathConst::FileListName));
    Engine::Files::WriteAtomic(Packaged("unlisted_9"), "not in the copy list");
    Manifest(Packaged("Manifest"), "ui");
    // A stray container of an earlier install goes; a stray table stays.
    Engine::Files::WriteAtomic(Dest("old_7"), "stale");
    Engine::Files::WriteAtomic(Dest("Old.csv"), "a,b");

    EXPECT_EQ(Run(), (std::vector<InstallState>{InstallState::Install, InstallState::InstallOver}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("ui_1")), "packaged ui");
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("Lua/Main.lua")), "-- main");
    EXPECT_FALSE(std::filesystem::exists(Dest("unlisted_9")));
    EXPECT_FALSE(std::filesystem::exists(Dest("old_7")));
    EXPECT_TRUE(std::filesystem::exists(Dest("Old.csv")));
    EXPECT_TRUE(std::filesystem::exists(Dest("Manifest")));
    ASSERT_NE(Row(PathConst::FileListName, "ui"), nullptr);
    // The packaged row has location 0; the install rewrites it to 1 in the destination's list.
    EXPECT_EQ(Row(PathConst::FileListName, "ui")->Location, 1) << "marked as built in";
    // ui_1, Manifest, FileList.csv and the script Lua/Main.lua.
    EXPECT_EQ(hm.lastInstallCopied, 4);
    // The default "x" would show a missing key, so this proves that the install stored an empty
    // text.
    EXPECT_EQ(Engine::PlayerPrefs::GetString(HotFixManager::HOT_VERSION_GQ_KEY, "x"), "");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(HotFixManager::BUILD_GUID_KEY), HotFixManager::BuildGuid());

    // The same build: nothing touched.
    Engine::Files::WriteAtomic(Dest("ui_1"), "changed here");
    EXPECT_EQ(Run(), std::vector<InstallState>{InstallState::InstallOver});
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("ui_1")), "changed here");

    // A new build copies everything again.
    Engine::Files::WriteAtomic(Packaged("ui_1"), "packaged ui 2");
    // A value other than the empty text, so the check after the run shows that a new install
    // clears it.
    Engine::PlayerPrefs::SetString(HotFixManager::HOT_VERSION_GQ_KEY, "1.0.3");
    EXPECT_EQ(Run(), (std::vector<InstallState>{InstallState::Install, InstallState::InstallOver}));
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("ui_1")), "packaged ui 2");
    EXPECT_EQ(Engine::PlayerPrefs::GetString(HotFixManager::HOT_VERSION_GQ_KEY, "x"), "");
}

TEST_F(Install, MergesThePackListsAndManifestsItCopies) {
    // Installed before: pack 1's list and manifest.
    CsvFileListUtil::Save(std::vector<CsvFileListUtil::Row>{R("a", "a_1", 2), R("b", "b_1", 2)},
                          Dest(PathConst::PacksFileListName));
    Engine::Files::WriteAtomic(Dest("a_1"), "a");
    Engine::Files::WriteAtomic(Dest("b_1"), "b");
    Manifest(Dest(PathConst::PacksManifestName), "a");
    // Packaged: pack 2's list (a newer b) and manifest.
    CsvFileListUtil::Save(std::vector<CsvFileListUtil::Row>{R("b", "b_2", 0), R("c", "c_2", 0)},
                          Packaged("FileList2.csv"));
    Manifest(Packaged("PackManifest2"), "c");
    // Called last, so the list and the manifest written above are kept. No FileList.csv is
    // packaged here, and the install still ends in InstallOver.
    Package({R("b", "b_2"), R("c", "c_2"), R("FileList2.csv", "FileList2.csv"), R("PackManifest2", "PackManifest2")});

    EXPECT_EQ(Run(), (std::vector<InstallState>{InstallState::Install, InstallState::InstallOver}));
    ASSERT_NE(Row(PathConst::PacksFileListName, "a"), nullptr);
    // The row was saved with 2. After the merge the rows that were already installed carry 3 and
    // those from the copied list 1, so the location tells where a row came from.
    EXPECT_EQ(Row(PathConst::PacksFileListName, "a")->Location, 3) << "installed pack rows";
    EXPECT_EQ(Row(PathConst::PacksFileListName, "b")->BundleName, "b_2") << "a later list wins";
    EXPECT_EQ(Row(PathConst::PacksFileListName, "b")->Location, 1) << "copied pack rows";
    EXPECT_NE(Row(PathConst::PacksFileListName, "c"), nullptr);
    // "a" comes from the manifest installed before and "c" from the copied PackManifest2, so
    // finding both proves a merge and not a replacement.
    auto merged = PackManifestUtil::Load(Dest(PathConst::PacksManifestName));
    ASSERT_NE(merged, nullptr);
    EXPECT_NE(merged->Infos().Find("a"), nullptr);
    EXPECT_NE(merged->Infos().Find("c"), nullptr);
    // Files the pack list names stay; the replaced one goes.
    EXPECT_TRUE(std::filesystem::exists(Dest("a_1")));
    EXPECT_TRUE(std::filesystem::exists(Dest("b_2")));
    EXPECT_FALSE(std::filesystem::exists(Dest("b_1")));
}

TEST_F(Install, StreamingContainersCopiesOnlyTablesAndManifests) {
    // Must come before Run, which then leaves the containers where they are.
    UseSettings(R"({"UseStreamingAsset": true})");
    CsvFileListUtil::Save(std::vector<CsvFileListUtil::Row>{R("ui", "ui_1", 0)}, Packaged(PathConst::FileListName));
    Manifest(Packaged("Manifest"), "ui");
    Package({R("ui", "ui_1"), R("Manifest", "Manifest"), R("FileList.csv", "FileList.csv")});

    EXPECT_EQ(Run(), (std::vector<InstallState>{InstallState::Install, InstallState::InstallOver}));
    // The copy list names ui_1 and the packaged file exists, so the setting alone keeps it from
    // being copied.
    EXPECT_FALSE(std::filesystem::exists(Dest("ui_1"))) << "loaded from the packaged folder";
    EXPECT_TRUE(std::filesystem::exists(Dest("Manifest")));
    ASSERT_NE(Row(PathConst::FileListName, "ui"), nullptr);
    // A plain install would write 1 here; 0 keeps the row pointing at the packaged folder, where
    // the container still is.
    EXPECT_EQ(Row(PathConst::FileListName, "ui")->Location, 0) << "the packaged locations stay";
}

TEST_F(Install, AFileThatCannotBeCopiedEndsInErrorAndInstallsAgainNextTime) {
    Package({R("ui", "ui_1"), R("FileList.csv", "FileList.csv")});
    CsvFileListUtil::Save(std::vector<CsvFileListUtil::Row>{R("ui", "ui_1")}, Packaged(PathConst::FileListName));
    // Removed after Package, so the copy list still names a file that is no longer there.
    std::filesystem::remove(Packaged("ui_1"));

    EXPECT_EQ(Run(), (std::vector<InstallState>{InstallState::Install, InstallState::Error}));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors.back().find("ui_1"), std::string::npos) << errors.back();
    // The build id is stored only after a complete install. Without it the next run starts over,
    // which is what lets the second Run below succeed once the file is back.
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(HotFixManager::BUILD_GUID_KEY));
    EXPECT_FALSE(hm.IsInstalling);

    Engine::Files::WriteAtomic(Packaged("ui_1"), "back");
    errors.clear();
    EXPECT_EQ(Run(), (std::vector<InstallState>{InstallState::Install, InstallState::InstallOver}));
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("ui_1")), "back");
}

TEST_F(Install, NoCopyListIsAnError) {
    // SetUp has written the script but no copy list. The run still reports Install first, so the
    // list is read after the install has begun.
    EXPECT_EQ(Run(), (std::vector<InstallState>{InstallState::Install, InstallState::Error}));
    ASSERT_EQ(errors.size(), 1u);
    // A prefix test, as the reason after the colon is left open.
    EXPECT_EQ(errors[0].rfind("cannot read CopyFileList.csv: ", 0), 0u) << errors[0];
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey(HotFixManager::BUILD_GUID_KEY));
}

} // namespace
