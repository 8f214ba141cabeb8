// The repair of damaged content: a load error reported by the container loader (its
// load-error handler) fetches the file again from where its row says it came from,
// once per run, and replaces the damaged copy only with one that matches its MD5.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/CoroutineManager.h"
#include "core/GameManager.h"
#include "core/Tools/Digest.h"
#include "platform/engine/Files.h"
#include "resources/CsvFileListUtil.h"
#include "resources/PathConst.h"
#include "resources/loader/AssetLoadError.h"
#include "tests/update/UpdateTestSupport.h"
#include "update/HotFixManager.h"

using Velmo::AssetBuilder::CsvFileListInfo;
using Velmo::AssetBuilder::CsvFileListUtil;
using Velmo::Resources::AssetLoadError;
using Velmo::Resources::HotFixManager;
using Velmo::Resources::PathConst;

namespace {

// Reports load errors for damaged installed files and checks which are fetched again, from where,
// and whether the new copy is kept. The fixture writes file lists whose MD5s belong to good
// content while the files on disk hold other bytes, and offers replacements on the server and in
// the content folder. Reports are only queued when made, so the tests run frames until the repair
// task of a name has ended, then read its result, the file and the request count.
std::string Md5(const std::string& s) {
    return Velmo::Core::Tools::Digest::Md5Hex(std::string_view(s));
}

class Repair : public UpdateTest::UpdateTest {
protected:
    void SetUp() override {
        UpdateTest::SetUp();
        Velmo::Core::CoroutineManager::Instance();
        Velmo::Core::GameManager::Instance()->Init();
        hm.Reset();
        // Records each error passed on as name:error, in order, so that a dropped report shows up
        // as a missing entry. It is set after the reset, which therefore cannot clear it.
        hm.AfterOnAssetLoadError = [this](const std::string& n, const std::string& e) { told.push_back(n + ":" + e); };
        // Installed rows of each place, every file damaged on disk.
        CsvFileListUtil::Save(std::vector<CsvFileListUtil::Row>{Row("hot", "hot_2", "good hot", 2),
                                                                Row("base", "base_1", "good base", 1),
                                                                Row("inpkg", "inpkg_1", "good inpkg", 0),
                                                                Row("bad", "bad_2", "good bad", 2)},
                              Dest(PathConst::FileListName));
        CsvFileListUtil::Save(std::vector<CsvFileListUtil::Row>{Row("pk", "pk_1", "good pk", 3)},
                              Dest(PathConst::PacksFileListName));
        for (const char* f : {"hot_2", "base_1", "pk_1", "bad_2"})
            Engine::Files::WriteAtomic(Dest(f), "damaged");
        server.SetResponse("Hotfix/Android/LV1.0/AssetBundle/hot_2", "good hot");
        // These bytes do not give the MD5 in the row of bad, so the fetch succeeds and the copy
        // must still be refused.
        server.SetResponse("Hotfix/Android/LV1.0/AssetBundle/bad_2", "not what the list says");
        server.SetResponse("Pack/Android/PV3.0.0/AssetBundle/pk_1", "good pk");
        ::EngineTest::PutFile(temp.path() / "content", "Android/base_1", "good base");
    }
    void TearDown() override {
        hm.Reset();
        UpdateTest::TearDown();
    }
    // The MD5 is taken from the good content, not from what is on disk, so a copy replaces the
    // file only if it holds exactly that text.
    static CsvFileListUtil::Row Row(const std::string& id, const std::string& file, const std::string& good,
                                    int location) {
        return std::make_shared<CsvFileListInfo>(id, file, Md5(good), 1.0f, -1, 0u, location);
    }
    static std::string Dest(const std::string& name) { return PathConst::DestPath() + name; }
    // The task may not exist yet, because the report is handled in a later frame, so a missing
    // entry means keep waiting. A task also ends when the repair failed; callers must look at
    // repaired for the outcome.
    bool Ended(const std::string& name) {
        return Until([&] {
            auto it = hm.RedownloadTasks().find(name);
            return it != hm.RedownloadTasks().end() && it->second.ended;
        });
    }

    HotFixManager& hm = HotFixManager::Instance();
    std::vector<std::string> told;
};

TEST_F(Repair, EachPlaceIsFetchedOnceAndOnlyAMatchingCopyReplacesTheFile) {
    // hot is reported twice before any frame runs, so the second report meets a repair that is
    // already planned or under way.
    for (const char* name : {"hot", "base", "pk", "inpkg", "bad", "hot"})
        AssetLoadError::Report(name, "crc");
    AssetLoadError::Report("unknown", "crc");
    EXPECT_TRUE(told.empty()) << "handled on the main thread";
    for (const char* name : {"hot", "base", "pk", "inpkg", "bad"})
        ASSERT_TRUE(Ended(name)) << name;

    // Seven reports give six entries, in the order they were made. unknown is passed on although
    // it has no row and so gets no task.
    EXPECT_EQ(told, (std::vector<std::string>{"hot:crc", "base:crc", "pk:crc", "inpkg:crc", "bad:crc", "unknown:crc"}))
        << "a second report of a container under repair is dropped";
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("hot_2")), "good hot");
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("base_1")), "good base");
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("pk_1")), "good pk");
    EXPECT_EQ(Engine::Files::ReadGuarded(Dest("bad_2")), "damaged") << "a copy that fails its MD5 is not used";
    EXPECT_FALSE(hm.RedownloadTasks().at("bad").repaired);
    // inpkg has location 0, so its task ends without a fetch and without a repair.
    EXPECT_FALSE(hm.RedownloadTasks().at("inpkg").repaired);
    EXPECT_TRUE(hm.RedownloadTasks().at("pk").repaired);
    EXPECT_EQ(hm.RedownloadTasks().count("unknown"), 0u) << "nothing to fetch";
    EXPECT_EQ(RequestsFor("/Hotfix/Android/LV1.0/AssetBundle/hot_2"), 1);

    // Once per run: a later error of a repaired container fetches nothing.
    AssetLoadError::Report("hot", "crc");
    Until([] { return false; }, 5);
    EXPECT_EQ(RequestsFor("/Hotfix/Android/LV1.0/AssetBundle/hot_2"), 1);
    // The late report of hot is not passed on either, so the count stays at six.
    EXPECT_EQ(told.size(), 6u);
}

TEST_F(Repair, AServerRowsFileNameOutsideTheFolderIsNeverWritten) {
    // Replaces the main list from the set-up before the first report, so evil is the only row in
    // it.
    CsvFileListUtil::Save(std::vector<CsvFileListUtil::Row>{Row("evil", "../evil", "x", 2)},
                          Dest(PathConst::FileListName));
    server.SetResponse("Hotfix/Android/evil", "x");
    AssetLoadError::Report("evil", "crc");
    // The row exists, so a task is made and must still end, or a caller waiting for it would hang;
    // only repaired shows that nothing was put in place.
    ASSERT_TRUE(Ended("evil"));
    EXPECT_FALSE(hm.RedownloadTasks().at("evil").repaired);
    EXPECT_FALSE(std::filesystem::exists(PathConst::DestPath() + "../evil"));
    // The name is refused before any transfer starts, not merely when the file would be written.
    EXPECT_EQ(server.RequestCount(), 0u);
}

} // namespace
